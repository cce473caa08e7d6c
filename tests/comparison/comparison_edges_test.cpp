// The comparison at its edges: a scenario's change dated in or before the refinancing month
// (the payment in force follows the current loan's rule; a warning for each change before it),
// a payment larger than what is owed, and names with control characters in every output.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "comparison.h"
#include "comparison_csv.h"
#include "comparison_document.h"
#include "document_warnings.h"

namespace tavrelo {
namespace {

// The level payment floor(B·i·f / (f − 1)), f = (1 + i)^n, i = rate / 1200: the textbook
// formula in long double, independent of the product's own.
std::int64_t TextbookLevelPayment(std::int64_t balance, double ratePercent, int months) {
    const long double i = static_cast<long double>(ratePercent) / 1200.0L;
    const long double f = std::pow(1.0L + i, static_cast<long double>(months));
    return static_cast<std::int64_t>(std::floor(static_cast<long double>(balance) * i * f / (f - 1.0L)));
}

// A variable 1.5 % loan of 25,304,369 円 with 279 payments left under the five-year rule,
// the payment left out (the level payment at 1.5 %: 107,485 円, as on the worked example's
// statement), refinanced in January 2027.
ComparisonInput VariableLoan(ReviewRuleKind rule) {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current.balance = 25'304'369;
    input.current.months = 279;
    input.current.rate = 1500;
    input.current.kind = RateKind::Variable;
    input.current.rule = rule;
    Offer offer;
    offer.rate = 600;
    offer.months = 279;
    input.offers = {offer};
    return input;
}

struct EarlyChange {
    const char* name;
    MonthIndex from;
};

class ChangeBeforeRefinance : public testing::TestWithParam<EarlyChange> {};

// Under the five-year rule the payment in force holds until the review whatever the rate does;
// the rate itself moves from the refinancing month.
TEST_P(ChangeBeforeRefinance, FiveYearPaymentHoldsUntilTheReview) {
    ComparisonInput input = VariableLoan(ReviewRuleKind::FiveYear);
    input.scenarios = {RateScenario{"", {{GetParam().from, 1000}}}};
    const std::int64_t statement = TextbookLevelPayment(25'304'369, 1.5, 279);
    ASSERT_EQ(statement, 107'485);
    PreparedLoan run;
    PrepareLoan(input, 0, -1, run);
    ASSERT_EQ(run.rates.front(), 2500);  // 1.5 % + 1 % from t = 0
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    for (int t = 0; t < 60; ++t) ASSERT_EQ(rows[static_cast<std::size_t>(t)].monthlyInForce, statement) << t;
    // At the review (60 months on) the payment is worked out at the moved rate, at most 125 %.
    EXPECT_GT(rows[60].monthlyInForce, statement);
    EXPECT_LE(rows[60].monthlyInForce, statement * 125 / 100);
    // The same comparison with the change written in the refinancing month: the same figures.
    ComparisonInput inMonth = input;
    inMonth.scenarios[0].changes[0].from = input.refinance;
    EXPECT_EQ(Compare(input).current[0].total, Compare(inMonth).current[0].total);
    EXPECT_EQ(Compare(input).offers[0].scenarios[0].advantage, Compare(inMonth).offers[0].scenarios[0].advantage);
}

// Under the recompute rule the payment follows the rate from the month it moves: at 2.5 % from
// the first payment, the level payment at 2.5 %.
TEST_P(ChangeBeforeRefinance, RecomputedPaymentFollowsTheRate) {
    ComparisonInput input = VariableLoan(ReviewRuleKind::Recompute);
    input.scenarios = {RateScenario{"", {{GetParam().from, 1000}}}};
    PreparedLoan run;
    PrepareLoan(input, 0, -1, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    EXPECT_EQ(rows[0].monthlyInForce, TextbookLevelPayment(25'304'369, 2.5, 279));
    // The statement's payment given: worked out again all the same, the rate having moved.
    input.current.payment = 107'485;
    PrepareLoan(input, 0, -1, run);
    RunLedger(run.terms, run.rates, rows);
    EXPECT_EQ(rows[0].monthlyInForce, TextbookLevelPayment(25'304'369, 2.5, 279));
    // Without a change the statement's payment holds.
    input.scenarios = {RateScenario{}};
    PrepareLoan(input, 0, -1, run);
    RunLedger(run.terms, run.rates, rows);
    EXPECT_EQ(rows[0].monthlyInForce, 107'485);
    EXPECT_EQ(rows[100].monthlyInForce, 107'485);
}

// A warning for a change dated before the refinancing month, none for one in it.
TEST_P(ChangeBeforeRefinance, WarnedWhenBeforeTheMonth) {
    ComparisonInput input = VariableLoan(ReviewRuleKind::FiveYear);
    input.scenarios = {RateScenario{"", {{MakeMonthIndex(2027, 7), 250}}},
                       RateScenario{"", {{MakeMonthIndex(2027, 7), 250}, {GetParam().from, 1000}}}};
    const std::vector<DocumentWarning> warnings = DocumentWarnings(input);
    if (GetParam().from == input.refinance) {
        EXPECT_TRUE(warnings.empty());
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, "change_before_refinance");
    EXPECT_EQ(warnings[0].field, "scenarios[1].changes[1]");
    EXPECT_EQ(warnings[0].scenario, 1);
    EXPECT_EQ(warnings[0].change, 1);
    EXPECT_NE(warnings[0].message.find("借り換えの月より前"), std::string::npos);
    std::string json;
    AppendComparisonResultJson(json, input, Compare(input));
    EXPECT_NE(json.find(R"("warnings":[{"kind":"change_before_refinance","field":"scenarios[1].changes[1]","message":")"),
              std::string::npos)
        << json;
}

INSTANTIATE_TEST_SUITE_P(Months, ChangeBeforeRefinance,
                         testing::Values(EarlyChange{"TheRefinancingMonth", MakeMonthIndex(2027, 1)},
                                         EarlyChange{"SevenYearsBefore", MakeMonthIndex(2020, 1)},
                                         EarlyChange{"YearZero", MakeMonthIndex(0, 1)}),
                         [](const testing::TestParamInfo<EarlyChange>& info) { return info.param.name; });

// A saved file holding such a change still opens; the warning comes with its answer.
TEST(ChangeBeforeRefinance, DocumentReadsWithTheWarning) {
    const std::string document =
        R"({"refinance":"2027-01","current":{"balance":25304369,"months":279,"rate":1.5,"kind":"variable","reset":"2032-01"},)"
        R"("offers":[{"rate":0.6}],"scenarios":[{"changes":[["0000-01",1]]}]})";
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(document, input, failure), DocumentStatus::Read)
        << failure.field << ": " << failure.message;
    ASSERT_EQ(DocumentWarnings(input).size(), 1u);
    EXPECT_EQ(DocumentWarnings(input)[0].field, "scenarios[0].changes[0]");
    std::string json;
    AppendComparisonResultJson(json, input, Compare(input));
    EXPECT_NE(json.find(R"("warnings":[{"kind":"change_before_refinance","field":"scenarios[0].changes[0]","message":")"),
              std::string::npos)
        << json;
}

// A payment in force larger than what is owed repays the loan in its first month: the highest
// payment is what was paid (balance and one month's interest), not the payment typed.
TEST(LargePayment, HighestPaymentIsWhatWasPaid) {
    ComparisonInput input = VariableLoan(ReviewRuleKind::FiveYear);
    input.current.kind = RateKind::Fixed;
    input.current.payment = 30'000'000;
    const ComparisonResult result = Compare(input);
    // Interest of one month: floor(25,304,369 × 1.5 % / 12) = 31,630 円 (by hand).
    EXPECT_EQ(result.current[0].maxPayment, 25'304'369 + 31'630);
    EXPECT_EQ(result.current[0].total, 25'304'369 + 31'630);
    EXPECT_EQ(result.current[0].final, 0);
}

// A NUL, a tab and a line end typed (or saved) in a name: the JSON escapes them, the CSV field
// shows the NUL as its picture (U+2400) and quotes the rest, and the document reads back the same.
TEST(ControlCharacters, WrittenSafelyInEveryOutput) {
    const std::string document =
        R"({"refinance":"2027-01","current":{"balance":1000000,"months":12,"rate":1},)"
        R"("offers":[{"name":"a\u0000b\tc","rate":0.5}],"scenarios":[{"name":"x\u001fy\r\nz"}]})";
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(document, input, failure), DocumentStatus::Read) << failure.message;
    ASSERT_EQ(input.offers[0].name, std::string("a\0b\tc", 5));  // kept as typed
    std::string json;
    AppendComparisonResultJson(json, input, Compare(input));
    EXPECT_NE(json.find(R"("name":"a\u0000b\tc")"), std::string::npos) << json;
    for (const char c : json) EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
    const std::string written = WriteComparisonDocument(input);
    ComparisonInput again;
    ASSERT_EQ(ReadComparisonDocument(written, again, failure), DocumentStatus::Read) << failure.message;
    EXPECT_EQ(again.offers[0].name, input.offers[0].name);
    EXPECT_EQ(again.scenarios[0].name, input.scenarios[0].name);
    std::string csv;
    ComparisonCsvScratch scratch;
    AppendComparisonCsv(csv, input, scratch);
    EXPECT_EQ(csv.find('\0'), std::string::npos);
    EXPECT_EQ(csv.find('\x1f'), std::string::npos);
    EXPECT_NE(csv.find("\"x\xE2\x90\x9Fy\r\nz\",\"a\xE2\x90\x80" "b\tc\","), std::string::npos);
}

}  // namespace
}  // namespace tavrelo
