// Splitting a driver input line into its TAB-separated fields.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tavrelo {

// Fills fields with the line's first N fields (a trailing CR dropped) and returns how many
// fields the line has.
template <std::size_t N>
std::size_t SplitTabFields(std::string_view line, std::array<std::string_view, N>& fields) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (count < N) fields[count] = line.substr(0, tab);
        ++count;
        if (tab == std::string_view::npos) return count;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace tavrelo
