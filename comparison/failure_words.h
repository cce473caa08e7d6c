// A comparison document's failure in the homeowner's words: the box or cell named as the
// window and the page label it (「借り換え先 1 行目の事務手数料」), rows counted from 1, what
// to type said once, no key of the document shown. The driver keeps the checks' own messages.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "comparison_document.h"
#include "typed_texts.h"

namespace tavrelo {

// The name of the box or cell a field path points at: "current.balance" → 「残高」,
// "offers[0].handling" → 「借り換え先 1 行目の事務手数料」, "scenarios[1].changes[2].delta" →
// 「シナリオ 2 の 3 行目の変化」; "" for the document as a whole or a path no box holds.
std::string FieldInWords(std::string_view path);

// A failed check of the document, in the homeowner's words: what to type in the box or cell as
// the window and the page offer it (「2.2」 with 「％」 chosen, 「2027-04」, 「+0.25」), never a key
// of the file, a JSON type or a quoted JSON form. A part of the file no box holds is named
// 「開いたファイル」.
std::string FailureInWords(const DocumentFailure& failure);

// The name FailureInWords starts with (a change's 「…の月」 or 「…の変化」 by what failed); ""
// when no box holds the field.
std::string FailureBoxInWords(const DocumentFailure& failure);

// Whether words hold a term of the file rather than of the boxes: a key ("after_rate"), a JSON
// form ("{", "[", a quote, "p%", "YYYY-MM") or a JSON type (文字列, 配列, オブジェクト).
bool HasDocumentTerms(std::string_view words);

// A box's text that is not of its kind ("2880万" in a yen box), in the homeowner's words:
// the box named and the forms it accepts.
std::string TypedFailureInWords(std::string_view path, std::string_view typed, TextKind kind);

}  // namespace tavrelo
