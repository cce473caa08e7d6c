// Level-payment (annuity) arithmetic: payments, balances and terms.
// SPDX-License-Identifier: MIT

#include "annuity.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "values.h"

namespace tavrelo {

namespace {

// Chains run side by side, at most: enough independent multiplications to keep the
// multipliers busy while each waits for its last.
constexpr std::size_t kMaxChains = 16;
// Requests handled in one pass; more are taken in further passes.
constexpr std::size_t kPassRequests = 32;

double Growth(double rate) { return 1.0 + rate / 100; }

double GrowthFactor(double rate, std::int16_t count) {
    const double growth = Growth(rate);
    double x = 1.0;
    // A wider counter: a 16-bit one would overflow stepping past 32767.
    for (int period = 1; period <= count; ++period) x = x * growth;
    return x;
}

using Chains = std::array<double, kMaxChains>;

// Multiplies the first Width chains steps times, each by its factor. A chain that is done is
// multiplied by 1, which leaves every double as it is.
template <std::size_t Width>
void Advance(Chains& x, const Chains& by, int steps) {
    std::array<double, Width> v;
    std::array<double, Width> m;
    for (std::size_t c = 0; c < Width; ++c) {
        v[c] = x[c];
        m[c] = by[c];
    }
    for (int step = 0; step < steps; ++step) {
        for (std::size_t c = 0; c < Width; ++c) v[c] = v[c] * m[c];
    }
    for (std::size_t c = 0; c < Width; ++c) x[c] = v[c];
}

// The widest loop in vector lanes as wide as the processor has, chosen when the program
// starts: each lane does the very multiplication the scalar loop does (IEEE multiplication
// is correctly rounded, whatever the width), and nothing is fused or reordered.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void AdvanceSixteen(Chains& x, const Chains& by, int steps) {
    Advance<16>(x, by, steps);
}

// As few chains side by side as there are: a narrower loop when one calculation runs alone.
void AdvanceChains(std::size_t chains, Chains& x, const Chains& by, int steps) {
    if (chains <= 4) {
        Advance<4>(x, by, steps);
    } else if (chains <= 8) {
        Advance<8>(x, by, steps);
    } else {
        AdvanceSixteen(x, by, steps);
    }
}

// One pass over at most kPassRequests requests whose rates form at most kMaxChains chains.
// Returns the number of requests it took.
std::size_t GrowthPass(std::span<const GrowthRequest> requests, std::span<double> factors) {
    Chains growth{};
    std::array<int, kMaxChains> last{};  // the longest count read off each chain
    std::array<std::size_t, kPassRequests> chainOf{};
    std::array<std::size_t, kPassRequests> order{};
    std::size_t chains = 0;
    std::size_t taken = 0;
    for (; taken < requests.size() && taken < kPassRequests; ++taken) {
        const double g = Growth(requests[taken].rate);
        std::size_t c = 0;
        while (c < chains && !(growth[c] == g)) ++c;
        if (c == chains) {
            if (chains == kMaxChains) break;
            growth[chains++] = g;
        }
        chainOf[taken] = c;
        last[c] = std::max(last[c], int{requests[taken].count});
        order[taken] = taken;
    }
    // Read the factors off in order of their counts; phases end at each count.
    for (std::size_t k = 1; k < taken; ++k) {  // a few entries: insertion sort
        const std::size_t r = order[k];
        std::size_t j = k;
        for (; j > 0 && requests[order[j - 1]].count > requests[r].count; --j) order[j] = order[j - 1];
        order[j] = r;
    }
    Chains x;
    x.fill(1.0);
    int done = 0;
    for (std::size_t k = 0; k < taken; ++k) {
        const std::size_t r = order[k];
        const int target = requests[r].count;
        if (target > done) {
            Chains by;
            for (std::size_t c = 0; c < kMaxChains; ++c) {
                by[c] = c < chains && last[c] >= target ? growth[c] : 1.0;
            }
            AdvanceChains(chains, x, by, target - done);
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

std::vector<double> CalcBalances(double rate, double payment, std::int16_t last) {
    // The factor after k multiplications is GrowthFactor(rate, k), bit for bit.
    std::vector<double> balances;
    balances.reserve(last >= 0 ? static_cast<std::size_t>(last) + 1 : 0);
    double x = GrowthFactor(rate, 0);
    const double growth = Growth(rate);
    for (int count = 0; count <= last; ++count) {
        if (count > 0) x = x * growth;
        balances.push_back(BalanceFromGrowth(rate, payment, x));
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
