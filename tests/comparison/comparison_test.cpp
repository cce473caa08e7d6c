// The comparison: the worked comparison of three offers under three scenarios, figure by
// figure, and hand-checked small comparisons, one per rule.
// SPDX-License-Identifier: MIT
#include "comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

Fee Percent(std::int32_t milli) { return Fee{true, 0, milli}; }

// From a 1.5 % fixed loan with 279 payments left: a variable offer, a ten-year fixed period
// and a fixed rate to the end with its costs borrowed, under no change, a rise of 0.25 % each
// July for eight years and a rise of 1.5 % in 2032, with the credit of a house moved into in 2019.
ComparisonInput WorkedComparison() {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current.balance = 25'304'369;
    input.current.months = 279;
    input.current.rate = 1500;
    input.costs.early = 33'000;

    Offer variable;
    variable.name = "変動";
    variable.kind = RateKind::Variable;
    variable.rate = 600;
    variable.months = 279;
    variable.handling = Percent(2200);
    variable.registration = 300'000;

    Offer tenYears;
    tenYears.name = "10年固定";
    tenYears.kind = RateKind::FixedPeriod;
    tenYears.rate = 1200;
    tenYears.months = 279;
    tenYears.fixedYears = 10;
    tenYears.afterRate = 900;
    tenYears.handling = Percent(2200);
    tenYears.registration = 300'000;

    Offer fixed;
    fixed.name = "全期間固定";
    fixed.rate = 1900;
    fixed.months = 279;
    fixed.guarantee = Percent(2000);
    fixed.registration = 300'000;
    fixed.financed = BorrowedCosts::All();
    input.offers = {variable, tenYears, fixed};

    RateScenario rising{"毎年7月に0.25%", {}};
    for (int year = 2027; year <= 2034; ++year) rising.changes.push_back({MakeMonthIndex(year, 7), 250});
    input.scenarios = {RateScenario{"変化なし", {}}, rising, RateScenario{"2032年に1.5%", {{MakeMonthIndex(2032, 1), 1500}}}};
    input.tax = TaxCredit{2019, 13, 1000, 40'000'000, std::nullopt};
    return input;
}

TEST(WorkedComparison, TheCurrentLoanInEveryScenario) {
    const ComparisonResult result = Compare(WorkedComparison());
    ASSERT_EQ(result.current.size(), 3u);
    for (const LoanOutcome& current : result.current) {
        EXPECT_EQ(current.total, 29'988'287);
        EXPECT_EQ(current.final, 107'457);
        EXPECT_EQ(current.maxPayment, 107'485);
        EXPECT_EQ(current.maxUnpaid, 0);
        EXPECT_EQ(current.credit, 1'124'700);
    }
}

TEST(WorkedComparison, TheVariableOffer) {
    const ComparisonResult result = Compare(WorkedComparison());
    const OfferOutcome& offer = result.offers.at(0);
    EXPECT_EQ(offer.principal, 25'304'369);
    EXPECT_EQ(offer.costs.handling, 556'696);
    EXPECT_EQ(offer.costs.stamp, 20'000);
    EXPECT_EQ(offer.costs.early, 33'000);
    EXPECT_EQ(offer.costs.financed, 0);
    EXPECT_EQ(offer.costs.cash, 909'696);
    ASSERT_EQ(offer.scenarios.size(), 3u);
    EXPECT_EQ(offer.scenarios[0].advantage, 1'948'448);
    EXPECT_EQ(offer.scenarios[0].breakEven, MakeMonthIndex(2031, 5));
    EXPECT_EQ(offer.scenarios[1].advantage, -2'792'240);
    EXPECT_EQ(offer.scenarios[1].breakEven, std::nullopt);
    EXPECT_EQ(offer.scenarios[2].advantage, -1'048'829);
    EXPECT_EQ(offer.scenarios[0].loan.total, 27'116'543);
    EXPECT_EQ(offer.scenarios[0].loan.final, 97'205);
    EXPECT_EQ(offer.scenarios[0].loan.maxPayment, 97'192);
    EXPECT_EQ(offer.scenarios[0].loan.credit, 1'111'100);
    EXPECT_EQ(offer.scenarios[1].loan.maxPayment, 121'405);
    EXPECT_EQ(offer.worst, -2'792'240);
}

// Refinanced in January 2027, the variable offer is ahead for good from May 2031 (t = 52):
// the cash paid is made up by the lower payments then.
TEST(WorkedComparison, PositionsMonthByMonth) {
    const ComparisonInput input = WorkedComparison();
    std::vector<std::int64_t> positions;
    PositionsOf(input, 0, 0, positions);
    ASSERT_EQ(positions.size(), 279u);
    EXPECT_EQ(positions.back(), 1'948'448);
    EXPECT_LT(positions[51], 0);
    EXPECT_GE(*std::min_element(positions.begin() + 52, positions.end()), 0);
    // After the first month: −909,696 cash + 10,293 paid less (107,485 − 97,192) + 8,685 owed
    // less (75,855 repaid against 84,540).
    EXPECT_EQ(positions.front(), -890'718);
}

TEST(WorkedComparison, TheTenYearFixedPeriod) {
    const ComparisonResult result = Compare(WorkedComparison());
    const OfferOutcome& offer = result.offers.at(1);
    EXPECT_EQ(offer.costs.cash, 909'696);
    EXPECT_EQ(offer.scenarios[0].advantage, 383'132);
    EXPECT_EQ(offer.scenarios[0].breakEven, MakeMonthIndex(2040, 4));
    EXPECT_EQ(offer.scenarios[1].advantage, -1'823'214);
    EXPECT_EQ(offer.scenarios[2].advantage, -1'255'038);
    EXPECT_EQ(offer.scenarios[0].loan.maxPayment, 103'981);
    EXPECT_EQ(offer.worst, -1'823'214);
}

TEST(WorkedComparison, TheFixedRateWithItsCostsBorrowed) {
    const ComparisonResult result = Compare(WorkedComparison());
    const OfferOutcome& offer = result.offers.at(2);
    // The 2 % guarantee on the contract amount P, which borrows it too: P = 25,657,369 (the
    // balance, registration, early-repayment fee and a stamp of 20,000) + floor(2 % of P);
    // 0.98 P = 25,657,369 gives 26,180,989.8, and floor(2 % of 26,180,988) = 523,619 settles it.
    EXPECT_EQ(offer.principal, 26'180'988);
    EXPECT_EQ(offer.costs.guarantee, 523'619);
    EXPECT_EQ(offer.costs.stamp, 20'000);
    EXPECT_EQ(offer.costs.financed, 876'619);
    EXPECT_EQ(offer.costs.cash, 0);
    for (const OfferScenarioOutcome& scenario : offer.scenarios) {
        EXPECT_EQ(scenario.advantage, -2'414'237);
        EXPECT_EQ(scenario.breakEven, std::nullopt);
        EXPECT_EQ(scenario.loan.credit, 1'130'500);
    }
    EXPECT_EQ(offer.worst, -2'414'237);
}

TEST(WorkedComparison, BestInEachScenarioAndTheRobustChoice) {
    const ComparisonResult result = Compare(WorkedComparison());
    EXPECT_EQ(result.best, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(result.robust, 1);
}

// What each choice costs: staying, its payments less its credit (29,988,287 − 1,124,700, the
// same in every scenario of a fixed loan); an offer, that less its advantage. Staying is the
// cheapest unless rates stay (then 変動, 1,948,448 less), and its highest cost is the lowest.
TEST(WorkedComparison, TheAdviceOverStayingAndTheOffers) {
    const ComparisonResult result = Compare(WorkedComparison());
    ASSERT_EQ(result.alternatives.size(), 4u);
    EXPECT_EQ(result.alternatives[kStaying].kind, AlternativeKind::Staying);
    EXPECT_EQ(result.alternatives[kStaying].costs, (std::vector<std::int64_t>(3, 28'863'587)));
    EXPECT_EQ(result.alternatives[kStaying].worstCost, 28'863'587);
    EXPECT_EQ(result.alternatives[1].costs, (std::vector<std::int64_t>{26'915'139, 31'655'827, 29'912'416}));
    EXPECT_EQ(result.alternatives[2].worstCost, 28'863'587 + 1'823'214);
    EXPECT_EQ(result.alternatives[3].worstCost, 28'863'587 + 2'414'237);
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(result.alternatives[static_cast<std::size_t>(OfferAlternative(o))].kind, AlternativeKind::Offer);
        EXPECT_EQ(result.alternatives[static_cast<std::size_t>(OfferAlternative(o))].index, o);
    }
    EXPECT_EQ(result.advice.best, (std::vector<int>{OfferAlternative(0), kStaying, kStaying}));
    EXPECT_EQ(result.advice.robust, kStaying);
}

// From a variable loan at 0.9 % (30,000,000 yen, 360 months, reviewed in 2029-01) with a
// variable offer at 0.6 % and a fixed one at 1.9 % (2.2 % handling, 300,000 registration): if
// rates rise 0.5 % each July 2027–2032, staying costs 48,705,206 and the variable offer
// 48,343,601, the fixed one 40,360,844 whatever rates do. The old rule's robust offer (the
// variable one, worst advantage +361,605) stays; the advice's robust choice is the fixed one.
ComparisonInput FromAVariableLoan() {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current.balance = 30'000'000;
    input.current.months = 360;
    input.current.rate = 900;
    input.current.kind = RateKind::Variable;
    input.current.reset = MakeMonthIndex(2029, 1);
    Offer variable;
    variable.name = "変動0.6";
    variable.kind = RateKind::Variable;
    variable.rate = 600;
    variable.months = 360;
    variable.handling = Percent(2200);
    variable.registration = 300'000;
    Offer fixed = variable;
    fixed.name = "全期間固定";
    fixed.kind = RateKind::Fixed;
    fixed.rate = 1900;
    input.offers = {variable, fixed};
    RateScenario rising{"毎年7月に+0.5%", {}};
    for (int year = 2027; year <= 2032; ++year) rising.changes.push_back({MakeMonthIndex(year, 7), 500});
    input.scenarios = {RateScenario{"据え置き", {}}, rising};
    return input;
}

TEST(VariableCurrentLoan, AFixedOfferIsRobustThoughItLosesIfRatesStay) {
    const ComparisonResult result = Compare(FromAVariableLoan());
    EXPECT_EQ(result.offers[0].worst, 361'605);
    EXPECT_EQ(result.robust, 0);
    EXPECT_EQ(result.alternatives[kStaying].worstCost, 48'705'206);
    EXPECT_EQ(result.alternatives[1].worstCost, 48'343'601);
    EXPECT_EQ(result.alternatives[2].worstCost, 40'360'844);
    EXPECT_EQ(result.advice.best, (std::vector<int>{OfferAlternative(0), OfferAlternative(1)}));
    EXPECT_EQ(result.advice.robust, OfferAlternative(1));
}

// Equal costs go to staying, then to the earlier alternative; a lower highest cost wins
// although it is not the cheapest anywhere.
struct AdviceCase {
    std::string name;
    std::vector<std::vector<std::int64_t>> costs;  // per alternative, per scenario
    std::vector<int> best;
    int robust;
};

void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

class AdviceRule : public testing::TestWithParam<AdviceCase> {};

TEST_P(AdviceRule, CheapestPerScenarioAndLowestHighestCost) {
    const AdviceCase& c = GetParam();
    std::vector<Alternative> alternatives;
    for (const std::vector<std::int64_t>& costs : c.costs) {
        alternatives.push_back({alternatives.empty() ? AlternativeKind::Staying : AlternativeKind::Offer,
                                static_cast<int>(alternatives.size()) - 1, costs,
                                *std::max_element(costs.begin(), costs.end())});
    }
    Advice advice;
    ChooseAdvice(alternatives, c.costs.front().size(), advice);
    EXPECT_EQ(advice.best, c.best);
    EXPECT_EQ(advice.robust, c.robust);
}

INSTANTIATE_TEST_SUITE_P(
    Ties, AdviceRule,
    testing::Values(AdviceCase{"StayingWinsATie", {{100, 100}, {100, 90}}, {0, 1}, 0},
                    AdviceCase{"TheEarlierOfferWinsATie", {{100, 100}, {80, 95}, {80, 95}}, {1, 1}, 1},
                    AdviceCase{"RobustThoughNeverTheCheapest", {{100, 200}, {90, 210}, {150, 150}, {95, 205}},
                               {1, 2}, 2},
                    AdviceCase{"OneScenario", {{100}, {101}, {99}}, {2}, 2}),
    [](const testing::TestParamInfo<AdviceCase>& info) { return info.param.name; });

// A small comparison: the current loan fixed at `rate` with no bonus part, one scenario with
// the given changes, no costs and no tax credit.
ComparisonInput Small(std::int64_t balance, int months, MilliPercent rate, std::vector<RateChange> changes = {}) {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current.balance = balance;
    input.current.months = months;
    input.current.rate = rate;
    input.scenarios = {RateScenario{"", std::move(changes)}};
    return input;
}

Offer Plain(RateKind kind, MilliPercent rate, int months) {
    Offer offer;
    offer.kind = kind;
    offer.rate = rate;
    offer.months = months;
    offer.stamp = 0;  // an electronic contract
    return offer;
}

ComparisonInput VariableCurrent(ComparisonInput input, ReviewRuleKind rule, std::optional<MonthIndex> reset) {
    input.current.kind = RateKind::Variable;
    input.current.rule = rule;
    input.current.reset = reset;
    return input;
}

struct RuleCase {
    std::string name;
    ComparisonInput input;
    LoanOutcome current;                // scenario 0
    LoanOutcome offer;                  // offer 0, scenario 0
    std::int64_t advantage = 0;
    std::optional<MonthIndex> breakEven;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class ComparisonRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ComparisonRules, HandCheckedFigures) {
    const RuleCase& c = GetParam();
    const ComparisonResult result = Compare(c.input);
    const auto expectLoan = [](const LoanOutcome& actual, const LoanOutcome& expected, const char* loan) {
        SCOPED_TRACE(loan);
        EXPECT_EQ(actual.total, expected.total);
        EXPECT_EQ(actual.final, expected.final);
        EXPECT_EQ(actual.maxPayment, expected.maxPayment);
        EXPECT_EQ(actual.maxUnpaid, expected.maxUnpaid);
        EXPECT_EQ(actual.credit, expected.credit);
    };
    expectLoan(result.current.at(0), c.current, "current");
    const OfferScenarioOutcome& offer = result.offers.at(0).scenarios.at(0);
    expectLoan(offer.loan, c.offer, "offer");
    EXPECT_EQ(offer.advantage, c.advantage);
    EXPECT_EQ(offer.breakEven, c.breakEven);
}

ComparisonInput WithOffer(ComparisonInput input, Offer offer) {
    input.offers.push_back(std::move(offer));
    return input;
}

ComparisonInput WithTax(ComparisonInput input, TaxCredit tax) {
    input.tax = tax;
    return input;
}

const MonthIndex kJan2027 = MakeMonthIndex(2027, 1);

// The current loan's statement payment of 10,000 against 12,000 interest a month leaves
// 未払利息; the review in March at 24 % caps the rise at 12,500 (the level payment would be
// about 620,000), so 15,500 is unpaid when the last payment settles 1,200,000 + 15,500 +
// 24,000. A 12 % fixed offer pays 307,537 three times and 307,536; the position starts at 0
// (both pay 12,000 interest) and only grows.
ComparisonInput CappedRise() {
    ComparisonInput input = VariableCurrent(Small(1'200'000, 4, 12'000, {{MakeMonthIndex(2027, 3), 12'000}}),
                                            ReviewRuleKind::FiveYear, MakeMonthIndex(2027, 3));
    input.current.payment = 10'000;
    return WithOffer(input, Plain(RateKind::Fixed, 12'000, 4));
}

// The review in March at 0 %: the payment falls from 307,537 to 302,985 at once.
ComparisonInput FiveYearFall() {
    return WithOffer(VariableCurrent(Small(1'200'000, 4, 12'000, {{MakeMonthIndex(2027, 3), -12'000}}),
                                     ReviewRuleKind::FiveYear, MakeMonthIndex(2027, 3)),
                     Plain(RateKind::Fixed, 12'000, 4));
}

// A variable offer recomputed at every change: 400,000 at 0 %, 406,009 at 12 %, then what is
// left (401,991) back at 0 %.
ComparisonInput Recomputed() {
    Offer offer = Plain(RateKind::Variable, 0, 3);
    offer.rule = ReviewRuleKind::Recompute;
    return WithOffer(Small(1'200'000, 3, 0, {{MakeMonthIndex(2027, 2), 12'000}, {MakeMonthIndex(2027, 3), -12'000}}),
                     offer);
}

// A one-year fixed period at 0 %: 100,000 a month; a change in June does not touch the fixed
// rate but counts after it (11 % + 1 %): 200,000 over two months at 1 % a month is 101,502,
// the last payment 100,498 + 1,004.
ComparisonInput FixedPeriodEnds() {
    Offer offer = Plain(RateKind::FixedPeriod, 0, 14);
    offer.fixedYears = 1;
    offer.afterRate = 11'000;
    return WithOffer(Small(1'400'000, 14, 0, {{MakeMonthIndex(2027, 6), 1'000}}), offer);
}

// A loan repaid through bonus payments only, in January and July. Reviewed in April at
// 48 % (three changes in one month): the bonus part is reviewed in July, the level payment
// 549,142 capped at 500,000; January 2028 settles 492,000 + 118,080. The offer at 0 %
// repays 400,000 at each bonus month.
ComparisonInput BonusReview() {
    ComparisonInput input = VariableCurrent(
        Small(1'200'000, 18, 0,
              {{MakeMonthIndex(2027, 4), 20'000}, {MakeMonthIndex(2027, 4), 20'000}, {MakeMonthIndex(2027, 4), 8'000}}),
        ReviewRuleKind::FiveYear, MakeMonthIndex(2027, 4));
    input.current.bonusBalance = 1'200'000;
    input.current.bonusMonth = 7;
    return WithOffer(input, Plain(RateKind::Fixed, 0, 18));
}

// A variable offer at 0.5 % falling by 1 %: the rate stops at 0 %; the balance split evenly,
// the last payment taking the remainder, exactly as the current loan at 0 %.
ComparisonInput ZeroRate() {
    return WithOffer(Small(1'000'003, 10, 0, {{kJan2027, -1'000}}), Plain(RateKind::Variable, 500, 10));
}

// 2,000,000 of registration borrowed on 10,000,000: 100,000 a month against 83,333. The
// credit counts the December balance 10,800,000 × 10,000,000 / 12,000,000 = 9,000,000, as
// the current loan's 9,000,004: 63,000 each at 0.7 % (75,600 if the borrowed costs counted).
ComparisonInput FinancedCosts() {
    Offer offer = Plain(RateKind::Fixed, 0, 120);
    offer.registration = 2'000'000;
    offer.financed = BorrowedCosts::All();
    return WithTax(WithOffer(Small(10'000'000, 120, 0), offer), TaxCredit{2027, 1, 700, 40'000'000, std::nullopt});
}

// A house moved into in 2020 with 13 years of credit: 2027 … 2032 count. 12,000,000 at 0 %
// over 120 months leaves 10,800,000, 9,600,000, … 6,000,000 in those Decembers: 1 % of them
// is 468,000. An offer over 119 months earns nothing (a new loan must run ten years).
ComparisonInput TenYears(int offerMonths, std::optional<std::int64_t> cap = std::nullopt) {
    return WithTax(WithOffer(Small(12'000'000, 120, 0), Plain(RateKind::Fixed, 0, offerMonths)),
                   TaxCredit{2020, 13, 1000, 40'000'000, cap});
}

// The refund of the guarantee fee (300,000) is more than the costs (100,000): refinancing to
// the same loan gains 200,000 from the first month.
ComparisonInput LargeRefund() {
    Offer offer = Plain(RateKind::Fixed, 0, 12);
    offer.handling.yen = 100'000;
    ComparisonInput input = WithOffer(Small(1'200'000, 12, 0), offer);
    input.costs.refund = 300'000;
    return input;
}

INSTANTIATE_TEST_SUITE_P(
    OnePerRule, ComparisonRules,
    testing::Values(
        RuleCase{"CappedRiseWithUnpaidInterestAndItsLumpSum", CappedRise(),
                 {1'272'000, 1'239'500, 12'500, 15'500, 0}, {1'230'147, 307'536, 307'537, 0, 0}, 41'853, kJan2027},
        RuleCase{"FallUnderTheFiveYearRule", FiveYearFall(),
                 {1'221'044, 302'985, 307'537, 0, 0}, {1'230'147, 307'536, 307'537, 0, 0}, -9'103, std::nullopt},
        RuleCase{"RecomputedOnEveryChange", Recomputed(),
                 {1'200'000, 400'000, 400'000, 0, 0}, {1'208'000, 401'991, 406'009, 0, 0}, -8'000, std::nullopt},
        RuleCase{"EndOfTheFixedPeriod", FixedPeriodEnds(),
                 {1'400'000, 100'000, 100'000, 0, 0}, {1'403'004, 101'502, 101'502, 0, 0}, -3'004, std::nullopt},
        RuleCase{"BonusReviewAtTheNextBonusMonth", BonusReview(),
                 {1'510'080, 0, 0, 0, 0}, {1'200'000, 0, 0, 0, 0}, 310'080, kJan2027},
        RuleCase{"ZeroRateFloor", ZeroRate(),
                 {1'000'003, 100'003, 100'000, 0, 0}, {1'000'003, 100'003, 100'000, 0, 0}, 0, kJan2027},
        RuleCase{"FinancedCostsEarnCreditOnTheBalanceOnly", FinancedCosts(),
                 {10'000'000, 83'373, 83'333, 0, 63'000}, {12'000'000, 100'000, 100'000, 0, 63'000}, -2'000'000,
                 std::nullopt},
        RuleCase{"TermUnderTenYearsEarnsNoCredit", TenYears(119),
                 {12'000'000, 100'000, 100'000, 0, 468'000}, {12'000'000, 100'880, 100'840, 0, 0}, -468'000,
                 std::nullopt},
        RuleCase{"TenYearsEarnTheSameCredit", TenYears(120),
                 {12'000'000, 100'000, 100'000, 0, 468'000}, {12'000'000, 100'000, 100'000, 0, 468'000}, 0,
                 kJan2027},
        RuleCase{"CreditCappedAtTheTax", TenYears(120, 90'000),
                 {12'000'000, 100'000, 100'000, 0, 444'000}, {12'000'000, 100'000, 100'000, 0, 444'000}, 0,
                 kJan2027},
        RuleCase{"RefundLargerThanTheCosts", LargeRefund(),
                 {1'200'000, 100'000, 100'000, 0, 0}, {1'200'000, 100'000, 100'000, 0, 0}, 200'000, kJan2027}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

struct CostCase {
    std::string name;
    std::int64_t balance;
    Offer offer;
    std::int64_t refund;
    OfferCosts expected;
    std::int64_t principal;
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

class OfferCostCases : public testing::TestWithParam<CostCase> {};

TEST_P(OfferCostCases, CostsAndPrincipal) {
    const CostCase& c = GetParam();
    ComparisonInput input = Small(c.balance, 120, 1000);
    input.costs.early = 33'000;
    input.costs.refund = c.refund;
    std::int64_t principal = 0;
    const OfferCosts costs = CostsOf(input, c.offer, principal);
    EXPECT_EQ(costs.handling, c.expected.handling);
    EXPECT_EQ(costs.guarantee, c.expected.guarantee);
    EXPECT_EQ(costs.registration, c.expected.registration);
    EXPECT_EQ(costs.stamp, c.expected.stamp);
    EXPECT_EQ(costs.early, c.expected.early);
    EXPECT_EQ(costs.refund, c.expected.refund);
    EXPECT_EQ(costs.financed, c.expected.financed);
    EXPECT_EQ(costs.cash, c.expected.cash);
    EXPECT_EQ(principal, c.principal);
}

constexpr BorrowedCosts kAll = BorrowedCosts::All();
constexpr BorrowedCosts kNone = BorrowedCosts::None();

BorrowedCosts Borrowing(std::initializer_list<CostItem> items) {
    BorrowedCosts borrowed;
    for (CostItem item : items) borrowed.Set(item, true);
    return borrowed;
}

Offer Costing(Fee handling, Fee guarantee, std::int64_t registration, std::optional<std::int64_t> stamp,
              BorrowedCosts financed) {
    Offer offer;
    offer.months = 120;
    offer.handling = handling;
    offer.guarantee = guarantee;
    offer.registration = registration;
    offer.stamp = stamp;
    offer.financed = financed;
    return offer;
}

INSTANTIATE_TEST_SUITE_P(
    Costs, OfferCostCases,
    testing::Values(
        // 2.3 % of 25,000,000 is exactly 575,000 (a double product gives 574,999.99…).
        CostCase{"PercentageExactInYen", 25'000'000, Costing(Percent(2300), Percent(125), 0, std::nullopt, kNone), 0,
                 {575'000, 31'250, 0, 20'000, 33'000, 0, 0, 659'250}, 25'000'000},
        // Fees in yen, the stamp duty from the table on the balance (up to 1,000,000: 1,000).
        CostCase{"YenFeesAndTheTableOnTheBalance", 1'000'000, Costing(Fee{false, 55'000, 0}, Fee{}, 80'000, std::nullopt, kNone),
                 0, {55'000, 0, 80'000, 1'000, 33'000, 0, 0, 169'000}, 1'000'000},
        // Borrowed: the contract is for 9,995,000 plus its own duty (10,000), which takes it
        // over 10,000,000 into the 20,000 band.
        CostCase{"BorrowedCostsWithTheDutyOnTheContract", 9'957'000,
                 Costing(Fee{false, 5'000, 0}, Fee{}, 0, std::nullopt, kAll), 0,
                 {5'000, 0, 0, 20'000, 33'000, 0, 58'000, 0}, 10'015'000},
        // An electronic contract pays no duty; the refund is more than the costs.
        CostCase{"ElectronicContractAndALargeRefund", 20'000'000, Costing(Fee{false, 110'000, 0}, Fee{}, 0, 0, kNone),
                 400'000, {110'000, 0, 0, 0, 33'000, 400'000, 0, -257'000}, 20'000'000},
        // Borrowed costs and a refund: the refund is paid back in cash. The 2.2 % fee is on the
        // contract amount P = 20,333,000 + floor(2.2 % of P): 0.978 P = 20,333,000 gives
        // 20,790,388.5, and floor(2.2 % of 20,790,388) = 457,388 settles it there.
        CostCase{"BorrowedCostsAndARefund", 20'000'000, Costing(Percent(2200), Fee{}, 300'000, 0, kAll), 150'000,
                 {457'388, 0, 300'000, 0, 33'000, 150'000, 790'388, -150'000}, 20'790'388},
        // The README's worked example (B = 25,304,369, 33,000 to the current lender), its
        // 全期間固定 borrowing everything: P = 25,657,369 + floor(2 % P), 0.98 P = 25,657,369
        // gives 26,180,988.8, guarantee 523,619 (as the driver's golden output has it).
        CostCase{"WorkedExampleAllBorrowed", 25'304'369, Costing(Fee{}, Percent(2000), 300'000, std::nullopt, kAll), 0,
                 {0, 523'619, 300'000, 20'000, 33'000, 0, 876'619, 0}, 26'180'988},
        // The same borrowing the guarantee alone: P = B + floor(2 % P), 0.98 P = B gives
        // 25,820,784.7; floor(2 % of 25,820,784) = 516,415 settles it. The rest is cash.
        CostCase{"WorkedExampleGuaranteeAloneBorrowed", 25'304'369,
                 Costing(Fee{}, Percent(2000), 300'000, std::nullopt, Borrowing({CostItem::Guarantee})), 0,
                 {0, 516'415, 300'000, 20'000, 33'000, 0, 516'415, 353'000}, 25'820'784},
        // The worked example's 変動, nothing borrowed: 2.2 % of the balance is 556,696.1.
        CostCase{"WorkedExampleNoneBorrowed", 25'304'369, Costing(Percent(2200), Fee{}, 300'000, std::nullopt, kNone), 0,
                 {556'696, 0, 300'000, 20'000, 33'000, 0, 0, 909'696}, 25'304'369},
        // The guarantee (2 %) borrowed, the 2.2 % handling fee paid in cash: P = B + floor(2 % P),
        // 0.98 P = 20,000,000 gives 20,408,163.3. The handling fee is on P, 448,979 (on the
        // balance it would be 440,000).
        CostCase{"GuaranteeBorrowedHandlingPaidOnTheContract", 20'000'000,
                 Costing(Percent(2200), Percent(2000), 300'000, std::nullopt, Borrowing({CostItem::Guarantee})), 0,
                 {448'979, 408'163, 300'000, 20'000, 33'000, 0, 408'163, 801'979}, 20'408'163},
        // A 2 % handling fee borrowed, a guarantee in yen and the early fee paid: 0.98 P =
        // 30,000,000 gives 30,612,244.9, and floor(2 % of 30,612,244) = 612,244.
        CostCase{"TwoPercentHandlingBorrowed", 30'000'000,
                 Costing(Percent(2000), Fee{false, 600'000, 0}, 0, std::nullopt, Borrowing({CostItem::Handling})), 0,
                 {612'244, 600'000, 0, 20'000, 33'000, 0, 612'244, 653'000}, 30'612'244},
        // Only the yen costs borrowed (registration, stamp given, early): P = B + 300,000 +
        // 20,000 + 33,000 at once, and the 1 % guarantee paid in cash is 1 % of that.
        CostCase{"YenCostsBorrowedPercentagePaid", 10'000'000,
                 Costing(Fee{}, Percent(1000), 300'000, 20'000,
                         Borrowing({CostItem::Registration, CostItem::Stamp, CostItem::Early})),
                 0, {0, 103'530, 300'000, 20'000, 33'000, 0, 353'000, 103'530}, 10'353'000}),
    [](const testing::TestParamInfo<CostCase>& info) { return info.param.name; });

// A financed offer's contract amount, worked by hand from P = B + costs(P).
struct ContractCase {
    std::string name;
    std::int64_t balance;
    std::int64_t early;
    Offer offer;
    ContractStatus status;
    std::int64_t principal;  // when settled
};

void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

class FinancedContract : public testing::TestWithParam<ContractCase> {};

TEST_P(FinancedContract, LeastAmountThatBorrowsItsOwnFees) {
    const ContractCase& c = GetParam();
    ComparisonInput input = Small(c.balance, 120, 1000);
    input.costs.early = c.early;
    std::int64_t principal = 0;
    ContractStatus status = ContractStatus::Settled;
    const OfferCosts costs = CostsOf(input, c.offer, principal, status);
    EXPECT_EQ(status, c.status);
    if (c.status == ContractStatus::Settled) {
        EXPECT_EQ(principal, c.principal);
        EXPECT_EQ(costs.financed, principal - c.balance);
    } else if (c.status == ContractStatus::TooLarge) {
        EXPECT_GT(principal, kMaxContract);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contract, FinancedContract,
    testing::Values(
        // 2.2 % handling and 2 % guarantee on P, 300,000 registration, the stamp from the table:
        // P = 30,320,000 + floor(2.2 % P) + floor(2 % P) with a stamp of 20,000; 0.958 P =
        // 30,320,000 gives 31,649,269.3, where the fees are 696,283 + 632,985: 31,649,268.
        ContractCase{"TwoPercentageFees", 30'000'000, 0, Costing(Percent(2200), Percent(2000), 300'000, std::nullopt, kAll),
                     ContractStatus::Settled, 31'649'268},
        // A balance of 1 yen with fees of 50 % each: floor(0.5) is 0, so P = 1 at once.
        ContractCase{"SettlesAtOnce", 1, 0, Costing(Percent(50'000), Percent(50'000), 0, 0, kAll),
                     ContractStatus::Settled, 1},
        // 3 yen at 50 % + 50 %: P grows by 2 each step (5, 7, 9, …) and never settles.
        ContractCase{"FeesOfAHundredPercentNeverSettle", 3, 0, Costing(Percent(50'000), Percent(50'000), 0, 0, kAll),
                     ContractStatus::NeverSettles, 0},
        // 99.999 % settles, far past the bound: P ≈ 100,000 × 1,000,000.
        ContractCase{"JustUnderAHundredPercent", 1'000'000, 0, Costing(Percent(99'999), Fee{}, 0, 0, kAll),
                     ContractStatus::TooLarge, 0},
        // 500,000,000 at 50 %: P = 1,000,000,000 (plus the stamp) passes 999,999,999.
        ContractCase{"PastTheBound", 500'000'000, 0, Costing(Percent(50'000), Fee{}, 0, std::nullopt, kAll),
                     ContractStatus::TooLarge, 0},
        // 100 % of the contract as a handling fee paid in cash settles: only the 1 % guarantee
        // is borrowed, 0.99 P = 1,000,000 gives 1,010,101.01.
        ContractCase{"HundredPercentPaidSettles", 1'000'000, 0,
                     Costing(Percent(100'000), Percent(1000), 0, 0, Borrowing({CostItem::Guarantee})),
                     ContractStatus::Settled, 1'010'101},
        // The same fee borrowed (the guarantee paid): P doubles at the first step and never stops.
        ContractCase{"HundredPercentBorrowedNeverSettles", 1'000'000, 0,
                     Costing(Percent(100'000), Percent(1000), 0, 0, Borrowing({CostItem::Handling})),
                     ContractStatus::NeverSettles, 0},
        // 60 % + 50 % of fees, only the 50 % borrowed: P = 1,000,000 + floor(P / 2) first holds
        // at 1,999,999 (floor(999,999.5) = 999,999); the 60 % paid in cash does not count.
        ContractCase{"OnlyBorrowedPercentagesCount", 1'000'000, 0,
                     Costing(Percent(60'000), Percent(50'000), 0, 0, Borrowing({CostItem::Guarantee})),
                     ContractStatus::Settled, 1'999'999}),
    [](const testing::TestParamInfo<ContractCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavrelo
