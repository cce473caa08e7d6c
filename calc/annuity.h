#pragma once
// Level-payment (annuity) arithmetic. Rates are in percent per period; amounts in yen.
// The growth factor (1 + rate/100)^count is built by repeated multiplication and every
// expression is evaluated in the order written: the yen figures are floored afterwards and
// depend on these exact roundings.

#include <cstdint>
#include <vector>

namespace tavrelo {

// Level payment per period that repays the amount in count periods (count >= 1, rate > 0).
double CalcPayment(double rate, double amount, std::int16_t count);

// Balance repaid by count level payments: the amount still owed when that many remain.
// A count below 1 gives 0.
double CalcBalance(double rate, double payment, std::int16_t count);

// CalcBalance for every count from 0 to last in one pass: element k is exactly
// CalcBalance(rate, payment, k). For schedules that need the balance after every period.
std::vector<double> CalcBalances(double rate, double payment, std::int16_t last);

// Periods needed to repay the balance with the level payment, rounded up. Defined when
// rate > 0 and the payment exceeds one period's interest on the balance.
std::int16_t CalcPayTrm(double rate, double balance, double payment);

}  // namespace tavrelo
