// What the desktop program sets up before its main window exists, shared with the start-up
// timing build so that both start the same way.
// SPDX-License-Identifier: MIT
#pragma once

#include "font_configuration.h"

namespace tavrelo {

// The desktop entry's name, Qt's own texts in Japanese and the program's look. Call once,
// after the QApplication exists and before the main window is made, with the reader of the
// font configuration made before the QApplication: it waits for that reader first.
void SetUpMainProgram(FontConfigurationReader& fontConfiguration);

}  // namespace tavrelo
