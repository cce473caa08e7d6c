// A comparison document parsed into a DOM in which every number is kept as its text. The reader
// hands each number over as text; the DOM holds, in its place, the number's index in a table of
// those texts, so that no number is ever rounded before it is checked and a string "1.5" stays
// a string.
// SPDX-License-Identifier: MIT
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrelo::document {

using Value = rapidjson::Value;

struct NumberTexts {
    std::string bytes;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset, length

    std::string_view Get(std::size_t index) const {
        return std::string_view(bytes).substr(spans[index].first, spans[index].second);
    }
};

// Parses text (UTF-8, no byte-order mark) into document, each number's text appended to
// numbers, nesting and the count of values bounded (kMaxDocumentDepth, kMaxDocumentValues).
// false when the text is not one JSON value: problem then says why, and where, in Japanese.
bool ParseDocument(std::string_view text, rapidjson::Document& document, NumberTexts& numbers,
                   std::string& problem, bool file = false);

// What a malformed document's message ends with: how to write one, on a line or in a file.
std::string_view MalformedAdvice(bool file);

}  // namespace tavrelo::document
