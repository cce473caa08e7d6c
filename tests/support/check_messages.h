// The tests' own copy of the messages of the eleven input checks.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "sim_input.h"

namespace tavrelo {

// The checks in the order they run. The texts are written here again, independently of the
// program's, so that a changed message fails a test instead of passing unseen.
enum class Check {
    Debt = 1,
    DebtBns,
    Kinri,
    PayTrm,
    LoanYear,  // the only message that depends on the current year
    LoanMonth,
    KariMonth,
    HalfYear,  // refinancing within six months of the contract
    Kinri2,
    LowerRate,  // the new rate not below the current one
    PaidOff,    // refinancing after the last month of the term
};
inline constexpr std::size_t kCheckCount = 11;

// The message the check shows and the box it puts the cursor into.
InputFailure ExpectedFailure(Check check, int currentYear);

// All eleven, in the order the checks run.
std::array<InputFailure, kCheckCount> ExpectedFailures(int currentYear);

// The part of the contract-year message before the years.
inline constexpr std::string_view kLoanYearMessageStart = "計算可能なローン契約の範囲は ";

}  // namespace tavrelo
