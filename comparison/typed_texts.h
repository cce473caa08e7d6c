#pragma once
// What a homeowner types into a comparison's box, read as the document's value: amounts with
// "," and "円", rates with "%", changes with a sign, months as 「2027-01」「2027/1」「2027年1月」,
// the full-width forms an input method types; and what a box of each kind accepts, in Japanese.
// Every face of the comparison reads its boxes through here, then the document's checks.
// SPDX-License-Identifier: MIT

#include <optional>
#include <string>
#include <string_view>

#include "comparison_input.h"

namespace tavrelo {

enum class TypedKind {
    Yen,      // whole yen: "25,304,369", "25304369円", full-width digits
    Count,    // a whole number: payments, years, a month of the year
    Percent,  // a rate in %: "1.5", "1.5%"
    Change,   // a rate change in %: "+0.25", "-0.1"
    Month,    // "2027-01", "2027/1", "2027年1月"
};

// The JSON number of a typed number, leading zeros and grouping dropped ("25,304,369円" →
// "25304369", "＋０．２５％" → "0.25", "-0.10" → "-0.10"); none when the text is not one of
// the kind. A Month is not a number: TypedMonth reads it.
std::optional<std::string> TypedNumber(std::string_view typed, TypedKind kind);

std::optional<MonthIndex> TypedMonth(std::string_view typed);

// "2027-01".
std::string MonthBoxText(MonthIndex month);

// What a box of the kind accepts: 「金額を数字で入力してください（例：25,304,369）。」
std::string_view TypedKindMessage(TypedKind kind);

}  // namespace tavrelo
