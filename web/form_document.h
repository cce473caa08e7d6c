#pragma once
// The page's boxes as the comparison's document: the form arrives as JSON shaped like the
// document, each number still the text typed into its box; each is read by the core's reader
// of typed texts and put in its place as a JSON number (a month as "YYYY-MM"), an empty
// optional box left out.
// SPDX-License-Identifier: MIT

#include <string>
#include <string_view>
#include <vector>

#include "comparison_document.h"

namespace tavrelo::web {

// The document of the form, or false with the failing box's path and, in the homeowner's
// words, what it accepts. A form that is not JSON of that shape fails with an empty path.
// `rows`, when given, gets each scenario's changes in the document by their row in the form
// (blank rows are left out of the document, as the desktop's table leaves them).
using ChangeRows = std::vector<std::vector<int>>;
bool FormDocument(std::string_view form, std::string& document, DocumentFailure& failure,
                  ChangeRows* rows = nullptr);

// A document's path of a scenario's change ("scenarios[1].changes[2]") with the change counted
// as the form shows it, blank rows included; any other path unchanged.
std::string ChangeAsShown(const std::string& field, const ChangeRows& rows);

// A box's path as the core's words name it: a rate change's month and size, which the form
// holds as a pair ("scenarios[0].changes[2][1]"), by their names ("scenarios[0].changes[2].delta").
std::string DocumentFieldPath(std::string_view path);

}  // namespace tavrelo::web
