// The plan window program's look: the desktop's own style and palette, the main window's fonts.
// SPDX-License-Identifier: MIT
#pragma once

#include "font_configuration.h"

namespace tavrelo::plan {

// What tavrelo-plan sets up before its window exists, shared with the start-up timing build so
// that both start the same way: the desktop entry's name, Qt's own texts in Japanese and the
// look. Call once, after the QApplication exists, with the reader of the font configuration
// made before the QApplication: it waits for that reader first.
void SetUpPlanProgram(FontConfigurationReader& fontConfiguration);

// Once per process, before the first window: the program icon and the Japanese font the main
// window chooses, in the desktop's style and palette at the desktop's font size.
void InstallPlanLook();

}  // namespace tavrelo::plan
