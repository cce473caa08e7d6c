#pragma once
// The driver's ordinary mode: one scenario per line, one JSON object per answer. Plain lines
// take the fast path, a few at a time with their growth chains side by side; every other line
// takes the general path.
// SPDX-License-Identifier: MIT

#include <optional>

#include "line_driver.h"
#include "values.h"

namespace tavrelo {

// fixedToday, when given, is the date the contract-year check uses instead of the clock.
LineMode ScenarioMode(std::optional<Date> fixedToday);

// The general path alone: the reference the fast path is held to.
LineMode GeneralScenarioMode(std::optional<Date> fixedToday);

}  // namespace tavrelo
