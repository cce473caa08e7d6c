// Level-payment (annuity) arithmetic: payments, balances and terms.
// SPDX-License-Identifier: MIT

#include "annuity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "values.h"

namespace tavrelo {

namespace {

// Factors computed side by side in one loop over the periods, in bulk.
constexpr std::size_t kLanes = 32;
// Factors computed side by side when there are only a few.
constexpr std::size_t kFewLanes = 8;
// Requests handled in one pass; more are taken in further passes.
constexpr std::size_t kPassRequests = 512;
// Counts below this are ordered by counting (50 years of months is 600); longer ones by
// comparison.
constexpr int kSortedCounts = 1024;

double Growth(double rate) { return 1.0 + rate / 100; }

double GrowthFactor(double rate, std::int16_t count) {
    const double growth = Growth(rate);
    double x = 1.0;
    // A wider counter: a 16-bit one would overflow stepping past 32767.
    for (int period = 1; period <= count; ++period) x = x * growth;
    return x;
}

// Width factors at once, each multiplied by its growth for its own count of periods. The
// periods run in phases that end where a lane's count is reached; in each, a lane already
// done is multiplied by 1, which leaves every double as it is. Each lane does the very
// multiplications of the plain loop, in the same order; only independent ones run side by
// side, and the loop of a phase is multiplications alone.
template <std::size_t Width>
[[gnu::always_inline]] inline void RunLanes(const double* growth, const double* count, double* x) {
    std::array<double, Width> v;
    std::array<double, Width> by;
    std::array<int, Width> ends;  // the lanes' counts, ascending
    for (std::size_t c = 0; c < Width; ++c) {
        v[c] = 1.0;
        int end = static_cast<int>(count[c]);
        std::size_t k = c;  // a few lanes: insertion sort
        for (; k > 0 && ends[k - 1] > end; --k) ends[k] = ends[k - 1];
        ends[k] = end;
    }
    int done = 0;
    for (const int end : ends) {
        if (end <= done) continue;
        // A lane with a count past done reaches at least this end.
        for (std::size_t c = 0; c < Width; ++c) by[c] = count[c] > done ? growth[c] : 1.0;
        for (int period = done; period < end; ++period) {
            for (std::size_t c = 0; c < Width; ++c) v[c] = v[c] * by[c];
        }
        done = end;
    }
    for (std::size_t c = 0; c < Width; ++c) x[c] = v[c];
}

// The loops in vector lanes as wide as the processor has, chosen when the program starts:
// IEEE multiplication is correctly rounded whatever the width, and nothing is fused.
// Not under ThreadSanitizer: the clones' resolver runs before its runtime has started.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define TAVRELO_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define TAVRELO_VECTOR_CLONES
#endif

TAVRELO_VECTOR_CLONES void RunManyLanes(const double* growth, const double* count, double* x) {
    RunLanes<kLanes>(growth, count, x);
}

TAVRELO_VECTOR_CLONES void RunFewLanes(const double* growth, const double* count, double* x) {
    RunLanes<kFewLanes>(growth, count, x);
}

// A few requests: one set of lanes, no sorting.
void FewFactors(std::span<const GrowthRequest> requests, std::span<double> factors) {
    std::array<double, kFewLanes> growth;
    std::array<double, kFewLanes> count;
    std::array<double, kFewLanes> x;
    growth.fill(1.0);
    count.fill(0.0);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        growth[i] = Growth(requests[i].rate);
        count[i] = requests[i].count;
    }
    RunFewLanes(growth.data(), count.data(), x.data());
    std::copy_n(x.begin(), requests.size(), factors.begin());
}

// One pass over at most kPassRequests requests. They are ordered by count (counting sort),
// the same factor asked twice is computed once, and runs of kLanes factors of like counts
// share one loop, so few lanes idle once their count is reached.
void ManyFactors(std::span<const GrowthRequest> requests, std::span<double> factors) {
    const std::size_t n = requests.size();
    std::array<double, kPassRequests> growth;
    std::array<std::uint16_t, kPassRequests> order;  // requests by count, 0s and below left out
    std::array<std::uint16_t, kPassRequests> distinctOf;
    // The distinct factors by count, padded to whole runs of lanes.
    std::array<double, kPassRequests + kLanes> distinctGrowth;
    std::array<double, kPassRequests + kLanes> distinctCount;
    std::array<double, kPassRequests + kLanes> distinctFactor;

    std::size_t counted = 0;
    int longest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        growth[i] = Growth(requests[i].rate);
        const int count = requests[i].count;
        if (count <= 0) {
            factors[i] = 1.0;  // no period: the plain loop leaves it at 1
            continue;
        }
        order[counted++] = static_cast<std::uint16_t>(i);
        longest = std::max(longest, count);
    }
    auto countOf = [&requests](std::uint16_t r) { return requests[r].count; };
    if (longest < kSortedCounts) {
        std::array<std::uint16_t, kSortedCounts> start;
        const auto counts = std::span(start).first(static_cast<std::size_t>(longest) + 1);
        std::fill(counts.begin(), counts.end(), std::uint16_t{0});
        for (std::size_t k = 0; k < counted; ++k) ++start[static_cast<std::size_t>(countOf(order[k]))];
        std::uint16_t sum = 0;
        for (std::uint16_t& s : counts) sum = static_cast<std::uint16_t>(sum + std::exchange(s, sum));
        std::array<std::uint16_t, kPassRequests> unsorted;
        std::copy_n(order.begin(), counted, unsorted.begin());
        for (std::size_t k = 0; k < counted; ++k) {
            order[start[static_cast<std::size_t>(countOf(unsorted[k]))]++] = unsorted[k];
        }
    } else {
        std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(counted),
                  [&countOf](std::uint16_t a, std::uint16_t b) { return countOf(a) < countOf(b); });
    }

    std::size_t distinct = 0;
    std::size_t runStart = 0;  // the first distinct factor of the current count
    int runCount = 0;
    for (std::size_t k = 0; k < counted; ++k) {
        const std::size_t r = order[k];
        const int count = requests[r].count;
        if (count != runCount) {
            runCount = count;
            runStart = distinct;
        }
        // Look back a few distinct factors of the same count for the same growth.
        std::size_t d = distinct;
        for (std::size_t j = distinct; j > runStart && distinct - j < 8; --j) {
            if (distinctGrowth[j - 1] == growth[r]) {
                d = j - 1;
                break;
            }
        }
        if (d == distinct) {
            distinctGrowth[distinct] = growth[r];
            distinctCount[distinct] = count;
            ++distinct;
        }
        distinctOf[r] = static_cast<std::uint16_t>(d);
    }
    for (std::size_t d = distinct; d < distinct + kLanes; ++d) {
        distinctGrowth[d] = 1.0;
        distinctCount[d] = 0.0;
    }
    for (std::size_t first = 0; first < distinct;) {
        // The last few factors in fewer lanes: idle lanes cost multiplications too.
        if (distinct - first <= kFewLanes) {
            RunFewLanes(&distinctGrowth[first], &distinctCount[first], &distinctFactor[first]);
            first += kFewLanes;
        } else {
            RunManyLanes(&distinctGrowth[first], &distinctCount[first], &distinctFactor[first]);
            first += kLanes;
        }
    }
    for (std::size_t k = 0; k < counted; ++k) {
        const std::size_t r = order[k];
        factors[r] = distinctFactor[distinctOf[r]];
    }
}

}  // namespace

void GrowthFactors(std::span<const GrowthRequest> requests, std::span<double> factors) {
    while (!requests.empty()) {
        const std::size_t taken = std::min(requests.size(), kPassRequests);
        if (taken <= kFewLanes) {
            FewFactors(requests.first(taken), factors.first(taken));
        } else {
            ManyFactors(requests.first(taken), factors.first(taken));
        }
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

namespace {

// Replaces each growth factor with BalanceFromGrowth of it.
TAVRELO_VECTOR_CLONES void BalancesFromGrowth(double rate, double payment, double* x, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) x[k] = payment / rate / x[k] * 100 * (x[k] - 1);
}

}  // namespace

double CalcPayment(double rate, double amount, std::int16_t count) {
    return PaymentFromGrowth(rate, amount, GrowthFactor(rate, count));
}

double CalcBalance(double rate, double payment, std::int16_t count) {
    return BalanceFromGrowth(rate, payment, GrowthFactor(rate, count));
}

std::vector<double> CalcBalances(double rate, double payment, std::int16_t last) {
    std::vector<double> balances;
    CalcBalances(rate, payment, last, balances);
    return balances;
}

void CalcBalances(double rate, double payment, std::int16_t last, std::vector<double>& balances) {
    balances.resize(last >= 0 ? static_cast<std::size_t>(last) + 1 : 0);
    if (balances.empty()) return;
    // First the growth factors, one multiplication after another: the factor after k of them
    // is GrowthFactor(rate, k), bit for bit. Then each balance from its factor, independent
    // of the others, in vector lanes.
    const double growth = Growth(rate);
    double x = GrowthFactor(rate, 0);
    balances[0] = x;
    for (std::size_t count = 1; count < balances.size(); ++count) {
        x = x * growth;
        balances[count] = x;
    }
    BalancesFromGrowth(rate, payment, balances.data(), balances.size());
}

std::int16_t CalcPayTrm(double rate, double balance, double payment) {
    const double a = NaturalLog(payment / (payment - balance / 100 * rate));
    const double b = NaturalLog(1 + rate / 100);
    const double t = a / b;
    return RoundToInt16(-Floor(-t));
}

}  // namespace tavrelo
