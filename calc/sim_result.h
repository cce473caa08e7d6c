#pragma once
// The refinancing simulation: current payments, balances at the refinancing month, the
// figures after refinancing in the chosen pattern, and the fifteen texts of the result table.
// SPDX-License-Identifier: MIT

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "control_names.h"
#include "sim_input.h"

namespace tavrelo {

// The nine values of one calculation, unrounded.
struct SimValues {
    double MonPay = 0;         // current monthly payment, yen
    double BnsPay = 0;         // current bonus payment (one per half-year), yen
    std::int16_t RestMon = 0;  // monthly payments from the refinancing month to the last
    std::int16_t RestBns = 0;  // bonus payments left
    double RestDebtMon = 0;    // balance of the monthly part at refinancing, yen
    double RestDebtBns = 0;    // balance of the bonus part at refinancing, yen
    double NewMonPay = 0;      // monthly payment after refinancing (reduce-payment pattern)
    double NewBnsPay = 0;      // bonus payment after refinancing (reduce-payment pattern)
    std::int16_t NewTrm = 0;   // months needed when the current payments continue
};

// The result table: texts by row and column (0 current, 1 after refinancing, 2 saving).
struct SimResult {
    std::array<std::array<std::string, kResultColumnCount>, kResultRowCount> texts;

    const std::string& Text(ResultRow row, std::size_t column) const {
        return texts[static_cast<std::size_t>(row)][column];
    }
    std::string& Text(ResultRow row, std::size_t column) {
        return texts[static_cast<std::size_t>(row)][column];
    }
};

// One cell of the result table before it becomes text: a whole number and the display pattern
// it is written with, or, with no pattern, the literal text "0".
struct ResultCell {
    double value = 0;
    std::string_view pattern;
};
using ResultCells = std::array<std::array<ResultCell, kResultColumnCount>, kResultRowCount>;

// Both take an input that passed CheckSimInput.
SimValues CalcSimValues(const SimInput& input);
SimResult CalcSimResult(const SimInput& input);

// The nine values of several calculations, each exactly as the one above gives it: the growth
// chains of a few calculations run side by side. values has one entry per input.
void CalcSimValues(std::span<const SimInput> inputs, std::span<SimValues> values);

// The figures after refinancing (NewMonPay, NewBnsPay, NewTrm) from the current payments, the
// remaining counts and the balances already in values, at the new annual rate kinri2. A part
// with no payments left pays nothing after refinancing either.
SimValues CalcRefinancedValues(SimValues values, double kinri2);

// The fifteen cells of the result table from the nine values, in the pattern simType.
ResultCells CalcResultCells(const SimValues& values, std::int16_t simType);

// The fifteen texts of the result table from the nine values, in the pattern simType.
SimResult FormatSimResult(const SimValues& values, std::int16_t simType);

// The fifteen texts of the given cells, each written with its display pattern.
SimResult FormatResultCells(const ResultCells& cells);

}  // namespace tavrelo
