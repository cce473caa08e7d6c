// The two patterns of a refinancing plan, their titles, and the main window's pattern value
// each stands for.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sim_input.h"

namespace tavrelo {

enum class PlanPattern {
    ReducePayment,  // every payment lowered, the term kept
    ShortenTerm,    // the payments kept until each part is repaid
};
inline constexpr std::array<PlanPattern, 2> kPlanPatterns = {PlanPattern::ReducePayment,
                                                             PlanPattern::ShortenTerm};

// The pattern as the main window's calculation takes it (SimInput::SimType).
constexpr std::int16_t ToSimType(PlanPattern pattern) {
    return pattern == PlanPattern::ReducePayment ? std::int16_t{ReducePayment} : std::int16_t{ShortenTerm};
}

// The pattern as the plan window, its CSV and its report name it: 「毎回の返済額を軽減」,
// 「残り返済期間を短縮」.
constexpr std::string_view PatternTitle(PlanPattern pattern) {
    return pattern == PlanPattern::ReducePayment ? "毎回の返済額を軽減" : "残り返済期間を短縮";
}

}  // namespace tavrelo
