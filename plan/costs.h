// The costs of refinancing: read from their texts, fees as yen or as a percentage of the
// balance, the stamp duty from the table for loan contracts when none is given.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "plan_texts.h"

namespace tavrelo {

// Whole yen, each at least 0.
struct PlanCosts {
    std::int64_t handling = 0;
    std::int64_t guarantee = 0;
    std::int64_t registration = 0;
    std::int64_t stamp = 0;
    std::int64_t early = 0;
    std::int64_t refund = 0;

    // The five costs less the refund; negative when the refund is the larger.
    std::int64_t Net() const { return handling + guarantee + registration + stamp + early - refund; }

    bool operator==(const PlanCosts&) const = default;
};

// The largest yen amount a cost text may give.
inline constexpr std::int64_t kMaxCostYen = 999'999'999;

// Stamp duty on a loan contract for the amount, whole yen.
std::int64_t StampDuty(double amount);

// floor(base × percent / 100) for a percentage written as plain decimal digits ("2.3", "0.75",
// ".5"), worked out exactly in decimal: 25,000,000 × 2.3 % is 575,000. base ≥ 0, at most
// 10^15; the percentage at most 100.
std::int64_t PercentOf(std::int64_t base, std::string_view percent);

// Reads the six costs against the balance at refinancing (whole yen). On success fills costs
// and returns none; otherwise the first rejected cost, in CostField order. written receives
// the normalised texts either way (a rejected text is kept as typed).
std::optional<PlanFailure> ReadCosts(const CostTexts& texts, std::int64_t balance, PlanCosts& costs,
                                     CostTexts& written);

}  // namespace tavrelo
