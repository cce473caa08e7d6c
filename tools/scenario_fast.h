#pragma once
// The scenario line's fast path: the common well-formed line (ten fields of plain digits whose
// checks pass) read in place and answered with the JSON written straight into the caller's
// buffer, with no allocation of its own. Any other line is left to the general path, which
// gives the same answer for every line the fast path takes.
// SPDX-License-Identifier: MIT

#include <string>
#include <string_view>

namespace tavrelo {

// Appends the answer to out and returns true when the line is one the fast path takes;
// returns false, out unchanged, for any other line.
bool AnswerScenarioFast(std::string_view line, int currentYear, std::string& out);

}  // namespace tavrelo
