// A name as it is shown in a report, a table of results or a CSV field: each control
// character (U+0000–U+001F, U+007F) as its picture (U+2400–U+241F, U+2421), so that a NUL or
// a tab typed or saved in a name is neither written as that byte nor lost.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tavrelo {

// `keep` lists the control characters left as they are ("\r\n" for a quoted CSV field).
std::string WithControlPictures(std::string_view text, std::string_view keep = {});

}  // namespace tavrelo
