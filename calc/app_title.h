// The program title shown in the window caption and the message boxes.
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tavrelo {

// The program title: the window caption and the title of every message box but the
// version box. Written once by SetAppTitle at start-up, only read afterwards.
extern std::string AppTitle;

void SetAppTitle();

}  // namespace tavrelo
