#pragma once
// The nine values as the calculation first built them: every growth factor by a loop of its
// own, one multiplication per period, each call waiting for the last. The reference the
// shared, side-by-side chains must equal to the bit.
// SPDX-License-Identifier: MIT

#include <cstdint>

#include "sim_result.h"
#include "values.h"

namespace tavrelo::plain {

inline double Growth(double rate, std::int16_t count) {
    const double growth = 1.0 + rate / 100;
    double x = 1.0;
    for (int period = 1; period <= count; ++period) x = x * growth;
    return x;
}

inline double Payment(double rate, double amount, std::int16_t count) {
    const double x = Growth(rate, count);
    return amount * rate * x / 100 / (x - 1);
}

inline double Balance(double rate, double payment, std::int16_t count) {
    const double x = Growth(rate, count);
    return payment / rate / x * 100 * (x - 1);
}

inline std::int16_t PayTrm(double rate, double balance, double payment) {
    const double a = NaturalLog(payment / (payment - balance / 100 * rate));
    const double b = NaturalLog(1 + rate / 100);
    return RoundToInt16(-Floor(-(a / b)));
}

inline SimValues Values(const SimInput& in) {
    SimValues v;
    const auto monthCount = static_cast<std::int16_t>(in.PayTrm * 12);
    const auto bonusCount = static_cast<std::int16_t>(in.PayTrm * 2);
    v.MonPay = Payment(in.Kinri / 12, (in.Debt - in.DebtBns) * 10000, monthCount);
    v.BnsPay = Payment(in.Kinri / 2, in.DebtBns * 10000, bonusCount);
    const std::int32_t elapsed = in.KariIdx() - in.LoanIdx() - 1;
    v.RestMon = static_cast<std::int16_t>(monthCount - elapsed);
    v.RestBns = static_cast<std::int16_t>(bonusCount - elapsed / 6);
    v.RestDebtMon = Balance(in.Kinri / 12, v.MonPay, v.RestMon);
    v.RestDebtBns = Balance(in.Kinri / 2, v.BnsPay, v.RestBns);
    v.NewMonPay = Payment(in.Kinri2 / 12, v.RestDebtMon, v.RestMon);
    v.NewBnsPay = Payment(in.Kinri2 / 2, v.RestDebtBns, v.RestBns);
    v.NewTrm = PayTrm(in.Kinri2 / 12, v.RestDebtMon + v.RestDebtBns, v.MonPay + v.BnsPay / 6);
    return v;
}

}  // namespace tavrelo::plain
