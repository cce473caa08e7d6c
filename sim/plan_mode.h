#pragma once
// The driver's plan modes (--plan, --schedule, with either way of giving the loan) over the
// line loop: every line answered as the plan's line function answers it, on any number of
// threads.
// SPDX-License-Identifier: MIT

#include <optional>

#include "line_driver.h"
#include "plan_io.h"
#include "values.h"

namespace tavrelo {

LineMode PlanLineMode(PlanMode mode, std::optional<Date> fixedToday);

}  // namespace tavrelo
