#pragma once
// The driver's comparison modes (--compare, --compare --schedule) over the line loop: one JSON
// document per line, answered with the comparison's result as one JSON line or with every
// loan's month-by-month schedule as CSV, on any number of threads.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <string>
#include <string_view>

#include "line_driver.h"

namespace tavrelo {

struct CompareMode {
    bool schedule = false;  // --schedule: CSV instead of JSON
};

LineMode CompareLineMode(CompareMode mode);

// One line's answer appended (a result, a document's failure, or a malformed line's error);
// whether the line was well formed. first: the first line answered (no CSV separator before).
bool AppendCompareLine(std::string& out, std::string_view line, std::uint64_t lineNumber,
                       CompareMode mode, bool first);

}  // namespace tavrelo
