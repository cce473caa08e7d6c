// A driver input line made of its fields, for the tests that generate lines.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tavrelo {

// The fields joined by TAB, as the driver reads them.
inline std::string TabLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += '\t';
        line += fields[i];
    }
    return line;
}

}  // namespace tavrelo
