// The command line of a desktop program, read before the window system starts: --help and
// --version answered at once, Qt's own options kept for Qt, a missing display named.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// What a desktop program says about itself on its command line.
struct DesktopProgram {
    std::string_view name;     // as typed: "tavrelo-plan"
    std::string_view version;  // the package version: "2.0.3"
    std::string_view usage;    // the --help text, whole
    std::size_t maxFiles = 0;  // how many file names it takes
};

// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// What the command line asks for. When `exitStatus` is set the program writes `out` to the
// standard output and `err` to the standard error and ends with that status before any
// window system starts (--help, --version, a usage error, no display); otherwise it starts
// with `qtArguments` (its own name first, then Qt's options and their values, in their order)
// given to the QApplication and `files` its own.
struct DesktopCommandLine {
    std::vector<std::string> qtArguments;
    std::vector<std::string> files;
    std::optional<int> exitStatus;
    std::string out;
    std::string err;
};

// Reads argv: "--help" or "-h" and "--version" answer; Qt's options ("-platform NAME",
// "-style=NAME", …, also written with two dashes, as Qt reads them) are Qt's; "--" ends the
// options; any other argument beginning with "-" is a usage error (status 2), as are more
// file names than the program takes. A run that would start on the X11 window system with no
// display to connect to ends with status 1 and a message saying so.
DesktopCommandLine ReadDesktopCommandLine(const DesktopProgram& program, int argc,
                                          const char* const* argv,
                                          const EnvironmentLookup& environment);

// Writes `out` and `err` of an answered command line and returns its status; a --help that
// cannot be written is a failure too (status 3, as tavrelo-sim's).
int AnswerCommandLine(const DesktopCommandLine& commandLine);

// The argc and argv a QApplication is made with, kept alive as long as it lives.
class QtArgv {
public:
    explicit QtArgv(const std::vector<std::string>& arguments);
    QtArgv(const QtArgv&) = delete;
    QtArgv& operator=(const QtArgv&) = delete;

    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
    int argc_;
};

}  // namespace tavrelo
