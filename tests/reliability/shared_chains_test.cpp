// The nine values over the valid domain sweep and over random loans of the plan's wider
// ranges, against the plain loops of one multiplication per period, to the bit.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plain_loops.h"
#include "sim_result.h"
#include "sweep_report.h"
#include "valid_domain.h"

namespace tavrelo {
namespace {

// The first of the nine values that differs in any bit, or nothing.
std::string Difference(const SimValues& got, const SimValues& want) {
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    const std::pair<const char*, bool> checks[] = {
        {"MonPay", same(got.MonPay, want.MonPay)},
        {"BnsPay", same(got.BnsPay, want.BnsPay)},
        {"RestMon", got.RestMon == want.RestMon},
        {"RestBns", got.RestBns == want.RestBns},
        {"RestDebtMon", same(got.RestDebtMon, want.RestDebtMon)},
        {"RestDebtBns", same(got.RestDebtBns, want.RestDebtBns)},
        {"NewMonPay", same(got.NewMonPay, want.NewMonPay)},
        {"NewBnsPay", same(got.NewBnsPay, want.NewBnsPay)},
        {"NewTrm", got.NewTrm == want.NewTrm},
    };
    for (const auto& [name, equal] : checks) {
        if (!equal) return name;
    }
    return {};
}

TEST(SharedChains, SweepEqualsThePlainLoopsToTheBit) {
    SweepReport report;
    ForEachSweepInput([&](const SimInput& in) {
        const std::string differs = Difference(CalcSimValues(in), plain::Values(in));
        if (!differs.empty()) report(in, differs);
    });
    EXPECT_EQ(report.count(), 0);
}

TEST(SharedChains, MillionRandomLoansOfWiderRangesEqualThePlainLoopsToTheBit) {
    // Rates from 0.01 % to 20 %, terms from 1 to 50 years, any refinancing month inside the
    // term: the ranges the plan accepts, where the counts run from 1 to 600. Each loan alone
    // and all of them side by side, in the vector lanes the processor has.
    std::mt19937_64 random(20020801);
    std::uniform_real_distribution<double> rate(0.01, 20);
    std::uniform_int_distribution<int> term(1, 50);
    std::uniform_real_distribution<double> debt(1, 99999);
    std::vector<SimInput> inputs(1000000);
    for (SimInput& in : inputs) {
        in.Debt = debt(random);
        in.DebtBns = in.Debt * std::uniform_real_distribution<double>(0, 0.5)(random);
        in.Kinri = rate(random);
        in.Kinri2 = in.Kinri * std::uniform_real_distribution<double>(0.01, 1)(random);
        in.PayTrm = static_cast<std::int16_t>(term(random));
        in.LoanYYYY = 2000;
        in.LoanMM = 1;
        const int offset = std::uniform_int_distribution<int>(1, in.PayTrm * 12)(random);
        in.KariYYYY = static_cast<std::int16_t>(2000 + offset / 12);
        in.KariMM = static_cast<std::int16_t>(1 + offset % 12);
    }
    std::vector<SimValues> sideBySide(inputs.size());
    CalcSimValues(inputs, sideBySide);
    SweepReport report;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const SimValues want = plain::Values(inputs[i]);
        for (const auto& [how, got] : {std::pair{"alone", CalcSimValues(inputs[i])},
                                       std::pair{"side by side", sideBySide[i]}}) {
            const std::string differs = Difference(got, want);
            if (!differs.empty()) report(inputs[i], std::string(how) + ": " + differs);
        }
    }
    EXPECT_EQ(report.count(), 0);
}

}  // namespace
}  // namespace tavrelo
