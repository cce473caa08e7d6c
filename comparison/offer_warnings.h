#pragma once
// What a homeowner must be told about an offer beyond its figures, as UTF-8 sentences every
// face shows alike: unpaid interest, a lump left for the last payment by the 125 % cap, a term
// too short for the tax credit, costs borrowed that the credit does not count.
// SPDX-License-Identifier: MIT

#include <string>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo {

// The warnings of offer `offer`, each one sentence; none when nothing needs saying.
std::vector<std::string> OfferWarnings(const ComparisonInput& input, const ComparisonResult& result,
                                       int offer);

}  // namespace tavrelo
