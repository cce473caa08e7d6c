// The rate scenarios a homeowner can start from, dated from a refinancing month: rates that
// stay, that rise a little every year or once after five years, that fall, and the short-term
// prime rate's past rises replayed. Every face offers the same list.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "comparison_input.h"

namespace tavrelo {

// The presets from `refinance`, in the order the faces list them; each scenario named.
std::vector<RateScenario> ScenarioPresets(MonthIndex refinance);

}  // namespace tavrelo
