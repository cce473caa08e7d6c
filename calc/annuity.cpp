#include "annuity.h"

#include "values.h"

namespace tavrelo {

namespace {

double GrowthFactor(double rate, std::int16_t count) {
    const double growth = 1.0 + rate / 100;
    double x = 1.0;
    // A wider counter: a 16-bit one would overflow stepping past 32767.
    for (int period = 1; period <= count; ++period) x = x * growth;
    return x;
}

// The balance repaid by the level payments that grow to the factor x.
double BalanceForFactor(double rate, double payment, double x) {
    return payment / rate / x * 100 * (x - 1);
}

}  // namespace

double CalcPayment(double rate, double amount, std::int16_t count) {
    const double x = GrowthFactor(rate, count);
    return amount * rate * x / 100 / (x - 1);
}

double CalcBalance(double rate, double payment, std::int16_t count) {
    return BalanceForFactor(rate, payment, GrowthFactor(rate, count));
}

std::vector<double> CalcBalances(double rate, double payment, std::int16_t last) {
    // The factor after k multiplications is GrowthFactor(rate, k), bit for bit.
    std::vector<double> balances;
    balances.reserve(last >= 0 ? static_cast<std::size_t>(last) + 1 : 0);
    double x = GrowthFactor(rate, 0);
    const double growth = 1.0 + rate / 100;
    for (int count = 0; count <= last; ++count) {
        if (count > 0) x = x * growth;
        balances.push_back(BalanceForFactor(rate, payment, x));
    }
    return balances;
}

std::int16_t CalcPayTrm(double rate, double balance, double payment) {
    const double a = NaturalLog(payment / (payment - balance / 100 * rate));
    const double b = NaturalLog(1 + rate / 100);
    const double t = a / b;
    return RoundToInt16(-Floor(-t));
}

}  // namespace tavrelo
