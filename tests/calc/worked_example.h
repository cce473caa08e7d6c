// The worked example's inputs for the tests.
// SPDX-License-Identifier: MIT

#pragma once

#include "sim_input.h"

namespace tavrelo {

// The window's defaults with a refinancing in August 2002.
inline SimInput WorkedExample(std::int16_t simType = ReducePayment) {
    SimInput in;
    in.Debt = 800;
    in.DebtBns = 400;
    in.Kinri = 5.7;
    in.PayTrm = 20;
    in.LoanYYYY = 1992;
    in.LoanMM = 8;
    in.KariYYYY = 2002;
    in.KariMM = 8;
    in.Kinri2 = 2.375;
    in.SimType = simType;
    return in;
}

inline InputTexts WorkedExampleTexts() {
    return {"800", "400", "5.7", "20", "1992", "8", "2002", "8", "2.375"};
}

}  // namespace tavrelo
