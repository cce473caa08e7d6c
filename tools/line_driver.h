#pragma once
// The driver's main loop: input lines to a mode, its answers to the output in input order,
// on one thread or several; read and write failures stop the run and are reported, never
// taken for the end of the input or for success.
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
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

// One input line, without its '\n'. A line over the bound comes without its text.
struct InputLine {
    std::string_view text;
    std::uint64_t number = 0;  // counting from 1
    bool tooLong = false;
};

// How one mode answers lines.
struct LineMode {
    // Answers a run of lines in input order, appending to out; false when any was malformed.
    // Each thread calls a copy of its own, so the copy's state is the thread's.
    std::function<bool(std::span<const InputLine> lines, std::string& out)> lines;
    // Lines given to one thread at a time: fewer where the answers are long.
    std::size_t linesPerBlock = 1024;
};

// Answers one line (given without its '\n'), appending to out; false when it was malformed.
using LineFunction = std::function<bool(std::string_view line, std::uint64_t number, std::string& out)>;
// Answers a line the driver itself rejects, with the reason.
using ErrorFunction = std::function<void(std::string_view reason, std::string& out)>;

// A mode that answers one line at a time.
LineMode PerLineMode(LineFunction line, ErrorFunction error);

// The reason given for a line longer than the bound.
std::string TooLongReason(std::uint64_t number);

struct DriverIo {
    int input = 0;
    int output = 1;
    const char* program = "tavrelo-sim";  // names the program in messages on stderr
};

// Threads --jobs 0 stands for: one per processor core.
unsigned AllCores();

// Runs the mode over every input line with jobs threads computing (at least one) and returns
// the exit status. Memory stays bounded: a few blocks of lines per thread at most.
int RunLines(const LineMode& mode, unsigned jobs, DriverIo io = {});

}  // namespace tavrelo
