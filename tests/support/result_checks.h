#pragma once
// What every result table must satisfy, whatever the inputs: each problem is described in
// words, and an empty text means none was found.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <string>
#include <string_view>

#include "sim_result.h"

namespace tavrelo {

// A figure as the table writes it: "0", or a non-zero digit first, a "-" before it when
// negative, and, when grouped, a "," before every group of three digits counted from the right.
std::string FigureTextProblem(std::string_view text, bool grouped);

// The value of a figure that passed FigureTextProblem.
std::int64_t FigureValue(std::string_view text);

// The fifteen texts: money rows grouped, term rows not; current and new figures not negative,
// months beyond the whole years below 12; each saving the current figure less the new one
// (the term counted in months); in the reduce-payment pattern the term unchanged, in the
// shorten-term pattern the payments unchanged.
std::string ResultTableProblem(const SimResult& result, bool reducePayment);

}  // namespace tavrelo
