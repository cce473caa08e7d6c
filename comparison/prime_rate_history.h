// The short-term prime rate's change points in three rises (1989–90, 2006–07, 2024–26), as the
// mode of the major banks' rates the Bank of Japan tabulates (長・短期プライムレート（主要行）),
// and each rise replayed as a rate scenario from a refinancing month: the same steps at the
// same distances in months. Numeric facts only; the help names the table.
// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "comparison_input.h"

namespace tavrelo {

struct PrimeRatePoint {
    int year = 0;
    int month = 0;
    MilliPercent rate = 0;  // in force from that month
};

struct PrimeRateRise {
    std::string_view name;  // the scenario's name, e.g. "1989–90年の上昇（短プラ +2.875%）"
    // The month mapped to the refinancing month, and the rate in force then.
    int fromYear = 0;
    int fromMonth = 0;
    MilliPercent before = 0;
    std::span<const PrimeRatePoint> points;  // the changes, in order
};

// The rises, oldest first.
std::span<const PrimeRateRise> PrimeRateRises();

// The rise as a scenario: each point's step (its rate less the one before it) dated
// refinance + the point's months after the rise's first month.
RateScenario ReplayedRise(const PrimeRateRise& rise, MonthIndex refinance);

}  // namespace tavrelo
