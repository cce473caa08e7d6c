// The loan ledger: hand-checked loans, one per rule, the worked statement loan, and loans repaid early.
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

namespace tavrelo {
namespace {

// Early repayments, by hand: each case's payments, its last payment and its month, and one
// month's payment in force and balance after the repayment.
struct PrepaidCase {
    std::string name;
    LoanTerms terms;
    std::vector<MilliPercent> rates;  // one per month; a single rate repeats over the term
    std::int64_t total;               // the regular payments
    std::int64_t final;               // the last payment
    int paidOff;                      // the last payment's month + 1
    int month;                        // the month checked
    std::int64_t inForce;             // its payment in force
    std::int64_t balance;             // its balance after its payments (and any repayment)
    int lastMonth;                    // the last payment as scheduled after the first repayment
    std::int64_t unpaidRepaid = 0;    // of the amounts repaid early, unpaid interest
};

LoanTerms Prepaid(LoanTerms terms, std::int64_t amount, PrepaymentKind kind, int month = 0) {
    terms.prepayments.push_back({month, amount, kind});
    return terms;
}

class PrepaidCases : public testing::TestWithParam<PrepaidCase> {};

TEST_P(PrepaidCases, RepaidEarlyAsTheLenderDoes) {
    const PrepaidCase& c = GetParam();
    std::vector<MilliPercent> rates = c.rates;
    if (rates.size() == 1) rates.assign(static_cast<std::size_t>(c.terms.months), c.rates[0]);
    std::vector<LedgerMonth> rows;
    std::vector<PrepaymentApplied> applied;
    const LedgerTotals totals = RunLedger(c.terms, rates, rows, &applied);
    EXPECT_EQ(totals.total, c.total);
    EXPECT_EQ(totals.final, c.final);
    EXPECT_EQ(totals.paidOff, c.paidOff);
    const LedgerMonth& row = rows[static_cast<std::size_t>(c.month)];
    EXPECT_EQ(row.monthlyInForce, c.inForce);
    EXPECT_EQ(row.balance, c.balance);
    ASSERT_EQ(applied.size(), c.terms.prepayments.size());
    EXPECT_EQ(applied[0].lastMonth, c.lastMonth);
    EXPECT_EQ(rows.back().Owed(), 0);
    // What was borrowed is repaid by the payments' principal and the amounts repaid early.
    std::int64_t principal = 0, prepaid = 0;
    for (const LedgerMonth& month : rows) {
        EXPECT_EQ(month.Payment(), month.interest + month.principal);
        principal += month.principal;
        prepaid += month.prepaid;
    }
    EXPECT_EQ(principal + prepaid - c.unpaidRepaid, c.terms.monthly.balance + c.terms.bonus.balance);
}

LoanTerms BonusAndMonthly() {
    LoanTerms terms = Monthly(120'000, 12);
    terms.bonus.balance = 600'000;
    terms.firstBonus = 0;
    return terms;
}

LoanTerms FiveYear(LoanTerms terms, int first) {
    terms.review = PaymentReview::FiveYear;
    terms.firstReview = first;
    return terms;
}

std::vector<MilliPercent> RisingAt(int months, int from, MilliPercent rate) {
    std::vector<MilliPercent> rates(static_cast<std::size_t>(months), 0);
    for (int t = from; t < months; ++t) rates[static_cast<std::size_t>(t)] = rate;
    return rates;
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, PrepaidCases,
    testing::Values(
        // 1,200,000 at 0 % over 12: 100,000 a month. After January, 1,100,000 − 250,000 =
        // 850,000: eight more payments of 100,000 and 50,000 in month 9.
        PrepaidCase{"Shortened", Prepaid(Monthly(1'200'000, 12), 250'000, PrepaymentKind::Shorten), {0}, 950'000, 50'000,
                    10, 1, 100'000, 750'000, 9},
        // Lowered instead: 850,000 / 11 = 77,272 a month, the last settling 850,000 − 10 ×
        // 77,272 = 77,280.
        PrepaidCase{"Lowered", Prepaid(Monthly(1'200'000, 12), 250'000, PrepaymentKind::Lower), {0}, 950'000, 77'280, 12, 1,
                    77'272, 772'728, 11},
        // 120,000 monthly (10,000 a month) and 600,000 in bonus payments at t = 0 and 6
        // (300,000 each): after them, 110,000 and 300,000 are owed; 200,000 repays the monthly
        // part and 90,000 of the bonus part, whose last payment is 210,000.
        PrepaidCase{"ReachesTheBonusPart", Prepaid(BonusAndMonthly(), 200'000, PrepaymentKind::Shorten), {0}, 520'000,
                    210'000, 7, 1, 0, 210'000, 6},
        // 12 % a year on 1,200,000 is 12,000 a month; a payment of 10,000 leaves 2,000 unpaid,
        // which 102,000 repaid early settles first: 1,100,000 is owed, and the payment still
        // does not cover its 11,000 of interest, so the end stays. 1,000 more is unpaid each
        // month; the last settles 1,100,000 + 10,000 unpaid + 11,000: 1,121,000.
        PrepaidCase{"UnpaidInterestFirst",
                    Prepaid(WithPayment(Monthly(1'200'000, 12), 10'000), 102'000, PrepaymentKind::Shorten), {12'000},
                    11 * 10'000 + 1'121'000, 1'121'000, 12, 0, 10'000, 1'100'000, 11, 2'000},
        // 600,000 at 0 % over 6, then 10 % a month from month 2: after January's 100,000,
        // 100,000 repaid early lowers the payment to 400,000 / 5 = 80,000; at the review in
        // month 2 the level payment of 320,000 over 4 (100,951) is capped at 125 % of 80,000.
        // Then 32,000, 25,200 and 17,720 of interest; the last settles 94,920 + 9,492.
        PrepaidCase{"CapOnTheLoweredPayment",
                    FiveYear(Prepaid(Monthly(600'000, 6), 100'000, PrepaymentKind::Lower), 2), RisingAt(6, 2, 120'000),
                    100'000 + 80'000 + 3 * 100'000 + 104'412, 104'412, 6, 2, 100'000, 252'000, 5},
        // Shortened to end in month 8; the review in month 2 at 0 % counts the 7 payments left
        // to that end: 700,000 / 7 = 100,000 (over the 10 left to the old end it would be 70,000).
        PrepaidCase{"ReviewCountsToTheNewEnd",
                    FiveYear(Prepaid(Monthly(1'200'000, 12), 300'000, PrepaymentKind::Shorten), 2), {0}, 900'000,
                    100'000, 9, 2, 100'000, 600'000, 8}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tavrelo
