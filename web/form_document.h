#pragma once
// The page's boxes as the comparison's document: the form arrives as JSON shaped like the
// document, each number still the text typed into its box; each is read by the core's reader
// of typed texts and put in its place as a JSON number (a month as "YYYY-MM"), an empty
// optional box left out.
// SPDX-License-Identifier: MIT

#include <string>
#include <string_view>

#include "comparison_document.h"

namespace tavrelo::web {

// The document of the form, or false with the failing box's path and, in the homeowner's
// words, what it accepts. A form that is not JSON of that shape fails with an empty path.
bool FormDocument(std::string_view form, std::string& document, DocumentFailure& failure);

// A box's path as the core's words name it: a rate change's month and size, which the form
// holds as a pair ("scenarios[0].changes[2][1]"), by their names ("scenarios[0].changes[2].delta").
std::string DocumentFieldPath(std::string_view path);

}  // namespace tavrelo::web
