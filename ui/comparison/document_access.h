// The comparison's document (one JSON object) as the window reads and writes it: through the
// comparison core's reader, whose checks and Japanese messages name the failing field by its
// path ("current.rate", "offers[1].handling", "scenarios[0].changes[2]"), and its writer.
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "comparison_input.h"

namespace tavrelo::comparison {

struct DocumentReading {
    std::optional<ComparisonInput> input;  // when every check passed
    std::string message;                   // otherwise: in the homeowner's words (FailureInWords)
    std::string field;                     // and the path of the failing field ("" for the whole)
};

// `shown` gives a failing field's path as the window numbers its rows, when the document was
// written with rows left out (the blank rows of a scenario's changes); the message names that.
using ShownField = std::function<std::string(const std::string& field)>;
DocumentReading ReadDocument(std::string_view json, const ShownField& shown = {});
// The same, for a document that is a file of its own: a malformed one's message speaks of the
// file and its lines rather than of the driver's lines.
DocumentReading ReadDocumentFile(std::string_view json);

// The document of `input`, pretty-printed; ReadDocument gives `input` back.
std::string WriteDocument(const ComparisonInput& input);

}  // namespace tavrelo::comparison
