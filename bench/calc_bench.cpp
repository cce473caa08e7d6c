// Speed of the calculation and of the scenario driver's per-line work.
// Run: ./build/bench/calc_bench   (build with -DCMAKE_BUILD_TYPE=Release)
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <vector>

#include "calculate.h"
#include "scenario_fast.h"
#include "scenario_io.h"
#include "sim_result.h"

namespace tavrelo {
namespace {

SimInput FiftyYearLoan(std::int16_t simType) {
    SimInput in;
    in.Debt = 9999;
    in.DebtBns = 4000;
    in.Kinri = 5.7;
    in.PayTrm = 50;
    in.LoanYYYY = 2000;
    in.LoanMM = 1;
    in.KariYYYY = 2000;
    in.KariMM = 8;  // earliest refinancing: the longest balance loops
    in.Kinri2 = 2.375;
    in.SimType = simType;
    return in;
}

void BM_CalcSimResultFiftyYears(benchmark::State& state) {
    const SimInput in = FiftyYearLoan(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CalcSimResult(in));
}
BENCHMARK(BM_CalcSimResultFiftyYears)->Arg(ReducePayment)->Arg(ShortenTerm);

// The nine values of the 50-year loan: one calculation alone, and four side by side (the
// time per calculation).
void BM_CalcSimValuesFiftyYears(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<SimInput> inputs(n, FiftyYearLoan(ReducePayment));
    std::vector<SimValues> values(n);
    for (auto _ : state) {
        CalcSimValues(inputs, values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcSimValuesFiftyYears)->Arg(1)->Arg(4);

// 64 different loans in one call, as the driver calculates a group of lines: rates from 1 %
// to 10 %, terms of 10 to 50 years, refinanced anywhere in the term (time per calculation).
void BM_CalcSimValuesMixed(benchmark::State& state) {
    std::vector<SimInput> inputs;
    for (int i = 0; i < 64; ++i) {
        SimInput in = FiftyYearLoan(static_cast<std::int16_t>(i % 2));
        in.Kinri = 1.001 + (i * 7919 % 9000) / 1000.0;
        in.Kinri2 = 1 + (in.Kinri - 1) * (i * 104729 % 1000) / 1000.0;
        in.PayTrm = static_cast<std::int16_t>(10 + i * 31 % 41);
        const int kari = 2000 * 12 + 7 + i * 6151 % (in.PayTrm * 12 - 7);
        in.KariYYYY = static_cast<std::int16_t>(kari / 12);
        in.KariMM = static_cast<std::int16_t>(kari % 12 + 1);
        inputs.push_back(in);
    }
    std::vector<SimValues> values(inputs.size());
    for (auto _ : state) {
        CalcSimValues(inputs, values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}
BENCHMARK(BM_CalcSimValuesMixed);

// One driver line through the fast path: read in place, calculate, JSON written in place.
void BM_DriverLineFast(benchmark::State& state) {
    const std::string line = "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0";
    std::string out;
    for (auto _ : state) {
        out.clear();
        AnswerScenarioFast(line, 2002, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriverLineFast);

// One driver line through the general path: parse, calculate, write the JSON line (no I/O).
void BM_DriverLine(benchmark::State& state) {
    const std::string line = "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0";
    Scenario scenario;
    std::string error;
    for (auto _ : state) {
        ParseScenario(line, scenario, error);
        benchmark::DoNotOptimize(OutcomeToJson(Calculate(scenario.texts, scenario.simType, 2002)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriverLine);

}  // namespace
}  // namespace tavrelo
