// The ASCII digit test the tests' own readers of figures and numbers use.
// SPDX-License-Identifier: MIT
#pragma once

namespace tavrelo {

// Only '0' to '9': std::isdigit depends on the locale and takes no plain char.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tavrelo
