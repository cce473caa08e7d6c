// The command line of the main window program tavrelo: its --help and --version.
// SPDX-License-Identifier: MIT
#pragma once

#include "command_line.h"

namespace tavrelo {

// Reads tavrelo's command line from argv and the process's environment; see
// ReadDesktopCommandLine. tavrelo takes no file.
DesktopCommandLine ReadMainCommandLine(int argc, const char* const* argv);

}  // namespace tavrelo
