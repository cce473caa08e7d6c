// Every input of the valid domain sweep stays inside the domain of the annuity formulas and
// gives finite intermediate values and a well-formed, consistent result table.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "result_checks.h"
#include "sim_input.h"
#include "sim_result.h"
#include "sweep_report.h"
#include "valid_domain.h"

namespace tavrelo {
namespace {

// ValuesProblem names the first bad intermediate value of an input, or returns an empty string.
// The sweep test reports and skips an input that CheckSimInput refuses; any other has its values
// checked and then both result tables, even after a bad value, so one input can add up to three
// problems to the shared report.
std::string ValuesProblem(const SimInput& in, const SimValues& v) {
    const double money[] = {v.MonPay,      v.BnsPay,    v.RestDebtMon,
                            v.RestDebtBns, v.NewMonPay, v.NewBnsPay};
    for (double m : money) {
        // Zero passes, because loans without a bonus part are in the sweep.
        if (!std::isfinite(m) || m < 0) return "money value " + std::to_string(m);
    }
    if (in.DebtBns > 0 && !(v.BnsPay > 0 && v.NewBnsPay > 0)) return "no bonus payment";
    if (v.RestMon < 1 || v.RestBns < 1) return "no payments left";
    if (v.NewTrm < 1) return "NewTrm " + std::to_string(v.NewTrm);

    // The argument of the first logarithm in CalcPayTrm, formed as it forms it.
    const double rate = in.Kinri2 / 12;
    const double balance = v.RestDebtMon + v.RestDebtBns;
    // The half-yearly bonus payment counts as a sixth per month.
    const double payment = v.MonPay + v.BnsPay / 6;
    // The subtracted term is one month's interest: payment 10 and interest 4 give 10 / 6, about
    // 1.67. Equal amounts divide by zero, and a smaller payment gives a negative argument.
    const double argument = payment / (payment - balance / 100 * rate);
    if (!std::isfinite(argument) || !(argument > 1)) {
        return "CalcPayTrm's logarithm argument " + std::to_string(argument);
    }
    return {};
}

TEST(ValidDomainSweep, FiniteValuesAndWellFormedTablesEverywhere) {
    std::size_t visited = 0;
    SweepReport report;
    ForEachSweepInput([&](SimInput in) {
        ++visited;
        if (const auto failure = CheckSimInput(in, kSweepYear)) {
            report(in, "outside the valid domain: " + failure->message);
            return;
        }
        const SimValues v = CalcSimValues(in);
        if (std::string problem = ValuesProblem(in, v); !problem.empty()) report(in, problem);
        for (const SimType pattern : {ReducePayment, ShortenTerm}) {
            // The lambda takes its input by value, so this changes only its own copy.
            in.SimType = pattern;
            const std::string problem = ResultTableProblem(CalcSimResult(in), pattern == 0);
            if (!problem.empty()) report(in, "pattern " + std::to_string(pattern) + ": " + problem);
        }
    });
    // Without this, a sweep that visited nothing would pass with no problems.
    EXPECT_EQ(visited, SweepSize());
    EXPECT_EQ(report.count(), 0) << "inputs with a problem";
    RecordProperty("sweep_inputs", std::to_string(visited));
    std::cout << "valid domain sweep: " << visited << " inputs, " << 2 * visited
              << " result tables\n";
}

}  // namespace
}  // namespace tavrelo
