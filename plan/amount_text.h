// Amounts as people write them on a statement or a bill: digits grouped with ",", full-width
// digits from an input method, a trailing "円" or "%". Turned into the plain text the value
// services read; whether the text is a number at all is for the caller to decide.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tavrelo {

// The wide forms an input method types (full-width digits, "，", "．", "％", "－" and the
// minus sign U+2212) as their ASCII forms; blanks (ASCII and the
// ideographic space) removed from both ends.
std::string AsciiAmountText(std::string_view text);

// The text without its grouping separators when its whole part is grouped by three
// ("25,304,369" → "25304369"); any other text unchanged.
std::string WithoutGrouping(std::string_view text);

// Digits with at most one "." and at least one digit, nothing else.
bool IsPlainDecimal(std::string_view text, bool pointAllowed);

}  // namespace tavrelo
