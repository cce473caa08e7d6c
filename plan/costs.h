// The costs of refinancing: read from their texts, fees as yen or as a percentage of the
// balance (by the rules' percentage fees), the stamp duty from the table for loan contracts
// when none is given.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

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

// Reads the six costs against the balance at refinancing (whole yen). On success fills costs
// and returns none; otherwise the first rejected cost, in CostField order. written receives
// the normalised texts either way (a rejected text is kept as typed).
std::optional<PlanFailure> ReadCosts(const CostTexts& texts, std::int64_t balance, PlanCosts& costs,
                                     CostTexts& written);

}  // namespace tavrelo
