// The loan ledger: hand-checked loans, one per rule, and the worked statement loan.
// SPDX-License-Identifier: MIT
#include "loan_ledger.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

struct LedgerCase {
    std::string name;
    LoanTerms terms;
    std::vector<MilliPercent> rates;  // one per month; a single rate repeats over the term
    LedgerTotals expected;
};

LoanTerms Monthly(std::int64_t balance, int months, PaymentReview review = PaymentReview::None) {
    LoanTerms terms;
    terms.months = months;
    terms.monthly.balance = balance;
    terms.review = review;
    return terms;
}

class LedgerCases : public testing::TestWithParam<LedgerCase> {};

TEST_P(LedgerCases, TotalsAndNothingOwedAtTheEnd) {
    const LedgerCase& c = GetParam();
    std::vector<MilliPercent> rates = c.rates;
    if (rates.size() == 1) rates.assign(static_cast<std::size_t>(c.terms.months), c.rates[0]);
    std::vector<LedgerMonth> rows;
    const LedgerTotals totals = RunLedger(c.terms, rates, rows);
    EXPECT_EQ(totals.total, c.expected.total);
    EXPECT_EQ(totals.final, c.expected.final);
    EXPECT_EQ(totals.maxPayment, c.expected.maxPayment);
    EXPECT_EQ(totals.maxUnpaid, c.expected.maxUnpaid);
    EXPECT_EQ(totals.paidOff, c.expected.paidOff);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.terms.months));
    EXPECT_EQ(rows.back().Owed(), 0);
    // Every payment is its interest and principal, and the principal is what was borrowed.
    std::int64_t paid = 0, principal = 0, interest = 0;
    for (const LedgerMonth& row : rows) {
        EXPECT_EQ(row.Payment(), row.interest + row.principal);
        paid += row.Payment();
        principal += row.principal;
        interest += row.interest;
    }
    EXPECT_EQ(paid, totals.total);
    EXPECT_EQ(principal, c.terms.monthly.balance + c.terms.bonus.balance);
}

LoanTerms WithPayment(LoanTerms terms, std::int64_t payment) {
    terms.monthly.payment = payment;
    return terms;
}

LoanTerms FixedPeriodEnd(LoanTerms terms, int end) {
    terms.fixedPeriodEnd = end;
    return terms;
}

LoanTerms FiveYearFrom(LoanTerms terms, int first) {
    terms.firstReview = first;
    return terms;
}

LoanTerms BonusOnly(std::int64_t balance, int months, int firstBonus, bool newLoan) {
    LoanTerms terms;
    terms.months = months;
    terms.bonus.balance = balance;
    terms.firstBonus = firstBonus;
    terms.newLoan = newLoan;
    return terms;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LedgerCases,
    testing::Values(
        // 25,304,369 yen over 279 months at 1.5 %: a level 107,485, the last payment settling.
        LedgerCase{"StatementLoan", Monthly(25'304'369, 279), {1500}, {29'988'287, 107'457, 107'485, 0, 279}},
        LedgerCase{"StatementLoanAtTheNewRate", Monthly(25'304'369, 279), {600}, {27'116'543, 97'167, 97'192, 0, 279}},
        // Reviewed every five years at an unchanged rate: the level payment of what is left
        // falls by a yen at the fourth review, and the last payment settles the difference.
        LedgerCase{"StatementLoanReviewedEveryFiveYears", Monthly(25'304'369, 279, PaymentReview::FiveYear), {600},
                   {27'116'543, 97'205, 97'192, 0, 279}},
        // A zero rate: the balance split evenly, the last payment taking the remainder.
        LedgerCase{"ZeroRate", Monthly(1'000'003, 10), {0}, {1'000'003, 100'003, 100'000, 0, 10}},
        // A payment above the level one repays early; the last payment is only what is left.
        LedgerCase{"RepaidEarly", WithPayment(Monthly(1'000'000, 10), 300'000), {0}, {1'000'000, 0, 300'000, 0, 4}},
        // 50 % a month from the second month: the payment cannot cover the interest (未払利息
        // 150,000), the review caps the rise at 375,000 (125 % of 300,000), and the last
        // payment settles 900,000 + 225,000 unpaid + 450,000 interest.
        LedgerCase{"CappedRiseWithUnpaidInterest",
                   FiveYearFrom(Monthly(1'200'000, 4, PaymentReview::FiveYear), 2),
                   {0, 600'000, 600'000, 600'000},
                   {2'550'000, 1'575'000, 375'000, 225'000, 4}},
        // A fall is passed on whole at the review.
        LedgerCase{"FallUnderFiveYearRule", FiveYearFrom(Monthly(1'200'000, 4, PaymentReview::FiveYear), 2),
                   {12'000, 12'000, 0, 0},
                   {1'221'044, 302'985, 307'537, 0, 4}},
        // Recomputed at every change: 400,000, then 406,009 at 1 % a month, then what is left.
        LedgerCase{"RecomputedOnEveryChange", Monthly(1'200'000, 3, PaymentReview::OnRateChange),
                   {0, 12'000, 0},
                   {1'208'000, 401'991, 406'009, 0, 3}},
        // The end of a fixed period reviews the payment even on a fixed rule.
        LedgerCase{"EndOfFixedPeriod", FixedPeriodEnd(Monthly(1'200'000, 3), 1), {0, 12'000, 12'000},
                   {1'212'019, 406'010, 406'009, 0, 3}},
        // A new loan's first bonus payment in its third month carries three months' interest;
        // a running loan's carries six.
        LedgerCase{"NewLoanFirstBonus", BonusOnly(600'000, 12, 2, true), {12'000}, {635'444, 0, 0, 0, 9}},
        LedgerCase{"RunningLoanBonus", BonusOnly(600'000, 12, 2, false), {12'000}, {654'524, 0, 0, 0, 9}}),
    [](const testing::TestParamInfo<LedgerCase>& info) { return info.param.name; });

TEST(LevelPayment, EdgesOfTheFormula) {
    EXPECT_EQ(LevelPayment(0, 1500, 10, 12), 0);
    EXPECT_EQ(LevelPayment(-5, 1500, 10, 12), 0);
    EXPECT_EQ(LevelPayment(1'000, 1500, 0, 12), 0);
    EXPECT_EQ(LevelPayment(1'000, 0, 3, 12), 333);
    EXPECT_EQ(LevelPayment(600'000, 12'000, 2, 2), 327'262);
}

TEST(BonusPaymentCount, CountsTheBonusMonthsWithinTheTerm) {
    EXPECT_EQ(BonusPaymentCount(-1, 100), 0);
    EXPECT_EQ(BonusPaymentCount(5, 5), 0);
    EXPECT_EQ(BonusPaymentCount(5, 6), 1);
    EXPECT_EQ(BonusPaymentCount(0, 12), 2);
    EXPECT_EQ(BonusPaymentCount(0, 13), 3);
}

// A five-year review in a month without a bonus payment reaches the bonus part at its next
// bonus month, capped there too.
TEST(LoanLedger, BonusReviewWaitsForTheBonusMonth) {
    LoanTerms terms = BonusOnly(1'200'000, 18, 0, false);
    terms.review = PaymentReview::FiveYear;
    terms.firstReview = 3;
    std::vector<MilliPercent> rates(18, 0);
    for (int t = 3; t < 18; ++t) rates[static_cast<std::size_t>(t)] = 48'000;
    std::vector<LedgerMonth> rows;
    const LedgerTotals totals = RunLedger(terms, rates, rows);
    // t = 0: 1,200,000 over three bonus payments at 0 %. t = 6: 24 % a half-year over two
    // payments would be 549,142; the cap holds it at 500,000. t = 12 settles 492,000 + 118,080.
    EXPECT_EQ(rows[0].bonusPayment, 400'000);
    EXPECT_EQ(rows[6].bonusPayment, 500'000);
    EXPECT_EQ(rows[12].bonusPayment, 610'080);
    EXPECT_EQ(totals.total, 1'510'080);
    EXPECT_EQ(rows[3].Payment(), 0);
}

// A fixed rate that steps up at t = 12 (a discount ending): both parts' payments are worked
// out again over what is left, the bonus part at its first bonus payment after the step. By
// hand: 1,000,000 at 1 % over 24 months pays 42,102 and leaves 502,494 after 12 payments,
// 42,329 a month at 2 % over the 12 left; the bonus part, 600,000 at 1 % over 4 half-years,
// pays 151,879 in t = 3 and 9 and leaves 301,497, 153,013 at 2 % over the 2 left (t = 15, 21).
TEST(LoanLedger, PaymentsWorkedOutAgainAtAStepOfAFixedRate) {
    LoanTerms terms;
    terms.months = 24;
    terms.monthly.balance = 1'000'000;
    terms.bonus.balance = 600'000;
    terms.firstBonus = 3;
    terms.recompute = {12};
    std::vector<MilliPercent> rates(24, 1000);
    for (int t = 12; t < 24; ++t) rates[static_cast<std::size_t>(t)] = 2000;
    std::vector<LedgerMonth> rows;
    RunLedger(terms, rates, rows);
    EXPECT_EQ(rows[11].monthlyInForce, 42'102);
    EXPECT_EQ(rows[12].monthlyInForce, 42'329);
    EXPECT_EQ(rows[9].bonusPayment, 151'879);
    EXPECT_EQ(rows[15].bonusPayment, 153'013);
    EXPECT_EQ(rows.back().Owed(), 0);
    // Without the step the payment holds, as a fixed loan's does.
    terms.recompute.clear();
    RunLedger(terms, rates, rows);
    EXPECT_EQ(rows[12].monthlyInForce, 42'102);
}

// A running loan reviewed before its first bonus month in the ledger: the statement's bonus
// payment is reviewed at that bonus payment, not kept until the next review five years on.
TEST(LoanLedger, ReviewBeforeTheFirstBonusMonthReachesTheStatementPayment) {
    LoanTerms terms = BonusOnly(1'200'000, 18, 3, false);
    terms.bonus.payment = 400'000;
    terms.review = PaymentReview::FiveYear;
    terms.firstReview = 1;
    std::vector<MilliPercent> rates(18, 48'000);
    rates[0] = 0;
    std::vector<LedgerMonth> rows;
    const LedgerTotals totals = RunLedger(terms, rates, rows);
    // 24 % a half-year over three payments would be 605,662; the cap holds it at 500,000.
    // t = 3: 288,000 interest, 988,000 left; t = 9: 237,120, 725,120 left; t = 15 settles
    // 725,120 + 174,028.
    EXPECT_EQ(rows[3].bonusPayment, 500'000);
    EXPECT_EQ(rows[9].bonusPayment, 500'000);
    EXPECT_EQ(rows[15].bonusPayment, 899'148);
    EXPECT_EQ(totals.total, 1'899'148);
}

// The growth factors a thread keeps give the same payments however many other rates and terms
// came between (thousands, more than are kept at once).
TEST(LevelPayment, TheSameAfterManyOtherRates) {
    const auto expectKnown = [] {
        EXPECT_EQ(LevelPayment(25'304'369, 1500, 279, 12), 107'485);
        EXPECT_EQ(LevelPayment(25'304'369, 600, 279, 12), 97'192);
        EXPECT_EQ(LevelPayment(600'000, 12'000, 2, 2), 327'262);
        EXPECT_EQ(LevelPayment(800'000, 48'000, 2, 2), 549'142);
    };
    // A shorter term at a rate first, then the longer one: the factors grow, not restart.
    EXPECT_EQ(LevelPayment(25'304'369, 1500, 12, 12), 2'125'869);
    expectKnown();
    std::int64_t sum = 0;
    for (MilliPercent rate = 1; rate <= 6000; ++rate) sum += LevelPayment(10'000'000, rate, 1 + rate % 600, 1 + rate % 2 * 11);
    EXPECT_GT(sum, 0);
    expectKnown();
}

TEST(LevelPayment, SoHighARateThatTheFactorOverflowsPaysTheInterest) {
    // 1,000,000 % a year over 600 months: (1 + 833.33)^600 is beyond a double.
    EXPECT_EQ(LevelPayment(1'200'000, 1'000'000'000, 600, 12), 1'000'000'000);
}

}  // namespace
}  // namespace tavrelo
