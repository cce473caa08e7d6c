// The comparison's schedules as a CSV file: the byte-order mark, then the bytes the driver's
// --compare --schedule writes for the same document.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "comparison_input.h"

namespace tavrelo::comparison {

std::string ComparisonScheduleCsv(const ComparisonInput& input);

}  // namespace tavrelo::comparison
