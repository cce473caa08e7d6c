// The texts of a comparison document's figures and of what its checks accept: a rate as the
// decimal it is, the ranges a message names, an echo of what was written. (Yen grouped by
// thousands are Grouped, in platform/values.h; a month as "YYYY-MM", MonthText, is declared in
// comparison_document.h.)
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "comparison_input.h"
#include "values.h"

namespace tavrelo::document {

// A rate in thousandths of a percent as its exact decimal: 1500 as "1.5", 2000 as "2".
std::string RateText(MilliPercent rate);

// A phrase to go between Japanese words: spaced off where it begins or ends in ASCII.
std::string Spaced(std::string_view phrase);

std::string YenRange(std::int64_t low, std::int64_t high);

std::string RateRange(MilliPercent low, MilliPercent high);

std::string CountRange(int low, int high, std::string_view unit);

inline constexpr std::string_view kMonthAccepted = "年月の文字列 \"YYYY-MM\"";

// Whether UTF-8 text holds the bytes of a surrogate code point (ED A0–BF …), which the parser
// gives for a lone \uD800–\uDFFF escape and which is no character.
bool HasSurrogate(std::string_view text);

// A short, printable echo of what was written, or "" when it would not be one.
std::string Echo(std::string_view text);

}  // namespace tavrelo::document
