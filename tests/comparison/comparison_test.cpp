// The comparison: the worked comparison of three offers under three scenarios, figure by
// figure, and hand-checked small comparisons, one per rule.
// SPDX-License-Identifier: MIT
#include "comparison.h"

#include <gtest/gtest.h>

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
    fixed.financed = true;
    input.offers = {variable, tenYears, fixed};

    Scenario rising{"毎年7月に0.25%", {}};
    for (int year = 2027; year <= 2034; ++year) rising.changes.push_back({MakeMonthIndex(year, 7), 250});
    input.scenarios = {Scenario{"変化なし", {}}, rising, Scenario{"2032年に1.5%", {{MakeMonthIndex(2032, 1), 1500}}}};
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
    EXPECT_EQ(offer.principal, 26'163'456);
    EXPECT_EQ(offer.costs.guarantee, 506'087);
    EXPECT_EQ(offer.costs.stamp, 20'000);
    EXPECT_EQ(offer.costs.financed, 859'087);
    EXPECT_EQ(offer.costs.cash, 0);
    for (const OfferScenarioOutcome& scenario : offer.scenarios) {
        EXPECT_EQ(scenario.advantage, -2'392'556);
        EXPECT_EQ(scenario.breakEven, std::nullopt);
        EXPECT_EQ(scenario.loan.credit, 1'130'500);
    }
    EXPECT_EQ(offer.worst, -2'392'556);
}

TEST(WorkedComparison, BestInEachScenarioAndTheRobustChoice) {
    const ComparisonResult result = Compare(WorkedComparison());
    EXPECT_EQ(result.best, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(result.robust, 1);
}

}  // namespace
}  // namespace tavrelo
