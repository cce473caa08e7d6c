// Speed of the calculation and of the scenario driver's per-line work.
// Run: ./build/bench/calc_bench   (build with -DCMAKE_BUILD_TYPE=Release)

#include <benchmark/benchmark.h>

#include "calculate.h"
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

// One driver line: parse, calculate, write the JSON line (no I/O).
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
