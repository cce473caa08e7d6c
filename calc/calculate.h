#pragma once
// The Calculate command without a window: texts in, normalised texts and either the first
// failing check or the result table out.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <optional>

#include "sim_input.h"
#include "sim_result.h"

namespace tavrelo {

struct CalcOutcome {
    InputTexts written;                   // what every box shows afterwards
    std::optional<InputFailure> failure;  // set when a check failed
    SimResult result;                     // meaningful only without a failure
};

CalcOutcome Calculate(const InputTexts& texts, std::int16_t simType, int currentYear);

}  // namespace tavrelo
