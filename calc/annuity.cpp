#include "annuity.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "values.h"

namespace tavrelo {

namespace {

// Chains run side by side: enough independent multiplications to cover the latency of one.
constexpr std::size_t kChainWidth = 8;
// Requests handled in one pass; more are taken in further passes.
constexpr std::size_t kPassRequests = 16;

double Growth(double rate) { return 1.0 + rate / 100; }

double GrowthFactor(double rate, std::int16_t count) {
    const double growth = Growth(rate);
    double x = 1.0;
    // A wider counter: a 16-bit one would overflow stepping past 32767.
    for (int period = 1; period <= count; ++period) x = x * growth;
    return x;
}

// Multiplies every chain steps times by its factor. A chain that is done is multiplied by 1,
// which leaves every double as it is.
void Advance(std::array<double, kChainWidth>& x, const std::array<double, kChainWidth>& by,
             int steps) {
    std::array<double, kChainWidth> v = x;
    for (int step = 0; step < steps; ++step) {
        for (std::size_t c = 0; c < kChainWidth; ++c) v[c] = v[c] * by[c];
    }
    x = v;
}

// One pass over at most kPassRequests requests whose rates form at most kChainWidth chains.
// Returns the number of requests it took.
std::size_t GrowthPass(std::span<const GrowthRequest> requests, std::span<double> factors) {
    std::array<double, kChainWidth> growth{};
    std::array<int, kChainWidth> last{};  // the longest count read off each chain
    std::array<std::size_t, kPassRequests> chainOf{};
    std::array<std::size_t, kPassRequests> order{};
    std::size_t chains = 0;
    std::size_t taken = 0;
    for (; taken < requests.size() && taken < kPassRequests; ++taken) {
        const double g = Growth(requests[taken].rate);
        std::size_t c = 0;
        while (c < chains && !(growth[c] == g)) ++c;
        if (c == chains) {
            if (chains == kChainWidth) break;
            growth[chains++] = g;
        }
        chainOf[taken] = c;
        last[c] = std::max(last[c], int{requests[taken].count});
        order[taken] = taken;
    }
    // Read the factors off in order of their counts; phases end at each count.
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(taken),
              [&](std::size_t a, std::size_t b) { return requests[a].count < requests[b].count; });
    std::array<double, kChainWidth> x;
    x.fill(1.0);
    int done = 0;
    for (std::size_t k = 0; k < taken; ++k) {
        const std::size_t r = order[k];
        const int target = requests[r].count;
        if (target > done) {
            std::array<double, kChainWidth> by;
            for (std::size_t c = 0; c < kChainWidth; ++c) {
                by[c] = c < chains && last[c] >= target ? growth[c] : 1.0;
            }
            Advance(x, by, target - done);
            done = target;
        }
        factors[r] = x[chainOf[r]];
    }
    return taken;
}

}  // namespace

void GrowthFactors(std::span<const GrowthRequest> requests, std::span<double> factors) {
    while (!requests.empty()) {
        const std::size_t taken = GrowthPass(requests, factors);
        requests = requests.subspan(taken);
        factors = factors.subspan(taken);
    }
}

double PaymentFromGrowth(double rate, double amount, double growth) {
    return amount * rate * growth / 100 / (growth - 1);
}

double BalanceFromGrowth(double rate, double payment, double growth) {
    return payment / rate / growth * 100 * (growth - 1);
}

double CalcPayment(double rate, double amount, std::int16_t count) {
    return PaymentFromGrowth(rate, amount, GrowthFactor(rate, count));
}

double CalcBalance(double rate, double payment, std::int16_t count) {
    return BalanceFromGrowth(rate, payment, GrowthFactor(rate, count));
}

std::int16_t CalcPayTrm(double rate, double balance, double payment) {
    const double a = NaturalLog(payment / (payment - balance / 100 * rate));
    const double b = NaturalLog(1 + rate / 100);
    const double t = a / b;
    return RoundToInt16(-Floor(-t));
}

}  // namespace tavrelo
