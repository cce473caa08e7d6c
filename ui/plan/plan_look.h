// The plan window program's look: the desktop's own style and palette, the main window's fonts.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tavrelo::plan {

// Once per process, before the first window: the program icon and the Japanese font the main
// window chooses, in the desktop's style and palette at the desktop's font size.
void InstallPlanLook();

// The family of the main window's form font (the installed Japanese gothic font).
QString JapaneseFontFamily();

}  // namespace tavrelo::plan
