// Whole plans: every figure of the worked example and of a statement, worked out by hand, and
// the checks against today's month and the balance at refinancing.
// SPDX-License-Identifier: MIT
#include "plan.h"

#include <gtest/gtest.h>

#include "plan_cases.h"
#include "values.h"

namespace tavrelo {
namespace {

using Table = std::array<std::array<std::string, 3>, 5>;

void ExpectTable(const SimResult& result, const Table& expected) {
    for (std::size_t row = 0; row < 5; ++row) EXPECT_EQ(result.texts[row], expected[row]) << row;
}

// Worked by hand from the annuity closed forms (40-digit arithmetic): the parts' balances at
// refinancing 2,569,570.750281 and 2,641,288.976883, floored 2,569,570 + 2,641,288 = 5,210,858;
// stamp duty for it (above 5,000,000, up to 10,000,000) 10,000; C = 55,000 + 150,000 + 10,000
// = 215,000. Each loan then runs month by month: at 5.7 % the current loan's first monthly
// interest is floor(2,569,570 × 5,700 / 1,200,000) = 12,205 and its first bonus six months'
// floor(2,641,288 × 5,700 × 6 / 1,200,000) = 75,276, leaving 2,553,806 + 2,547,686 = 5,101,492
// after August 2002. At 2.375 % the new loan's first monthly interest is 5,085; its first bonus,
// in its own first month, carries one month: 5,227. The lower payments (23,901 and 142,850)
// leave 2,550,754 + 2,503,665 = 5,054,419; the current payments kept leave 2,546,686 +
// 2,477,637 = 5,024,323. Each part's last payment settles what is left.
TEST(CalculatePlanTest, WorkedExampleWithCosts) {
    const PlanOutcome o = CalculatePlan(WorkedPlanTexts(), 2002);
    ASSERT_FALSE(o.failure) << o.failure->message;
    const Plan& p = o.plan;
    EXPECT_EQ(p.balance, 5210858);
    EXPECT_EQ(p.costs, (PlanCosts{55000, 0, 150000, 10000, 0, 0}));
    EXPECT_EQ(p.costs.Net(), 215000);

    // The payments are the main window's; the totals are the ledgers'.
    ExpectTable(Reduce(o).result, {{{"27,969", "23,901", "4,068"},
                                    {"168,878", "142,850", "26,028"},
                                    {"10", "10", "0"},
                                    {"1", "1", "0"},
                                    {"6,930,646", "5,858,750", "1,071,896"}}});
    EXPECT_EQ(Reduce(o).saving, 1071896);
    EXPECT_EQ(Reduce(o).netSaving, 856896);
    EXPECT_EQ(Reduce(o).breakEven, (YearMonth{2003, 8}));
    EXPECT_FALSE(Reduce(o).shortens);

    // The monthly part is repaid in January 2011 (13,913), the bonus part in February 2011
    // (36,583): 103 months, 8 years 7 months.
    ExpectTable(Shorten(o).result, {{{"27,969", "27,969", "0"},
                                     {"168,878", "168,878", "0"},
                                     {"10", "8", "1"},
                                     {"1", "7", "6"},
                                     {"6,930,646", "5,746,291", "1,184,355"}}});
    EXPECT_EQ(Shorten(o).saving, 1184355);
    EXPECT_EQ(Shorten(o).netSaving, 969355);
    EXPECT_EQ(Shorten(o).breakEven, (YearMonth{2003, 8}));
    EXPECT_TRUE(Shorten(o).shortens);
    EXPECT_EQ(p.loan.values.NewTrm, 103);

    // Both schedules run the current loan's 121 months, August 2002 to August 2012.
    for (const PatternPlan* pattern : {&Reduce(o), &Shorten(o)}) {
        ASSERT_EQ(pattern->schedule.size(), 121u);
        EXPECT_EQ(pattern->schedule.front().when, (YearMonth{2002, 8}));
        EXPECT_EQ(pattern->schedule.back().when, (YearMonth{2012, 8}));
    }
    const ScheduleRow& r0 = Reduce(o).schedule.front();
    EXPECT_TRUE(r0.bonusMonth);
    EXPECT_EQ(r0.currentMonthly, 27969);
    EXPECT_EQ(r0.currentBonus, 168878);
    EXPECT_EQ(r0.newMonthly, 23901);
    EXPECT_EQ(r0.newBonus, 142850);
    EXPECT_EQ(r0.currentBalance, 5101492);
    EXPECT_EQ(r0.newBalance, 5054419);
    EXPECT_EQ(r0.difference, 30096);
    // The shortened loan's first month: 196,847 paid, 10,312 of it interest.
    const ScheduleRow& s0 = Shorten(o).schedule.front();
    EXPECT_EQ(s0.currentBalance, 5101492);
    EXPECT_EQ(s0.newBalance, 5024323);
    EXPECT_EQ(s0.newMonthly + s0.newBonus, 196847);
    EXPECT_EQ(s0.difference, 0);
    // Its last months: the smaller payments that repay each part, then nothing.
    const std::vector<ScheduleRow>& s = Shorten(o).schedule;
    EXPECT_EQ(s[101].when, (YearMonth{2011, 1}));
    EXPECT_EQ(s[101].newMonthly, 13913);
    EXPECT_EQ(s[102].newMonthly, 0);
    EXPECT_EQ(s[102].newBonus, 36583);
    EXPECT_EQ(s[102].newBalance, 0);
    EXPECT_EQ(s[102].difference, 27969 * 2 - 13913 + 168878 - 36583);
    EXPECT_EQ(s[103].newMonthly + s[103].newBonus, 0);
    // The last payments of the current loan settle its last yen too: 27,928 and 168,878.
    EXPECT_EQ(s.back().currentMonthly, 27928);
    EXPECT_EQ(s.back().currentBonus, 168878);
    // July 2003: 100,872 saved, 94,945 less owed, 19,183 short of the costs; August 2003: ahead.
    EXPECT_EQ(Position(Reduce(o).schedule[11], 215000), -19183);
    EXPECT_EQ(Position(Reduce(o).schedule[12], 215000), 28945);
    EXPECT_EQ(Position(s[11], 215000), -18337);
    EXPECT_EQ(Position(s[12], 215000), 30510);
}

// MonPay = 25,304,369 i / (1 - (1 + i)^-279), i = 0.125 %: 107,485.399, so 107,485; at 0.6 %
// 97,192.425, so 97,192. Each loan run month by month with its last payment settling:
// 107,457 and 97,167 in June 2048, and the current payment kept at 0.6 % repays the loan with
// 57,293 in February 2046, after 251 months (20 years 11 months). Handling fee
// 25,304,369 × 2.2 % = 556,696.118, so 556,696; stamp duty (up to 50,000,000) 20,000;
// C = 556,696 + 300,000 + 20,000 + 33,000 = 909,696. The shortened loan saves nothing in cash
// until 2046, but it owes less from the first month: in July 2029 (after 52 months) the current
// loan would still owe 21,231,520 and it owes 20,309,635, 921,885 less, above C.
TEST(CalculatePlanTest, FromTodaysStatement) {
    const PlanOutcome o = CalculatePlan(StatementPlanTexts(), 2025);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(o.written.loan,
              (LoanTexts{"25304369", "0", "23", "3", "1.5", "0", "2025", "4", "0.6"}));
    EXPECT_EQ(o.written.costs.texts, (std::array<std::string, 6>{"2.2", "", "300000", "", "33000", ""}));
    const Plan& p = o.plan;
    EXPECT_EQ(p.balance, 25304369);
    EXPECT_EQ(p.costs, (PlanCosts{556696, 0, 300000, 20000, 33000, 0}));
    EXPECT_EQ(p.costs.Net(), 909696);
    EXPECT_EQ(p.loan.values.RestMon, 279);
    EXPECT_EQ(p.loan.values.RestBns, 0);
    EXPECT_EQ(p.loan.values.NewTrm, 251);

    ExpectTable(Reduce(o).result, {{{"107,485", "97,192", "10,293"},
                                    {"0", "0", "0"},
                                    {"23", "23", "0"},
                                    {"3", "3", "0"},
                                    {"29,988,287", "27,116,543", "2,871,744"}}});
    EXPECT_EQ(Reduce(o).netSaving, 1962048);
    EXPECT_EQ(Reduce(o).breakEven, (YearMonth{2029, 7}));

    ExpectTable(Shorten(o).result, {{{"107,485", "107,485", "0"},
                                     {"0", "0", "0"},
                                     {"23", "20", "2"},
                                     {"3", "11", "4"},
                                     {"29,988,287", "26,928,543", "3,059,744"}}});
    EXPECT_EQ(Shorten(o).netSaving, 2150048);
    EXPECT_EQ(Shorten(o).breakEven, (YearMonth{2029, 7}));
    EXPECT_TRUE(Shorten(o).shortens);
    const std::vector<ScheduleRow>& s = Shorten(o).schedule;
    ASSERT_EQ(s.size(), 279u);
    EXPECT_EQ(s[250].when, (YearMonth{2046, 2}));
    EXPECT_EQ(s[250].newMonthly, 57293);
    EXPECT_EQ(s[251].newMonthly, 0);
    EXPECT_EQ(s.back().currentMonthly, 107457);
    EXPECT_EQ(s[51].when, (YearMonth{2029, 7}));
    EXPECT_EQ(s[51].difference, 0);
    EXPECT_EQ(s[51].currentBalance - s[51].newBalance, 921885);
    EXPECT_EQ(Position(s[50], 909696), -4248);
    for (const ScheduleRow& row : Shorten(o).schedule) EXPECT_FALSE(row.bonusMonth);
}

// Checked against a lender's schedule: 35,000,000 yen, five years left at 0.8 % (595,272 a
// month, the last 595,252), refinanced at 0.4 %. Keeping 595,272 repays the loan in the 60th
// month with the 232,366 that is left, each month's interest floored: the shortened loan does
// not shorten, but it pays 362,886 less than the current one, more than the lower payments
// (589,283 a month) save, 359,333.
TEST(CalculatePlanTest, KeptPaymentThatRepaysInTheLastMonth) {
    PlanTexts t = StatementPlanTexts();
    t.loan = {"35000000", "0", "5", "0", "0.8", "0", "2026", "1", "0.4"};
    t.costs.texts = {"", "", "", "", "", ""};
    const PlanOutcome o = CalculatePlan(t, 2026);
    ASSERT_FALSE(o.failure) << o.failure->message;
    const std::vector<ScheduleRow>& s = Shorten(o).schedule;
    ASSERT_EQ(s.size(), 60u);
    EXPECT_EQ(s.back().currentMonthly, 595252);
    EXPECT_EQ(s.back().newMonthly, 232366);
    EXPECT_EQ(s[58].newMonthly, 595272);
    EXPECT_FALSE(Shorten(o).shortens);
    EXPECT_EQ(Shorten(o).result.Text(ResultRow::PayAll, 1), "35,353,414");
    EXPECT_EQ(Shorten(o).saving, 362886);
    EXPECT_EQ(Reduce(o).saving, 359333);
    EXPECT_EQ(Shorten(o).netSaving, 362886 - 20000);
    EXPECT_EQ(Shorten(o).breakEven, (YearMonth{2026, 2}));
}

struct BonusPartCase {
    const char* name;
    PlanTexts texts;
    int currentYear;
    std::int64_t reduceSaving, shortenSaving;
    const char* shortenedMonths;  // PayTrmMon of the new loan
    friend void PrintTo(const BonusPartCase& c, std::ostream* os) { *os << c.name; }
};

class ShortenedBonusPartTest : public testing::TestWithParam<BonusPartCase> {};

// With a bonus part the shortened loan keeps both payments, each part apart: it is never longer
// than the months left and never pays more than the current loan.
TEST_P(ShortenedBonusPartTest, KeepsBothPaymentsAndEndsWithinTheTerm) {
    const BonusPartCase& c = GetParam();
    const PlanOutcome o = CalculatePlan(c.texts, c.currentYear);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(Reduce(o).saving, c.reduceSaving);
    EXPECT_EQ(Shorten(o).saving, c.shortenSaving);
    EXPECT_EQ(Shorten(o).result.Text(ResultRow::PayTrmMon, 1), c.shortenedMonths);
    EXPECT_EQ(Shorten(o).result.Text(ResultRow::PayTrmYer, 1), "0");
    EXPECT_FALSE(Shorten(o).shortens);
    for (const ScheduleRow& row : Shorten(o).schedule) {
        EXPECT_LE(row.newMonthly, row.currentMonthly);
        EXPECT_LE(row.newBonus, row.currentBonus);
    }
}

PlanTexts ContractFourMonthsLeft() {
    PlanTexts t = WorkedPlanTexts();
    t.loan = {"3000", "1000", "2.0", "35", "2010", "1", "2044", "10", "1.0"};
    t.costs.texts = {"0", "0", "0", "0", "0", "0"};
    return t;
}

PlanTexts StatementOneMonthLeft() {
    PlanTexts t = StatementPlanTexts();
    t.loan = {"300000", "100000", "0", "1", "2.0", "1", "2026", "1", "1.0"};
    t.costs.texts = {"", "", "", "", "", ""};
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Loans, ShortenedBonusPartTest,
    testing::Values(
        // Four months left, October 2044 to January 2045, the last a bonus month: 66,252 a
        // month and 199,328 in January, the new loan's bonus carrying the four months since it
        // began. Kept at 1.0 % the payments repay it in the same four months, the last ones
        // smaller.
        BonusPartCase{"ContractFourMonthsLeft", ContractFourMonthsLeft(), 2026, 1866, 1869, "4"},
        // One month left, a bonus month: both parts repaid at once, the new loan carrying one
        // month's interest on each.
        BonusPartCase{"StatementOneMonthLeft", StatementOneMonthLeft(), 2026, 1084, 1084, "1"}),
    [](const testing::TestParamInfo<BonusPartCase>& info) { return std::string(info.param.name); });

TEST(CalculatePlanTest, LoanChecksComeBeforeTheCosts) {
    PlanTexts t = WorkedPlanTexts();
    t.loan[static_cast<std::size_t>(InputField::Kinri2)] = "6";
    t.costs.Text(CostField::Handling) = "abc";
    const PlanOutcome o = CalculatePlan(t, 2002);
    ASSERT_TRUE(o.failure);
    EXPECT_EQ(o.failure->field, PlanField::Kinri2);
    EXPECT_EQ(o.failure->message, "現在のローンより低い金利に対してのみ計算可能です");
    // The costs are kept as typed; the loan texts are normalised.
    EXPECT_EQ(o.written.costs, t.costs);
    EXPECT_EQ(o.written.loan[static_cast<std::size_t>(InputField::Kinri2)], "6");
}

struct TodayCase {
    const char* name;
    PlanToday today;
    const char* refund;
    std::optional<PlanField> field;  // none: the plan is made
    friend void PrintTo(const TodayCase& c, std::ostream* os) { *os << c.name; }
};

class PlanTodayTest : public testing::TestWithParam<TodayCase> {};

// The worked example, refinanced in August 2002, against today as the window gives it (a year
// and a month) and as the driver does (a year): the balance at refinancing is 5,210,858 yen.
TEST_P(PlanTodayTest, RefinancingMonthAndRefundChecked) {
    const TodayCase& c = GetParam();
    PlanTexts t = WorkedPlanTexts();
    t.costs.Text(CostField::Refund) = c.refund;
    const PlanOutcome o = CalculatePlan(t, c.today);
    ASSERT_EQ(o.failure.has_value(), c.field.has_value()) << (o.failure ? o.failure->message : "");
    if (!o.failure) return;
    EXPECT_EQ(o.failure->field, *c.field);
    EXPECT_TRUE(Reduce(o).schedule.empty());  // nothing is computed from a refused plan
}

INSTANTIATE_TEST_SUITE_P(
    Checks, PlanTodayTest,
    testing::Values(TodayCase{"ThisMonth", {2002, 8}, "", std::nullopt},
                    TodayCase{"AMonthLater", {2002, 9}, "", PlanField::KariMM},
                    TodayCase{"AYearLater", {2003, 1}, "", PlanField::KariYYYY},
                    TodayCase{"YearOnlyPlansAPastMonth", PlanToday(2003), "", std::nullopt},
                    TodayCase{"RefundTheWholeBalance", PlanToday(2002), "5210858", std::nullopt},
                    TodayCase{"RefundAboveTheBalance", PlanToday(2002), "5210859", PlanField::Refund},
                    TodayCase{"RefundAboveInTheWindow", {2002, 8}, "30,000,000", PlanField::Refund}),
    [](const testing::TestParamInfo<TodayCase>& info) { return std::string(info.param.name); });

TEST(CalculatePlanTest, TodaysRatesFitTheWiderRanges) {
    // The main window refuses a new rate below 1 %; the plan takes it.
    PlanTexts t = WorkedPlanTexts();
    t.loan[static_cast<std::size_t>(InputField::Kinri2)] = "0.6";
    const PlanOutcome o = CalculatePlan(t, 2002);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(Reduce(o).result.Text(ResultRow::PayMon, 1), "21,890");
}

Plan PlanFor(YearMonth refinancing, std::int64_t refund, double balance) {
    Plan plan;
    plan.loan.refinancing = refinancing;
    plan.balance = balance;
    plan.costs.refund = refund;
    return plan;
}

struct AgainstCase {
    const char* name;
    YearMonth refinancing;
    std::int64_t refund;
    std::optional<PlanField> field;
};

class CheckAgainst : public ::testing::TestWithParam<AgainstCase> {};

TEST_P(CheckAgainst, NamesTheFieldToFix) {
    const AgainstCase& c = GetParam();
    const auto failure =
        CheckPlanAgainst(PlanFor(c.refinancing, c.refund, 25'304'369.7), YearMonth{2026, 12});
    ASSERT_EQ(failure.has_value(), c.field.has_value());
    if (failure) {
        EXPECT_EQ(failure->field, *c.field) << failure->message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, CheckAgainst,
    ::testing::Values(AgainstCase{"this month", {2026, 12}, 0, std::nullopt},
                      AgainstCase{"later", {2027, 1}, 0, std::nullopt},
                      AgainstCase{"an earlier year", {2020, 12}, 0, PlanField::KariYYYY},
                      AgainstCase{"an earlier month", {2026, 11}, 0, PlanField::KariMM},
                      AgainstCase{"refund the whole balance", {2027, 1}, 25'304'369, std::nullopt},
                      AgainstCase{"refund above the balance", {2027, 1}, 25'304'370,
                                  PlanField::Refund}),
    [](const ::testing::TestParamInfo<AgainstCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(CheckPlanAgainst, SaysFromWhichMonthAPlanMayStart) {
    const auto failure = CheckPlanAgainst(PlanFor({2020, 12}, 0, 1e7), YearMonth{2026, 12});
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find("2026年12月"), std::string::npos) << failure->message;
}

// Without today's month (the driver) a past month is planned; the refund is still checked.
TEST(CheckPlanAgainst, WithoutTodayOnlyTheRefund) {
    EXPECT_FALSE(CheckPlanAgainst(PlanFor({2002, 8}, 0, 1e7), std::nullopt));
    const auto failure = CheckPlanAgainst(PlanFor({2002, 8}, 10'000'001, 1e7), std::nullopt);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, PlanField::Refund);
    EXPECT_EQ(failure->message, "保証料の戻りは借り換え時の残高（10,000,000円）以下で入力してください");
}

}  // namespace
}  // namespace tavrelo
