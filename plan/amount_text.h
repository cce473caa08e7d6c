// Numbers as people type them into a box or write them on a statement or a bill: digits
// grouped with ",", full-width digits from an input method, a trailing "円", "万円" or "%";
// read whole into the plain text the value services read, or refused.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

// How a box's text is read: the one list of kinds for every box of the plan and the comparison.
enum class TextKind {
    Count,    // a whole number: years, months, the term, payments
    Percent,  // a rate in %: a decimal with "." as its point, a trailing "%" allowed
    Change,   // a change of a rate in %: "+0.25", "-0.1"
    ManYen,   // an amount in 10,000 yen: a decimal, digits grouped by "," allowed, "万円" allowed
    Yen,      // whole yen: digits grouped by "," allowed, a trailing "円" allowed
    Month,    // a calendar month: "2027-01", "2027/1", "2027年1月" (read by the comparison's face)
    Discounts,  // discounted periods: "0.25%×60か月、0.1%×60か月" (read by the comparison's face)
};

// The number a box's text holds, whole, in the form the value services read: ASCII digits, a
// leading "-" kept and a "+" dropped, no grouping, no unit, a lone point completed ("5." is
// "5", ".5" is "0.5"). None when the text is empty or not wholly a number of the kind (a
// Month or Discounts is never one). Whether the number is in range is for the caller's checks.
// The one reader of typed numbers: the plan's boxes and costs, and the comparison's boxes,
// cells and web page (through the comparison's TypedNumber) all read their texts here.
std::optional<std::string> ReadTypedNumber(std::string_view typed, TextKind kind);

// The digits of the text's fraction, trailing zeros not counted ("1.2500" has 2).
std::size_t FractionDigits(std::string_view plain);

// The wide forms an input method types (full-width digits, "，", "．", "％", "＋", "－" and the
// minus sign U+2212) as their ASCII forms; blanks (ASCII and the
// ideographic space) removed from both ends.
std::string AsciiAmountText(std::string_view text);

// The text without its grouping separators when its whole part is grouped by three
// ("25,304,369" → "25304369"); any other text unchanged.
std::string WithoutGrouping(std::string_view text);

// Digits with at most one "." and at least one digit, nothing else.
bool IsPlainDecimal(std::string_view text, bool pointAllowed);

}  // namespace tavrelo
