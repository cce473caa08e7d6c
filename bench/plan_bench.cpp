// Speed of the refinancing plan: one plan line through the driver's per-line work (parse,
// both patterns with their schedules, JSON or CSV), no I/O.
// Run: ./build/bench/plan_bench   (build with -DCMAKE_BUILD_TYPE=Release)
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "plan_io.h"

namespace tavrelo {
namespace {

// The worked example (121 months left) and a 50-year loan refinanced in its 7th month (594).
const std::string kLines[] = {
    "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t55000\t0\t150000\t\t\t",
    "9999\t4000\t5.7\t50\t2000\t1\t2000\t8\t2.375\t2.2%\t\t300000\t\t33000\t",
};

void BM_PlanLine(benchmark::State& state) {
    const std::string& line = kLines[state.range(0)];
    const PlanMode mode{LoanWay::Contract, state.range(1) != 0};
    std::string out;
    std::int64_t rows = 0;
    for (auto _ : state) {
        out.clear();
        AppendPlanLine(out, line, 1, mode, 2002, true);
        benchmark::DoNotOptimize(out.data());
        if (mode.schedule) rows += std::count(out.begin(), out.end(), '\n') - 1;
    }
    state.SetItemsProcessed(state.iterations());
    if (mode.schedule) state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
// Arguments: the line (0 worked example, 1 fifty years), then 0 JSON or 1 CSV.
BENCHMARK(BM_PlanLine)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

}  // namespace
}  // namespace tavrelo
