// Pieces of the driver's JSON output shared by its modes: texts, arrays of texts, the result
// table's five rows.
// SPDX-License-Identifier: MIT
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string_view>

#include "control_names.h"
#include "sim_result.h"

namespace tavrelo::json {

// Texts are written as UTF-8, not escaped to \u. Every text written is either a normalised
// box text (ASCII) or one of the program's own, so none needs validating.
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

inline void String(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

template <typename Texts>
void StringArray(Writer& writer, const Texts& texts) {
    writer.StartArray();
    for (const auto& text : texts) String(writer, text);
    writer.EndArray();
}

// {"PayMon":[3 texts],…,"PayAll":[…]}
inline void ResultRows(Writer& writer, const SimResult& result) {
    writer.StartObject();
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        String(writer, kResultRowNames[row]);
        StringArray(writer, result.texts[row]);
    }
    writer.EndObject();
}

}  // namespace tavrelo::json
