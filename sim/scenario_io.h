#pragma once
// One scenario line of the driver: ten TAB-separated fields in, one JSON line out.
// SPDX-License-Identifier: MIT

#include <string>
#include <string_view>

#include "calculate.h"

namespace tavrelo {

// The nine box texts in box order, then the pattern index "0" or "1".
struct Scenario {
    InputTexts texts;
    std::int16_t simType = 0;
};

// Splits a line into a scenario; on a malformed line returns false and says why.
bool ParseScenario(std::string_view line, Scenario& scenario, std::string& error);

// {"texts":[…],"failure":{"message":…,"field":…}} or {"texts":[…],"result":{…}}.
std::string OutcomeToJson(const CalcOutcome& outcome);

// {"error":…}
std::string ErrorToJson(std::string_view error);

}  // namespace tavrelo
