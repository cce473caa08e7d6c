// Growth factors from the shared, side-by-side chains against the plain loop of one
// multiplication per period, compared to the bit.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "annuity.h"

namespace tavrelo {
namespace {

constexpr int kLongestCount = 600;  // 50 years of months

double PlainGrowth(double rate, int count) {
    const double growth = 1.0 + rate / 100;
    double x = 1.0;
    for (int period = 1; period <= count; ++period) x = x * growth;
    return x;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Rates per period: annual rates from 0.01 % to 20 % over 12 and over 2, and a few that
// round to the same growth factor.
std::vector<double> Rates() {
    std::vector<double> rates;
    for (double annual : {0.01, 0.3, 0.6, 1.0, 1.001, 1.5, 2.375, 5.699, 5.7, 9.999, 10.0, 20.0}) {
        rates.push_back(annual / 12);
        rates.push_back(annual / 2);
    }
    rates.push_back(0.475);
    rates.push_back(0.47500000000000003);
    return rates;
}

class GrowthFactorsTest : public testing::TestWithParam<double> {};

TEST_P(GrowthFactorsTest, OneRequestEqualsThePlainLoopAtEveryCount) {
    const double rate = GetParam();
    for (int count = 1; count <= kLongestCount; ++count) {
        const GrowthRequest request{rate, static_cast<std::int16_t>(count)};
        double factor = 0;
        GrowthFactors({&request, 1}, {&factor, 1});
        ASSERT_EQ(Bits(factor), Bits(PlainGrowth(rate, count))) << "count " << count;
    }
}

TEST_P(GrowthFactorsTest, EveryCountReadOffOneSharedChain) {
    // All 600 counts at this rate, in a scrambled order, interleaved with the counts of a
    // second rate: many passes, each sharing chains and reading them off at many counts.
    const double rate = GetParam();
    const double other = rate * 0.75;
    std::vector<GrowthRequest> requests;
    for (int k = 0; k < kLongestCount; ++k) {
        const int count = 1 + (k * 7919) % kLongestCount;
        requests.push_back({rate, static_cast<std::int16_t>(count)});
        requests.push_back({other, static_cast<std::int16_t>(kLongestCount + 1 - count)});
    }
    std::vector<double> factors(requests.size());
    GrowthFactors(requests, factors);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ASSERT_EQ(Bits(factors[i]), Bits(PlainGrowth(requests[i].rate, requests[i].count)))
            << "rate " << requests[i].rate << ", count " << requests[i].count;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, GrowthFactorsTest, testing::ValuesIn(Rates()));

TEST(GrowthFactorsTest, MoreRatesThanChainsAndCountsBelowOne) {
    // Twenty distinct rates take more than one set of chains; counts of 0 and below give 1.
    std::vector<GrowthRequest> requests;
    for (int i = 0; i < 20; ++i) {
        const double rate = 0.05 + 0.37 * i;
        for (int count : {-32768, -1, 0, 1, 2, 599, 600, 32767}) {
            requests.push_back({rate, static_cast<std::int16_t>(count)});
        }
    }
    std::vector<double> factors(requests.size());
    GrowthFactors(requests, factors);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ASSERT_EQ(Bits(factors[i]), Bits(PlainGrowth(requests[i].rate, requests[i].count)))
            << "rate " << requests[i].rate << ", count " << requests[i].count;
    }
}

TEST(GrowthFactorsTest, RepeatedRequestsAndRatesOfOneGrowth) {
    // A batch as the driver makes it: the same loan many times over (each factor asked again
    // and again, computed once), rates whose growth factors round to the same double, and
    // every count from 1 to 600 between them, in passes of more requests than one holds.
    std::vector<GrowthRequest> requests;
    for (int k = 0; k < 3000; ++k) {
        const int count = 1 + (k * 389) % kLongestCount;
        requests.push_back({5.7 / 12, 240});
        requests.push_back({5.7 / 2, 40});
        requests.push_back({k % 2 == 0 ? 0.475 : 0.47500000000000003, static_cast<std::int16_t>(count)});
        requests.push_back({2.375 / 12, static_cast<std::int16_t>(count)});
    }
    std::vector<double> factors(requests.size());
    GrowthFactors(requests, factors);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ASSERT_EQ(Bits(factors[i]), Bits(PlainGrowth(requests[i].rate, requests[i].count)))
            << "request " << i << ": rate " << requests[i].rate << ", count " << requests[i].count;
    }
}

}  // namespace
}  // namespace tavrelo
