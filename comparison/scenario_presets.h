// The rate scenarios a homeowner can start from, dated from a refinancing month: rates that
// stay, that rise a little every year or once after five years, that fall, and the short-term
// prime rate's past rises replayed. Every face offers the same list.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "comparison_input.h"

namespace tavrelo {

// The presets from `refinance`, in the order the faces list them; each scenario named.
std::vector<RateScenario> ScenarioPresets(MonthIndex refinance);

// A rate change as its box shows it: a rise with its sign, so that it reads as a change
// ("+0.25"), a fall ("-0.1") and no change ("0") as they are.
std::string RateChangeText(MilliPercent delta);

}  // namespace tavrelo
