// The fixed "today" the tests and benchmarks run the program with.
// SPDX-License-Identifier: MIT
#pragma once

#include "values.h"

namespace tavrelo {

// The month the worked example is refinanced in; the checks read only its year.
inline Date August2002() { return {2002, 8, 15}; }

}  // namespace tavrelo
