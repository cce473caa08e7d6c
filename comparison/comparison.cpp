// The comparison of offers under rate scenarios.
// SPDX-License-Identifier: MIT
#include "comparison.h"

namespace tavrelo {

ComparisonResult Compare(const ComparisonInput& input) {
    ComparisonResult result;
    Compare(input, result);
    return result;
}

}  // namespace tavrelo
