#pragma once
// The scenario line's fast path: the common well-formed line (ten fields of plain digits whose
// checks pass) read in place and answered with the JSON written straight into the caller's
// buffer, with no allocation of its own. Any other line is left to the general path, which
// gives the same answer for every line the fast path takes.
// SPDX-License-Identifier: MIT

#include <array>
#include <string>
#include <string_view>

#include "sim_input.h"
#include "sim_result.h"

namespace tavrelo {

// A line the fast path takes: its input, checked, and its nine texts, which are their own
// normalised forms (views into the line).
struct PlainScenario {
    SimInput input;
    std::array<std::string_view, kInputFieldCount> texts;
};

// Reads a line the fast path takes: ten fields, each in its normalised form, that pass the
// checks. False for any other line.
bool ReadPlainScenario(std::string_view line, int currentYear, PlainScenario& scenario);

// Appends the answer from the scenario's nine values; false, out unchanged, where a figure
// is one the fast path does not write.
bool AppendPlainAnswer(const PlainScenario& scenario, const SimValues& values, std::string& out);

// Both steps for one line: true with the answer appended, or false with out unchanged.
bool AnswerScenarioFast(std::string_view line, int currentYear, std::string& out);

}  // namespace tavrelo
