// The level payment that repays a balance over a number of equal payments at a rate given in
// thousandths of a percent a year, floored to the yen, as a lender's schedule computes it.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tavrelo {

// A rate in thousandths of a percent a year: 1.5 % is 1500.
using MilliPercent = std::int32_t;

// A(base, rate, payments, perYear): 0 when base ≤ 0 or payments ≤ 0; floor(base / payments)
// at a zero rate; otherwise, with i = rate / (100000 × perYear) and f = (1 + i)^payments formed
// by repeated multiplication from 1.0, floor(base × i × f / (f − 1)) evaluated left to right.
std::int64_t LevelPayment(std::int64_t base, MilliPercent rate, int payments, int perYear);

}  // namespace tavrelo
