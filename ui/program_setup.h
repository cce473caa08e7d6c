// What the desktop program sets up before its main window exists, shared with the start-up
// timing build so that both start the same way.
// SPDX-License-Identifier: MIT
#pragma once

namespace tavrelo {

// The desktop entry's name, Qt's own texts in Japanese and the program's look. Call once,
// after the QApplication exists and before the main window is made.
void SetUpMainProgram();

}  // namespace tavrelo
