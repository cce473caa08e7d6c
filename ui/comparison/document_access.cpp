// The comparison's document read and written for the window, through the core's reader and
// writer.
// SPDX-License-Identifier: MIT
#include "document_access.h"

#include "comparison_document.h"

namespace tavrelo::comparison {

DocumentReading ReadDocument(std::string_view json) {
    DocumentReading reading;
    ComparisonInput input;
    DocumentFailure failure;
    if (ReadComparisonDocument(json, input, failure) == DocumentStatus::Read) {
        reading.input = std::move(input);
    } else {
        reading.message = failure.message;
        reading.field = failure.field;
    }
    return reading;
}

std::string WriteDocument(const ComparisonInput& input) { return WriteComparisonDocument(input); }

}  // namespace tavrelo::comparison
