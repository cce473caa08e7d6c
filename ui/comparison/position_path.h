// What refinancing to an offer has gained after each month under a scenario, for the chart's
// cumulative line: the comparison's position month by month (cash paid, payments saved,
// credits gained, what is still owed), rebuilt from the core's ledgers and costs because the
// core gives only its last value. Pure C++.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo::comparison {

// The position after each month t = 0 … max(N, months) − 1 into `positions`. Returns false
// (and leaves `positions` empty) when the last position is not the core's advantage for this
// offer and scenario: the chart then shows no line rather than a wrong one.
bool PositionPath(const ComparisonInput& input, const ComparisonResult& result, int scenario, int offer,
                  std::vector<std::int64_t>& positions);

}  // namespace tavrelo::comparison
