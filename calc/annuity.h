#pragma once
// Level-payment (annuity) arithmetic. Rates are in percent per period; amounts in yen.
// The growth factor (1 + rate/100)^count is built by repeated multiplication and every
// expression is evaluated in the order written: the yen figures are floored afterwards and
// depend on these exact roundings.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <span>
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
// The same into balances, whose storage is reused.
void CalcBalances(double rate, double payment, std::int16_t last, std::vector<double>& balances);

// Periods needed to repay the balance with the level payment, rounded up. Defined when
// rate > 0 and the payment exceeds one period's interest on the balance.
std::int16_t CalcPayTrm(double rate, double balance, double payment);

// One growth factor a calculation needs: (1 + rate/100)^count.
struct GrowthRequest {
    double rate = 0;
    std::int16_t count = 0;
};

// The growth factors of all the requests, each the very value CalcPayment and CalcBalance
// build, one rounded multiplication per period. The factor after k periods depends only on
// the rate and k, so requests with the same rate share one chain of multiplications and read
// their factors off it at their counts; the chains, independent of each other, run side by
// side instead of each waiting for the last. factors has one entry per request.
void GrowthFactors(std::span<const GrowthRequest> requests, std::span<double> factors);

// CalcPayment and CalcBalance from a growth factor already built for rate and count.
double PaymentFromGrowth(double rate, double amount, double growth);
double BalanceFromGrowth(double rate, double payment, double growth);

}  // namespace tavrelo
