// The comparison's document read and written for the window, through the core's reader and
// writer.
// SPDX-License-Identifier: MIT
#include "document_access.h"

#include "comparison_document.h"
#include "failure_words.h"

namespace tavrelo::comparison {

namespace {

DocumentReading Read(std::string_view json, DocumentSource source, const ShownField& shown = {}) {
    DocumentReading reading;
    ComparisonInput input;
    DocumentFailure failure;
    if (ReadComparisonDocument(json, input, failure, source) == DocumentStatus::Read) {
        reading.input = std::move(input);
    } else {
        if (shown) failure.field = shown(failure.field);
        reading.message = FailureInWords(failure);
        reading.field = failure.field;
    }
    return reading;
}

}  // namespace

DocumentReading ReadDocument(std::string_view json, const ShownField& shown) {
    return Read(json, DocumentSource::Line, shown);
}

DocumentReading ReadDocumentFile(std::string_view json) { return Read(json, DocumentSource::File); }

std::string WriteDocument(const ComparisonInput& input) { return WriteComparisonDocument(input); }

}  // namespace tavrelo::comparison
