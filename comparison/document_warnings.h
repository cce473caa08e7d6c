// What a comparison document holds that is read, but not as it is written: each such value a
// warning with its kind and the path of its field, written with the result and shown by the
// window beside the value.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "comparison_input.h"

namespace tavrelo {

struct DocumentWarning {
    std::string kind;   // "change_before_refinance": a rate change dated before the refinancing
                        // month, counted from the refinancing month
    std::string field;  // "scenarios[0].changes[2]"
    int scenario = -1;  // of a change: its scenario and its place among the scenario's changes
    int change = -1;
};

std::vector<DocumentWarning> DocumentWarnings(const ComparisonInput& input);

// What the warning tells the homeowner, in Japanese.
std::string DocumentWarningMessage(const DocumentWarning& warning);

// ,"warnings":[{"kind":…,"field":…},…] for the end of the result's object; nothing without one.
void AppendDocumentWarningsJson(std::string& out, const ComparisonInput& input);

}  // namespace tavrelo
