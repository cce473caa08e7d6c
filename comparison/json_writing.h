// Keys and values written with a RapidJSON writer, shared by the comparison document's writer
// and the result's: texts as UTF-8, integers, rates as the exact decimals they are.
// SPDX-License-Identifier: MIT
#pragma once

#include <rapidjson/rapidjson.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "comparison_input.h"
#include "document_texts.h"

namespace tavrelo::document {

template <typename Writer>
void String(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

template <typename Writer>
void Integer(Writer& writer, std::string_view key, std::int64_t value) {
    String(writer, key);
    writer.Int64(value);
}

// A rate written as the exact decimal number it is (1.5, 0.625, 2).
template <typename Writer>
void RateNumber(Writer& writer, MilliPercent rate) {
    const std::string text = RateText(rate);
    writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

template <typename Writer>
void Rate(Writer& writer, std::string_view key, MilliPercent rate) {
    String(writer, key);
    RateNumber(writer, rate);
}

template <typename Writer>
void Text(Writer& writer, std::string_view key, std::string_view text) {
    String(writer, key);
    String(writer, text);
}

}  // namespace tavrelo::document
