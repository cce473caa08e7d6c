// Keys and values written with a RapidJSON writer, shared by the comparison document's writer,
// the comparison face's and the result's: texts as UTF-8, integers, rates as the exact decimals they are.
// SPDX-License-Identifier: MIT
#pragma once

#include <rapidjson/rapidjson.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "comparison_input.h"
#include "document_texts.h"
#include "document_words.h"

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

// An offer's borrowed costs: all or none as true or false, which readers of older documents
// know; else the list of the costs' words.
template <typename Writer>
void Borrowed(Writer& writer, std::string_view key, BorrowedCosts borrowed) {
    String(writer, key);
    if (borrowed.IsAll() || !borrowed.Any()) {
        writer.Bool(borrowed.Any());
        return;
    }
    writer.StartArray();
    for (const std::string_view word : BorrowedWords(borrowed)) String(writer, word);
    writer.EndArray();
}

}  // namespace tavrelo::document
