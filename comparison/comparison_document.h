// The comparison as a JSON document: one object read into a ComparisonInput with every value
// checked in a fixed order (the first failure answers, with the path of its field and a
// Japanese message saying what is accepted); the input written back as a pretty-printed
// document that reads back the same; the result written as one JSON line.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo {

enum class DocumentStatus {
    Read,       // the input is filled
    Rejected,   // a JSON object, but a value failed its check: failure names the field
    Malformed,  // not one JSON object (bad syntax, encoding, nesting): failure.field is empty
};

// What was wrong with a value, for a face that words the failure for the homeowner.
enum class FailureProblem { Other, Missing, WrongType, NotInteger, TooManyDecimals, OutOfRange, BadMonth };

struct DocumentFailure {
    DocumentFailure() = default;
    DocumentFailure(std::string field, std::string message, FailureProblem problem = FailureProblem::Other,
                    std::string accepted = {}, std::string value = {})
        : field(std::move(field)), message(std::move(message)), problem(problem), accepted(std::move(accepted)),
          value(std::move(value)) {}

    std::string field;    // the value's path: "current.rate", "offers[1].handling", …
    std::string message;  // in Japanese: what is wrong and what is accepted
    // The parts of the message, as the checks found them:
    FailureProblem problem = FailureProblem::Other;
    std::string accepted;  // what the value accepts, in the document's terms ("" when not said)
    std::string value;     // a short echo of the value as written ("" when none)
};

// Nesting deeper than this is malformed: a document needs five levels.
inline constexpr int kMaxDocumentDepth = 16;
// More values than this are malformed: eight scenarios with a change every month of a 50-year
// term hold some 15,000. A thread reading a hostile line so needs a megabyte or two.
inline constexpr std::size_t kMaxDocumentValues = 20'000;

// Where a document comes from, for what a malformed one's message advises: a line of the
// driver's input ("1 行に 1 つ…", the place as a byte of the line) or a file of its own (the
// place as a line of the file).
enum class DocumentSource { Line, File };

// Reads one document (UTF-8, no byte-order mark). On Read fills input; otherwise fills
// failure and leaves input in an unspecified state. Never reads more than text.
DocumentStatus ReadComparisonDocument(std::string_view text, ComparisonInput& input,
                                      DocumentFailure& failure,
                                      DocumentSource source = DocumentSource::Line);

// The input as a pretty-printed document (two-space indent, a final '\n'): only the values
// that apply to each loan's kind, defaults written out, so that ReadComparisonDocument gives
// the same input back.
std::string WriteComparisonDocument(const ComparisonInput& input);

// The result as one JSON object without a line end:
// {"current":{"scenarios":[…],"worst_cost":…},"offers":[…],"best":[…],"robust":i,
//  "advice":{"best":[…],"robust":…}} (the advice's offers by index, staying as null;
// the offers' names come from the input), with "warnings":[…] at the end when the document
// has any (document_warnings.h).
void AppendComparisonResultJson(std::string& out, const ComparisonInput& input,
                                const ComparisonResult& result);

// {"error":message,"field":path} without a line end; {"error":message} when the field is empty
// (a malformed line).
void AppendDocumentFailureJson(std::string& out, const DocumentFailure& failure);

// A month as "YYYY-MM".
std::string MonthText(MonthIndex month);

}  // namespace tavrelo
