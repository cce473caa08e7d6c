// The short-term prime rate's rises replayed as scenarios: their steps and months, and what
// the 1989–90 rise does to the README's variable offer.
// SPDX-License-Identifier: MIT
#include "prime_rate_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comparison.h"

namespace tavrelo {
namespace {

struct Step {
    int year, month, delta;
    bool operator==(const Step&) const = default;
};

std::vector<Step> StepsOf(const RateScenario& scenario) {
    std::vector<Step> steps;
    for (const RateChange& change : scenario.changes) steps.push_back({YearOf(change.from), MonthOf(change.from), change.delta});
    return steps;
}

// The Bank of Japan's table of the major banks' short-term prime rate (the mode): from
// 4.25 % (1989-01-23) to 4.875 % (1989-06), 5.75 % (1989-11), 6.25 % (1990-01) and 7.125 %
// (1990-03); from 1.375 % to 1.625 % (2006-08) and 1.875 % (2007-03); from 1.475 % to
// 1.625 % (2024-09), 1.875 % (2025-03) and 2.125 % (2026-02).
TEST(PrimeRateHistory, EachRiseMovedToTheRefinancingMonth) {
    const auto rises = PrimeRateRises();
    ASSERT_EQ(rises.size(), 3u);
    const MonthIndex refinance = MakeMonthIndex(2027, 1);
    EXPECT_EQ(StepsOf(ReplayedRise(rises[0], refinance)),
              (std::vector<Step>{{2027, 6, 625}, {2027, 11, 875}, {2028, 1, 500}, {2028, 3, 875}}));
    EXPECT_EQ(StepsOf(ReplayedRise(rises[1], refinance)), (std::vector<Step>{{2027, 1, 250}, {2027, 8, 250}}));
    EXPECT_EQ(StepsOf(ReplayedRise(rises[2], refinance)),
              (std::vector<Step>{{2027, 1, 150}, {2027, 7, 250}, {2028, 6, 250}}));
    // The same distances from any month.
    EXPECT_EQ(StepsOf(ReplayedRise(rises[0], MakeMonthIndex(2030, 10))),
              (std::vector<Step>{{2031, 3, 625}, {2031, 8, 875}, {2031, 10, 500}, {2031, 12, 875}}));
    for (const PrimeRateRise& rise : rises) EXPECT_FALSE(ReplayedRise(rise, refinance).name.empty());
}

// The README's variable offer (0.6 %, five-year rule, a 2.2 % fee and 300,000 円 of
// registration, against 25,304,369 円 at 1.5 % fixed with 279 payments left, 33,000 円 to
// repay early) without the tax credit, under the 1989–90 rise from 2027-01: it loses
// 8,314,656 円 (the worked figure), against 2,792,240 円 in its worst bundled scenario.
TEST(PrimeRateHistory, The1989RiseOnTheReadmesVariableOffer) {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current.balance = 25'304'369;
    input.current.months = 279;
    input.current.rate = 1500;
    input.costs.early = 33'000;
    Offer variable;
    variable.kind = RateKind::Variable;
    variable.rate = 600;
    variable.months = 279;
    variable.handling = Fee{true, 0, 2200};
    variable.registration = 300'000;
    input.offers = {variable};
    input.scenarios = {ReplayedRise(PrimeRateRises()[0], input.refinance)};
    EXPECT_EQ(Compare(input).offers[0].worst, -8'314'656);
}

}  // namespace
}  // namespace tavrelo
