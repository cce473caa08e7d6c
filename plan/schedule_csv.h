// The schedule as CSV for spreadsheet programs: UTF-8 with a byte-order mark, CRLF line ends,
// a Japanese header row per scenario, one row per month and pattern, a failure as one comment
// line. The driver's --schedule and the plan window's export write these same bytes.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "plan.h"

namespace tavrelo {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// One scenario: the header row and the rows of both patterns (reduce first), or, for a failure,
// one comment line "# <message> (<field name>)". No byte-order mark, no blank line.
void AppendScheduleCsv(std::string& out, const PlanOutcome& outcome);

// A comment line "# <text>" with its CRLF.
void AppendCsvComment(std::string& out, std::string_view text);

// What a file of scenarios holds between two of them.
inline constexpr std::string_view kCsvScenarioSeparator = "\r\n";

// A whole file of one scenario: the byte-order mark, then AppendScheduleCsv's bytes.
std::string ScheduleCsvFile(const PlanOutcome& outcome);

}  // namespace tavrelo
