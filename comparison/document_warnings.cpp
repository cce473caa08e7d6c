// The warnings of a comparison document, and their JSON.
// SPDX-License-Identifier: MIT
#include "document_warnings.h"

#include <cstddef>

namespace tavrelo {

std::vector<DocumentWarning> DocumentWarnings(const ComparisonInput& input) {
    std::vector<DocumentWarning> warnings;
    for (std::size_t j = 0; j < input.scenarios.size(); ++j) {
        const std::vector<RateChange>& changes = input.scenarios[j].changes;
        for (std::size_t k = 0; k < changes.size(); ++k) {
            if (changes[k].from >= input.refinance) continue;
            warnings.push_back({"change_before_refinance",
                                "scenarios[" + std::to_string(j) + "].changes[" + std::to_string(k) + "]",
                                static_cast<int>(j), static_cast<int>(k)});
        }
    }
    return warnings;
}

std::string DocumentWarningMessage(const DocumentWarning& warning) {
    if (warning.kind == "change_before_refinance") {
        return "借り換えの月より前の月です。借り換えの月から金利が動くものとして計算します。";
    }
    return {};
}

void AppendDocumentWarningsJson(std::string& out, const ComparisonInput& input) {
    const std::vector<DocumentWarning> warnings = DocumentWarnings(input);
    if (warnings.empty()) return;
    // Kinds and paths are ASCII without quotes or backslashes: written as they are.
    out += ",\"warnings\":[";
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"kind\":\"" + warnings[i].kind + "\",\"field\":\"" + warnings[i].field + "\"}";
    }
    out += ']';
}

}  // namespace tavrelo
