// What a comparison document says that the homeowner should know before trusting its figures:
// a house that earns no tax credit, years 11–13 of a credit counted without the building's
// price, a rate change dated before the refinancing month (counted from that month). Warnings,
// never refusals: the comparison is made, and each face shows them.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "comparison_input.h"

namespace tavrelo {

struct DocumentWarning {
    std::string_view kind;  // "no_credit", "building_price", "change_before_refinance"
    std::string field;      // the document's field it is about: "tax.house", "scenarios[0].changes[2]"
    std::string message;    // in Japanese, in the homeowner's words
    int scenario = -1;      // of a rate change: its scenario and its place among its changes
    int change = -1;
};

std::vector<DocumentWarning> DocumentWarnings(const ComparisonInput& input);

}  // namespace tavrelo
