// The short-term prime rate's change points in three rises, and their replay as scenarios.
// SPDX-License-Identifier: MIT
#include "prime_rate_history.h"

#include <array>

namespace tavrelo {
namespace {

// 1989-01-23: the rate set by the banks' funding costs begins at 4.25 %.
constexpr std::array<PrimeRatePoint, 4> k1989 = {{
    {1989, 6, 4875},
    {1989, 11, 5750},
    {1990, 1, 6250},
    {1990, 3, 7125},
}};

// From 1.375 %, after the zero-rate policy ended (2006-07-14).
constexpr std::array<PrimeRatePoint, 2> k2006 = {{
    {2006, 8, 1625},
    {2007, 3, 1875},
}};

// From 1.475 %, after the policy rate rose to 0.25 % (2024-07-31).
constexpr std::array<PrimeRatePoint, 3> k2024 = {{
    {2024, 9, 1625},
    {2025, 3, 1875},
    {2026, 2, 2125},
}};

constexpr std::array<PrimeRateRise, 3> kRises = {{
    {"1989〜90年の短プラ上昇（+2.875%）", 1989, 1, 4250, k1989},
    {"2006〜07年の短プラ上昇（+0.5%）", 2006, 8, 1375, k2006},
    {"2024〜26年の短プラ上昇（+0.65%）", 2024, 9, 1475, k2024},
}};

}  // namespace

std::span<const PrimeRateRise> PrimeRateRises() { return kRises; }

RateScenario ReplayedRise(const PrimeRateRise& rise, MonthIndex refinance) {
    RateScenario scenario;
    scenario.name = std::string(rise.name);
    const MonthIndex first = MakeMonthIndex(rise.fromYear, rise.fromMonth);
    MilliPercent previous = rise.before;
    for (const PrimeRatePoint& point : rise.points) {
        scenario.changes.push_back({refinance + (MakeMonthIndex(point.year, point.month) - first), point.rate - previous});
        previous = point.rate;
    }
    return scenario;
}

}  // namespace tavrelo
