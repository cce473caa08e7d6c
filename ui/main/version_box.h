// The version box.
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include "form_ops.h"

namespace tavrelo {

inline constexpr std::string_view kVersionBoxTitle = "バージョン情報";

// The seven lines of the version box, each of the first six ended by LF CR, the last by
// nothing: the title, the notice, an empty line, where to download it, the address, an empty
// line, and the advice to read the help first. Reads AppTitle.
std::string VersionText();

// Shows the version box and returns once the user has closed it.
void ShowVersion(FormOps& form);

}  // namespace tavrelo
