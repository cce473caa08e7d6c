#pragma once
// The driver's main loop: input lines to a mode's line handler, its answers to the output, in
// input order, on one thread or several; read and write failures stop the run and are
// reported, never taken for the end of the input or for success.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavrelo {

// Exit statuses of the driver.
enum DriverStatus : int {
    kStatusSuccess = 0,    // every line was well formed
    kStatusMalformed = 1,  // at least one line was malformed (and answered with an error)
    kStatusUsage = 2,      // the command line was wrong
    kStatusIoError = 3,    // reading the input or writing the output failed
};

// How one mode answers lines. Both append to out; neither may keep the views.
struct LineMode {
    // Answers one line (given without its '\n'); false when the line was malformed.
    std::function<bool(std::string_view line, std::uint64_t number, std::string& out)> line;
    // Answers a malformed line the driver itself rejects, with the reason.
    std::function<void(std::string_view reason, std::string& out)> error;
    // Lines given to one thread at a time when there are several: fewer where answers are long.
    std::size_t linesPerBlock = 1024;
};

struct DriverIo {
    int input = 0;
    int output = 1;
    const char* program = "tavrelo-sim";  // names the program in messages on stderr
};

// The reason given for a line longer than the bound.
std::string TooLongReason(std::uint64_t number);

// Runs the mode over every input line; jobs threads compute (0: one per processor core).
// Returns the exit status.
int RunLines(const LineMode& mode, unsigned jobs, DriverIo io = {});

}  // namespace tavrelo
