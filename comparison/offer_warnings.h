#pragma once
// What a homeowner must be told about an offer beyond its figures, as UTF-8 sentences every
// face shows alike: a lender's limit crossed, unpaid interest, a lump left for the last payment by the 125 % cap, a term
// too short for the tax credit, costs borrowed that the credit does not count.
// SPDX-License-Identifier: MIT

#include <string>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo {

// Where offer `offer` crosses its lender's limits (the age at the last payment, the longest
// term, the repayment ratio), each one sentence; none within them.
std::vector<std::string> EligibilityWarnings(const ComparisonInput& input, const ComparisonResult& result,
                                             int offer);

// The warnings of offer `offer`, each one sentence, its lender's limits first; none when nothing
// needs saying.
std::vector<std::string> OfferWarnings(const ComparisonInput& input, const ComparisonResult& result,
                                       int offer);

}  // namespace tavrelo
