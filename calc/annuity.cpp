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

}  // namespace

double CalcPayment(double rate, double amount, std::int16_t count) {
    const double x = GrowthFactor(rate, count);
    return amount * rate * x / 100 / (x - 1);
}

double CalcBalance(double rate, double payment, std::int16_t count) {
    const double x = GrowthFactor(rate, count);
    return payment / rate / x * 100 * (x - 1);
}

std::int16_t CalcPayTrm(double rate, double balance, double payment) {
    const double a = NaturalLog(payment / (payment - balance / 100 * rate));
    const double b = NaturalLog(1 + rate / 100);
    const double t = a / b;
    return RoundToInt16(-Floor(-t));
}

}  // namespace tavrelo
