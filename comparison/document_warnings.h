// What a comparison document says that the homeowner should know before trusting its figures:
// a house that earns no tax credit, years 11–13 of a credit counted without the building's
// price. Warnings, never refusals: the comparison is made, and each face shows them.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "comparison_input.h"

namespace tavrelo {

struct DocumentWarning {
    std::string_view kind;  // "no_credit", "building_price"
    std::string field;      // the document's field it is about: "tax.house"
    std::string message;    // in Japanese, in the homeowner's words
};

std::vector<DocumentWarning> DocumentWarnings(const ComparisonInput& input);

}  // namespace tavrelo
