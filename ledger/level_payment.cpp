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
    bool taken = false;
    MilliPercent rate = 0;
    int perYear = 0;
    std::vector<double> f;
};

// Beyond this many payments the factor is formed afresh each time.
constexpr int kMostCached = 1200;

// The factors of the rates a thread meets (a comparison of eight offers under eight scenarios
// meets several hundred), found by rate and payments a year in an open-addressed table, in at
// most 4 MiB and 1,536 rates: past that, all are let go and formed again.
struct FactorCache {
    static constexpr std::size_t kSlots = 2048;
    std::array<Factors, kSlots> slots;
    std::size_t used = 0;  // slots holding a rate
    std::size_t held = 0;  // doubles held by all slots

    void Clear() {
        for (Factors& slot : slots) {
            std::vector<double>().swap(slot.f);
            slot.taken = false;
        }
        used = 0;
        held = 0;
    }

    Factors& Find(MilliPercent rate, int perYear) {
        const std::uint32_t key = static_cast<std::uint32_t>(rate) * 16u + static_cast<std::uint32_t>(perYear);
        const std::size_t start = (key * 2654435761u) >> 21;
        for (std::size_t k = start;; k = (k + 1) % kSlots) {
            Factors& slot = slots[k];
            if (slot.taken && slot.rate == rate && slot.perYear == perYear) return slot;
            if (!slot.taken) {
                if (used >= kSlots * 3 / 4) {
                    Clear();
                    return Claim(slots[start], rate, perYear);
                }
                return Claim(slot, rate, perYear);
            }
        }
    }

    Factors& Claim(Factors& slot, MilliPercent rate, int perYear) {
        ++used;
        slot.taken = true;
        slot.rate = rate;
        slot.perYear = perYear;
        return slot;
    }
};
constexpr std::size_t kMostHeld = std::size_t{1} << 19;

double GrowthFactor(MilliPercent rate, int perYear, double i, int payments) {
    if (payments > kMostCached) {
        double f = 1.0;
        for (int k = 0; k < payments; ++k) f *= 1.0 + i;
        return f;
    }
    thread_local FactorCache cache;
    Factors* factors = &cache.Find(rate, perYear);
    const auto needed = static_cast<std::size_t>(payments) + 1;
    if (factors->f.size() < needed) {
        if (factors->f.capacity() < needed) {
            const std::size_t capacity = (needed + 63) / 64 * 64;
            if (cache.held + capacity > kMostHeld) {
                cache.Clear();
                factors = &cache.Find(rate, perYear);
            }
            cache.held += capacity - factors->f.capacity();
            factors->f.reserve(capacity);
        }
        if (factors->f.empty()) factors->f.push_back(1.0);
        while (factors->f.size() < needed) factors->f.push_back(factors->f.back() * (1.0 + i));
    }
    return factors->f[static_cast<std::size_t>(payments)];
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
