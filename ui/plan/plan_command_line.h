// The command line of the plan window program tavrelo-plan: its --help, --version and file.
// SPDX-License-Identifier: MIT
#pragma once

#include "command_line.h"

namespace tavrelo::plan {

// Reads tavrelo-plan's command line from argv and the process's environment; see
// ReadDesktopCommandLine. tavrelo-plan takes one file, a comparison to open at start.
DesktopCommandLine ReadPlanCommandLine(int argc, const char* const* argv);

}  // namespace tavrelo::plan
