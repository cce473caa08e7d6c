// Checks every result table must pass.
// SPDX-License-Identifier: MIT

#include "result_checks.h"

#include <array>

#include "digits.h"

namespace tavrelo {

namespace {

// Looks for the first thing wrong in a result table and describes it in words. ResultTableProblem
// first checks the form of each cell with FigureTextProblem and turns it into a number with
// FigureValue, then compares the numbers across columns: 0 is the current loan, 1 the new one, 2
// the saving. The comparisons run only once the whole table has been read, so they can rely on
// valid numbers.
bool IsMoneyRow(std::size_t row) {
    return row != static_cast<std::size_t>(ResultRow::PayTrmYer) &&
           row != static_cast<std::size_t>(ResultRow::PayTrmMon);
}

std::string Cell(std::size_t row, std::size_t column) {
    return std::string(kResultRowNames[row]) + "[" + std::to_string(column) + "]";
}

}  // namespace

std::string FigureTextProblem(std::string_view text, bool grouped) {
    std::string_view digits = text;
    if (digits.starts_with('-')) digits.remove_prefix(1);
    if (digits.empty()) return "no digits";
    if (!IsDigit(digits.front())) return "does not start with a digit";
    if (digits.front() == '0' && digits.size() > 1) return "leading zero";
    // The sizes differ only when a minus was removed, so this refuses "-0" and lets "0" pass.
    if (digits == "0" && digits.size() != text.size()) return "negative zero";
    // Counted from the right, every fourth character is the separator when grouped.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[digits.size() - 1 - i];
        // In "1,234,567" the commas stand at 3 and 7 from the right, both leaving 3 when divided
        // by 4.
        const bool separatorPlace = grouped && i % 4 == 3;
        if (separatorPlace ? c != ',' : !IsDigit(c)) {
            return std::string("unexpected '") + c + "' at " + std::to_string(i) +
                   " from the right";
        }
    }
    if (grouped && digits.size() % 4 == 0) return "starts with a separator";
    // No yen figure comes near 10^18; more digits would not fit FigureValue either.
    if (digits.size() - (grouped ? digits.size() / 4 : 0) > 18) return "too many digits";
    return {};
}

// Skips whatever is not a digit, so "-1,234" gives -1234. It does not check for overflow and
// relies on the limit of 18 digits checked before.
std::int64_t FigureValue(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::int64_t value = 0;
    for (char c : text) {
        if (IsDigit(c)) value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string ResultTableProblem(const SimResult& result, bool reducePayment) {
    std::array<std::array<std::int64_t, kResultColumnCount>, kResultRowCount> v{};
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        for (std::size_t column = 0; column < kResultColumnCount; ++column) {
            const std::string& text = result.texts[row][column];
            const std::string problem = FigureTextProblem(text, IsMoneyRow(row));
            if (!problem.empty()) return Cell(row, column) + " \"" + text + "\": " + problem;
            v[row][column] = FigureValue(text);
            // A saving may be negative, when the new loan costs more; the loans' own figures may
            // not.
            if (column < 2 && v[row][column] < 0) return Cell(row, column) + " is negative";
        }
    }
    constexpr auto mon = static_cast<std::size_t>(ResultRow::PayMon);
    constexpr auto bns = static_cast<std::size_t>(ResultRow::PayBns);
    constexpr auto yer = static_cast<std::size_t>(ResultRow::PayTrmYer);
    constexpr auto mth = static_cast<std::size_t>(ResultRow::PayTrmMon);
    constexpr auto all = static_cast<std::size_t>(ResultRow::PayAll);

    for (std::size_t column = 0; column < kResultColumnCount; ++column) {
        const std::int64_t months = v[mth][column];
        if (months <= -12 || months >= 12) return Cell(mth, column) + " is 12 or more";
        // Zero goes with either sign: 0 years and -3 months is a valid saving, 1 year and -3
        // months is not.
        if ((months < 0 && v[yer][column] > 0) || (months > 0 && v[yer][column] < 0)) {
            return Cell(yer, column) + " and " + Cell(mth, column) + " differ in sign";
        }
    }
    for (std::size_t row : {mon, bns, all}) {
        if (v[row][2] != v[row][0] - v[row][1]) return Cell(row, 2) + " is not [0] - [1]";
    }
    // Years and months can't be subtracted row by row: 20 years less 18 years 5 months is 240 -
    // 221 = 19 months, shown as 1 year 7 months.
    auto termMonths = [&v](std::size_t column) { return v[yer][column] * 12 + v[mth][column]; };
    if (termMonths(2) != termMonths(0) - termMonths(1)) return "term saving is not [0] - [1]";

    if (reducePayment) {
        if (termMonths(1) != termMonths(0)) return "the term changed in the reduce-payment pattern";
    } else {
        if (v[mon][1] != v[mon][0] || v[bns][1] != v[bns][0]) {
            return "the payments changed in the shorten-term pattern";
        }
    }
    return {};
}

}  // namespace tavrelo
