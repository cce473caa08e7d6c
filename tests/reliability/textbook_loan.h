#pragma once
// The refinancing figures from the textbook closed forms of a level-payment loan, in long
// double, with exp/log instead of repeated multiplication and the balance taken forward from
// the amount borrowed rather than back from the payments still due: a computation that shares
// nothing with the program's but the model.
// SPDX-License-Identifier: MIT

#include <cmath>

#include "sim_input.h"

namespace tavrelo {

// Growth over n periods at rate i (a fraction), less one: (1 + i)^n - 1.
inline long double GrowthLessOne(long double i, long double n) {
    return std::expm1(n * std::log1p(i));
}

// Level payment that repays the principal in n periods: P i / (1 - (1 + i)^-n).
inline long double LevelPayment(long double principal, long double i, long double n) {
    return principal * i / -std::expm1(-n * std::log1p(i));
}

// Balance still owed after k payments: P (1 + i)^k - A ((1 + i)^k - 1) / i.
inline long double BalanceAfter(long double principal, long double i, long double payment,
                                long double k) {
    const long double g = GrowthLessOne(i, k);
    return principal * (1 + g) - payment * g / i;
}

// Periods the payment needs to repay the balance, unrounded: -ln(1 - B i / A) / ln(1 + i).
inline long double PeriodsToRepay(long double balance, long double i, long double payment) {
    return -std::log1p(-balance * i / payment) / std::log1p(i);
}

struct TextbookFigures {
    long double monPay, bnsPay;
    int restMon, restBns;
    long double restDebtMon, restDebtBns;
    long double newMonPay, newBnsPay;
    long double newPeriods;  // months after refinancing when the current payments continue
};

inline TextbookFigures Textbook(const SimInput& in) {
    const long double monthly = static_cast<long double>(in.Kinri) / 1200;
    const long double halfYearly = static_cast<long double>(in.Kinri) / 200;
    const long double newMonthly = static_cast<long double>(in.Kinri2) / 1200;
    const long double newHalfYearly = static_cast<long double>(in.Kinri2) / 200;
    const long double bonusPart = static_cast<long double>(in.DebtBns) * 10000;
    const long double monthlyPart = static_cast<long double>(in.Debt) * 10000 - bonusPart;
    const int months = in.PayTrm * 12;
    const int halfYears = in.PayTrm * 2;

    // Paid before the refinancing month: one monthly payment for every month after the
    // contract month, one bonus payment for every complete half-year of them.
    const int paidMonths = (in.KariYYYY - in.LoanYYYY) * 12 + (in.KariMM - in.LoanMM) - 1;
    const int paidBonuses = paidMonths / 6;

    TextbookFigures f{};
    f.monPay = LevelPayment(monthlyPart, monthly, months);
    f.bnsPay = LevelPayment(bonusPart, halfYearly, halfYears);
    f.restMon = months - paidMonths;
    f.restBns = halfYears - paidBonuses;
    f.restDebtMon = BalanceAfter(monthlyPart, monthly, f.monPay, paidMonths);
    f.restDebtBns = BalanceAfter(bonusPart, halfYearly, f.bnsPay, paidBonuses);
    f.newMonPay = LevelPayment(f.restDebtMon, newMonthly, f.restMon);
    f.newBnsPay = LevelPayment(f.restDebtBns, newHalfYearly, f.restBns);
    f.newPeriods =
        PeriodsToRepay(f.restDebtMon + f.restDebtBns, newMonthly, f.monPay + f.bnsPay / 6);
    return f;
}

}  // namespace tavrelo
