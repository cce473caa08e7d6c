// The bounds a comparison document's values are checked against.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "comparison_input.h"

namespace tavrelo::document {

inline constexpr std::int64_t kMaxYen = 999'999'999;
// A yearly income: a borrower's may pass a loan's largest amount.
inline constexpr std::int64_t kMaxIncome = 999'999'999'999;
inline constexpr int kMaxLoans = 8;
inline constexpr int kMaxPrepayments = 4;
inline constexpr std::int64_t kMinPrepayment = 10'000;
inline constexpr int kMaxMonths = 600;
inline constexpr MilliPercent kMaxRate = 20'000;
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2200;

}  // namespace tavrelo::document
