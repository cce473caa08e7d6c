// The costs read from their texts: fees in yen or as a percentage of the balance, a refund
// larger than the costs, and every rejected cost.
// SPDX-License-Identifier: MIT
#include "costs.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

// Balance at refinancing of the cases below.
constexpr std::int64_t kBalance = 25'304'369;

// The three arrays of six follow the same order: handling, guarantee, registration, stamp, early
// repayment, refund. A new cost has to be added at the same place in each.
struct CostCase {
    const char* name;
    std::array<std::string, 6> texts;
    FeeUnit handlingUnit;
    FeeUnit guaranteeUnit;
    PlanCosts costs;
    std::array<std::string, 6> written;
    // GoogleTest finds this friend through the argument type and prints the name instead of the
    // bytes.
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
};

class ReadCostsTest : public testing::TestWithParam<CostCase> {};

TEST_P(ReadCostsTest, YenAndPercentages) {
    const CostCase& c = GetParam();
    CostTexts texts{c.texts, c.handlingUnit, c.guaranteeUnit};
    PlanCosts costs;
    CostTexts written;
    const auto failure = ReadCosts(texts, kBalance, costs, written);
    // The costs and written texts are compared only after success, and the message is read only
    // when there is a failure.
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(costs, c.costs);
    EXPECT_EQ(written.texts, c.written);
}

constexpr auto kYen = FeeUnit::Yen;
constexpr auto kPct = FeeUnit::Percent;

INSTANTIATE_TEST_SUITE_P(
    Rules, ReadCostsTest,
    testing::Values(
        // Empty is 0, but an empty stamp duty comes from the table (above 10 M, up to 50 M).
        CostCase{"AllEmpty", {"", "", "", "", "", ""}, kYen, kYen, {0, 0, 0, 20000, 0, 0},
                 {"", "", "", "", "", ""}},
        CostCase{"StampGiven", {"", "", "", "0", "", ""}, kYen, kYen, {0, 0, 0, 0, 0, 0},
                 {"", "", "", "0", "", ""}},
        // Floor(25,304,369 × 2.2 / 100) = Floor(556,696.118) and 0.5 % of it 126,521.845.
        CostCase{"PercentSign", {"2.2%", "0.5％", "", "", "", ""}, kYen, kYen,
                 {556696, 126521, 0, 20000, 0, 0}, {"2.2%", "0.5%", "", "", "", ""}},
        CostCase{"PercentUnit", {"2.2", "0.5", "", "", "", ""}, kPct, kPct,
                 {556696, 126521, 0, 20000, 0, 0}, {"2.2", "0.5", "", "", "", ""}},
        CostCase{"WholeBalance", {"100%", "0%", "", "", "", ""}, kYen, kYen,
                 {25304369, 0, 0, 20000, 0, 0}, {"100%", "0%", "", "", "", ""}},
        CostCase{"GroupedYen", {"55,000", "1,234,567円", "３０００００", "", "33000 円", ""},
                 kYen, kYen, {55000, 1234567, 300000, 20000, 33000, 0},
                 {"55000", "1234567", "300000", "", "33000", ""}},
        CostCase{"Blanks", {" 55000 ", "\xE3\x80\x80" "0", "", "", "", ""}, kYen, kYen,
                 {55000, 0, 0, 20000, 0, 0}, {"55000", "0", "", "", "", ""}},
        // A trailing "円" is yen whatever the unit says, as a trailing "%" is a percentage:
        // "5円" under ％ is 5 yen, not 5 % of the balance (1,265,218 yen).
        CostCase{"YenSignUnderPercent", {"5円", "55,000 円", "", "", "", ""}, kPct, kPct,
                 {5, 55000, 0, 20000, 0, 0}, {"5円", "55000円", "", "", "", ""}},
        // A percentage of more digits than a double holds is written back as its digits, so
        // that it reads as the same fee: 25,304,369 × 1.1111111111111111111111111101115 % is
        // 281,159.655…, where its nearest double 1.1111111111111112 % gives 281,159.66…; zeros
        // that change nothing go (a fuzz-found case, by hand).
        CostCase{"PercentOfManyDigits", {"1.1111111111111111111111111101115", "02.50%", "", "", "", ""}, kPct, kYen,
                 {281159, 632609, 0, 20000, 0, 0}, {"1.1111111111111111111111111101115", "2.5%", "", "", "", ""}},
        CostCase{"Largest", {"999999999", "", "", "", "", ""}, kYen, kYen,
                 {999999999, 0, 0, 20000, 0, 0}, {"999999999", "", "", "", "", ""}},
        CostCase{"RefundLargerThanCosts", {"10000", "", "", "0", "", "250000"}, kYen, kYen,
                 {10000, 0, 0, 0, 0, 250000}, {"10000", "", "", "0", "", "250000"}}),
    [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

TEST(ReadCostsTest, FeesReadAsPercentagesExactly) {
    CostTexts texts;
    texts.Text(CostField::Handling) = "2.3%";
    texts.Text(CostField::Guarantee) = "2.3";
    texts.guaranteeUnit = FeeUnit::Percent;
    PlanCosts costs;
    CostTexts written;
    ASSERT_FALSE(ReadCosts(texts, 25'000'000, costs, written));
    EXPECT_EQ(costs.handling, 575'000);
    EXPECT_EQ(costs.guarantee, 575'000);
}

TEST(PlanCostsTest, NetCostMayBeNegative) {
    EXPECT_EQ((PlanCosts{10000, 0, 0, 0, 0, 250000}).Net(), -240000);
    // With powers of two, a cost that is left out or given the wrong sign changes the result: 1 +
    // 2 + 4 + 8 + 16 - 32 is -1.
    EXPECT_EQ((PlanCosts{1, 2, 4, 8, 16, 32}).Net(), -1);
    EXPECT_EQ((PlanCosts{55000, 10, 150000, 10000, 33000, 3}).Net(), 248007);
}

struct RejectCase {
    const char* name;
    CostField field;
    std::string text;
    FeeUnit unit;
};

class RejectedCostTest : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedCostTest, NamesTheCostAndKeepsItsText) {
    const RejectCase& c = GetParam();
    CostTexts texts;
    // Both fees get the unit of the case, though only one of them is filled in; the other stays
    // empty.
    texts.handlingUnit = texts.guaranteeUnit = c.unit;
    texts.Text(c.field) = c.text;
    // A later cost that is wrong as well is not the one reported.
    texts.Text(CostField::Refund) = c.field == CostField::Refund ? c.text : "-1";
    PlanCosts costs;
    CostTexts written;
    const auto failure = ReadCosts(texts, kBalance, costs, written);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, ToPlanField(c.field));
    // Indexed by the number of the CostField, so the order has to follow that enumeration.
    const char* const names[] = {"事務手数料", "保証料", "登記費用", "印紙税", "繰上返済手数料",
                                 "保証料の戻り"};
    // Comparing the position with 0 requires the message to begin with this phrase, not merely to
    // contain it.
    EXPECT_EQ(failure->message.find(std::string("計算可能な") + names[static_cast<int>(c.field)] + "の範囲は"), 0u)
        << failure->message;
    EXPECT_EQ(written.Text(c.field), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rejected, RejectedCostTest,
    testing::Values(RejectCase{"HandlingNegative", CostField::Handling, "-1", kYen},
                    RejectCase{"HandlingFraction", CostField::Handling, "55000.5", kYen},
                    RejectCase{"HandlingAbove100Percent", CostField::Handling, "100.01%", kYen},
                    // Above 100 in its digits, although its nearest double is 100.
                    RejectCase{"HandlingJustAbove100Percent", CostField::Handling, "100.00000000000000001%", kYen},
                    RejectCase{"HandlingPercentUnitAbove", CostField::Handling, "101", kPct},
                    RejectCase{"HandlingLetters", CostField::Handling, "abc", kYen},
                    RejectCase{"HandlingTrailingLetters", CostField::Handling, "55000x", kYen},
                    RejectCase{"GuaranteeBadGrouping", CostField::Guarantee, "1,00", kYen},
                    RejectCase{"GuaranteeGroupedPercent", CostField::Guarantee, "1,000%", kYen},
                    RejectCase{"GuaranteeTooLarge", CostField::Guarantee, "1000000000", kYen},
                    RejectCase{"RegistrationPercent", CostField::Registration, "1%", kYen},
                    RejectCase{"RegistrationExponent", CostField::Registration, "1e5", kYen},
                    RejectCase{"StampNegative", CostField::Stamp, "-200", kYen},
                    RejectCase{"StampPoint", CostField::Stamp, ".", kYen},
                    RejectCase{"EarlyYenAndPercent", CostField::Early, "5円%", kYen},
                    RejectCase{"RefundNegative", CostField::Refund, "-5000", kYen},
                    RejectCase{"RefundSigned", CostField::Refund, "+5000", kYen},
                    RejectCase{"GuaranteeSignedPercent", CostField::Guarantee, "+1", kPct},
                    RejectCase{"RefundHuge", CostField::Refund, "99999999999999999999999", kYen}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrelo
