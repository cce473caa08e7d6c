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

// One input line, without its '\n'. A line over the bound comes without its text. Blank lines
// and lines starting with "#" never reach a mode, and a UTF-8 byte-order mark at the start of
// a line is dropped (the input's, or that of each file of several joined with cat).
struct InputLine {
    std::string_view text;
    std::uint64_t number = 0;  // counting from 1, skipped lines included
    bool tooLong = false;
    bool first = false;  // the first line the mode is given
};

// How one mode answers lines.
struct LineMode {
    // Answers a run of lines in input order, appending to out and, for stderr, to diagnostics;
    // false when any was malformed. Each thread calls a copy of its own, so the copy's state
    // is the thread's.
    std::function<bool(std::span<const InputLine> lines, std::string& out, std::string& diagnostics)>
        lines;
    // Lines given to one thread at a time: fewer where the answers are long.
    std::size_t linesPerBlock = 1024;
    // What the output starts with, whatever the input.
    std::string prologue;
    // Each answer is one line (the JSON modes): a file cut back after a failed write keeps
    // every whole line.
    bool lineAnswers = false;
};

// Whether a line carries nothing to answer: blank (spaces only) or a comment starting with "#".
bool IsSkippedLine(std::string_view line);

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
