// The programs the outside benchmarks run: the shipped tavrelo and tavrelo-plan, and the
// desktop calculators a user might pick instead, where installed, each with a home of its own.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "x_watch.h"

namespace tavrelo::bench {

struct WatchedProgram {
    Program program;
    bool ours = false;
    // Keys pressed once after start, before anything is timed, and the keys timed in turn.
    std::vector<std::uint32_t> prepare;
    std::vector<std::uint32_t> timed;
    bool keysOnly = false;  // another key script of a program already listed: no start-up timing
};

// tavrelo (its version box answered at once), tavrelo-plan on the 50-year example, then
// galculator and speedcrunch when they are on the PATH. `scratch` is an empty folder for the
// programs' homes.
std::vector<WatchedProgram> StandardPrograms(const std::string& tavrelo, const std::string& plan,
                                             const std::string& scratch);

// A started program whose main window has been drawn.
struct Launched {
    pid_t pid = 0;
    long long startNs = 0;
    long long firstWindowNs = 0;  // its first window first drawn (the version box, when answered)
    long long mappedNs = 0;       // its main window mapped
    long long paintedNs = 0;      // its main window first drawn
    bool ok = false;              // false: it could not start or drew nothing in 20 seconds
};
// Starts `program` and waits for its main window's first drawing, answering the version box
// with Enter as soon as that is drawn.
Launched Launch(XWatch& watch, const WatchedProgram& program);

// X keysyms used in the key scripts.
inline constexpr std::uint32_t kKeyReturn = 0xff0d;
inline constexpr std::uint32_t kKeyBackSpace = 0xff08;
inline constexpr std::uint32_t kKeyTab = 0xff09;
inline constexpr std::uint32_t kKeyEnd = 0xff57;
inline constexpr std::uint32_t kKeyDigit3 = 0x33;
inline constexpr std::uint32_t kKeyDigit5 = 0x35;
inline constexpr std::uint32_t kKeyI = 0x69;
inline constexpr std::uint32_t kKeyJ = 0x6a;
// Added to a keysym of a script: the key pressed with Shift or with Alt.
inline constexpr std::uint32_t kWithShift = 1u << 31;
inline constexpr std::uint32_t kWithAlt = 1u << 30;
// Presses a key of a script.
void PressScriptKey(XWatch& watch, std::uint32_t key);

// The name of a key of the scripts, for the report.
const char* KeyName(std::uint32_t keysym);

}  // namespace tavrelo::bench
