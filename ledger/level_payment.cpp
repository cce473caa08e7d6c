// The level payment of a balance over equal payments.
// SPDX-License-Identifier: MIT
#include "level_payment.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace tavrelo {
namespace {

// The growth factors (1 + i)^k of one rate, k = 0 … the most payments asked for so far, each
// formed from the one before by one multiplication, exactly as the formula forms it: a
// schedule reviewed many times at the same rates multiplies them out once.
struct Factors {
    MilliPercent rate = -1;
    int perYear = 0;
    std::vector<double> f;
};

// Beyond this many payments the factor is formed afresh each time.
constexpr int kMostCached = 1200;

double GrowthFactor(MilliPercent rate, int perYear, double i, int payments) {
    if (payments > kMostCached) {
        double f = 1.0;
        for (int k = 0; k < payments; ++k) f *= 1.0 + i;
        return f;
    }
    thread_local std::array<Factors, 256> cache;
    const std::uint32_t key = static_cast<std::uint32_t>(rate) * 16u + static_cast<std::uint32_t>(perYear);
    const std::uint32_t slot = (key * 2654435761u) >> 24;
    Factors& factors = cache[slot];
    if (factors.rate != rate || factors.perYear != perYear) {
        factors.rate = rate;
        factors.perYear = perYear;
        factors.f.assign(1, 1.0);
    }
    while (static_cast<int>(factors.f.size()) <= payments) factors.f.push_back(factors.f.back() * (1.0 + i));
    return factors.f[static_cast<std::size_t>(payments)];
}

}  // namespace

std::int64_t LevelPayment(std::int64_t base, MilliPercent rate, int payments, int perYear) {
    if (base <= 0 || payments <= 0) return 0;
    if (rate == 0) return base / payments;
    const double i = static_cast<double>(rate) / (100000.0 * perYear);
    const double f = GrowthFactor(rate, perYear, i, payments);
    // So high a rate that f overflows: the payment is the interest alone, its limit.
    if (f > std::numeric_limits<double>::max()) return static_cast<std::int64_t>(std::floor(static_cast<double>(base) * i));
    const double payment = static_cast<double>(base) * i * f / (f - 1.0);
    return static_cast<std::int64_t>(std::floor(payment));
}

}  // namespace tavrelo
