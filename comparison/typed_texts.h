#pragma once
// What a homeowner types into a comparison's box, read as the document's value: amounts with
// "," and "円", rates with "%", changes with a sign, months as 「2027-01」「2027/1」「2027年1月」,
// the full-width forms an input method types; and what a box of each kind accepts, in Japanese.
// Every face of the comparison reads its boxes through here, then the document's checks.
// SPDX-License-Identifier: MIT

#include <optional>
#include <string>
#include <string_view>

#include "amount_text.h"
#include "comparison_input.h"

namespace tavrelo {

// The JSON number of a typed number, read by the plan's one reader (ReadTypedNumber), so a
// comparison's box accepts what a plan's box of the kind accepts; leading zeros and grouping
// dropped ("25,304,369円" → "25304369", "＋０．２５％" → "0.25", "-0.10" → "-0.10"); none
// when the text is not one of the kind, when it has a "-" and is not a Change (the document
// has no negative amount, count or rate), and for ManYen (a comparison has no box in 万円). A Month is not a number: TypedMonth reads it; nor are Discounts, which the
// comparison's face reads as its list of periods.
std::optional<std::string> TypedNumber(std::string_view typed, TextKind kind);

std::optional<MonthIndex> TypedMonth(std::string_view typed);

// The payments left as a lender's statement gives them: a count ("326", "326回") or years and
// months ("27年2か月", "27年", "2か月", "2ヶ月"), as the JSON number of months ("326");
// none otherwise (months past 11 after years, or nothing but a unit).
std::optional<std::string> TypedPaymentCount(std::string_view typed);

// "2027-01".
std::string MonthBoxText(MonthIndex month);

// What a box of the kind accepts: 「金額を数字で入力してください（例：25,304,369）。」
std::string_view TypedKindMessage(TextKind kind);

}  // namespace tavrelo
