#pragma once
// The inputs of one Calculate command: read from the nine box texts and the pattern index,
// written back in normalised form, and checked in a fixed order.
// SPDX-License-Identifier: MIT

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "control_names.h"

namespace tavrelo {

enum SimType : std::int16_t { ReducePayment = 0, ShortenTerm = 1 };

// The members keep the names of the boxes they are read from (txtDebt, txtKinri2, ...) on
// purpose, so the calculation reads as the form it serves; see the glossary in CONTRIBUTING.md.
struct SimInput {
    double Debt = 0;          // amount borrowed, units of 10,000 yen
    double DebtBns = 0;       // part of Debt repaid through bonus payments, units of 10,000 yen
    double Kinri = 0;         // current annual rate, percent
    std::int16_t PayTrm = 0;  // term, years
    std::int16_t LoanYYYY = 0;
    std::int16_t LoanMM = 0;
    std::int16_t KariYYYY = 0;
    std::int16_t KariMM = 0;
    double Kinri2 = 0;  // annual rate after refinancing, percent
    std::int16_t SimType = ReducePayment;

    // Month indexes, in arithmetic wide enough that no year a box can hold overflows them.
    std::int32_t LoanIdx() const { return std::int32_t{LoanYYYY} * 12 + LoanMM; }
    std::int32_t KariIdx() const { return std::int32_t{KariYYYY} * 12 + KariMM; }

    bool operator==(const SimInput&) const = default;
};

// Box texts indexed by InputField.
using InputTexts = std::array<std::string, kInputFieldCount>;

SimInput ReadSimInput(const InputTexts& texts, std::int16_t simType);

// The text each box shows after Calculate: the normalised form of its value.
InputTexts NormalisedTexts(const SimInput& input);

struct InputFailure {
    std::string message;
    InputField field;

    bool operator==(const InputFailure&) const = default;
};

// The first failing check, or none. currentYear bounds the contract year.
std::optional<InputFailure> CheckSimInput(const SimInput& input, int currentYear);

}  // namespace tavrelo
