// Speed of the comparison: one document of 4 offers x 4 scenarios x 35-year loans through the
// driver's per-line work (read and check, compare, the JSON answer), no I/O; and each step on
// its own, and the comparison of a current loan in its fixed period against discounted offers.
// Threads(N) runs N copies at once: documents/s over all of them.
// Run: ./build/bench/compare_bench   (build with -DCMAKE_BUILD_TYPE=Release)
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "compare_mode.h"
#include "comparison.h"
#include "comparison_document.h"

namespace tavrelo {
namespace {

// A variable current loan with 420 payments left and a bonus part; a variable, a ten-year
// fixed, a fixed to the end (costs borrowed) and a variable recomputed offer; no change, a
// steady rise, a jump and a rise then a fall; the tax credit.
const std::string kDocument =
    R"({"refinance":"2027-01","current":{"balance":35000000,"bonus_balance":5000000,"months":420,)"
    R"("rate":0.925,"kind":"variable","bonus_month":6,"reset":"2029-04"},"costs":{"early":33000},)"
    R"("offers":[{"name":"変動","kind":"variable","rate":0.6,"handling":"2.2%","registration":300000},)"
    R"({"name":"10年固定","kind":"fixed_period","rate":1.2,"fixed_years":10,"after_rate":0.9,"handling":"2.2%","registration":300000},)"
    R"({"name":"全期間固定","rate":1.9,"guarantee":"2%","registration":300000,"financed":true},)"
    R"({"name":"変動 再計算","kind":"variable","rate":0.55,"rule":"recompute","add_on":0.2,"handling":55000,"guarantee":"2.06%"}],)"
    R"("scenarios":[{"name":"据え置き"},)"
    R"({"name":"毎年+0.25%","changes":[["2027-07",0.25],["2028-07",0.25],["2029-07",0.25],["2030-07",0.25],)"
    R"(["2031-07",0.25],["2032-07",0.25],["2033-07",0.25],["2034-07",0.25]]},)"
    R"({"name":"2032年+1.5%","changes":[["2032-01",1.5]]},)"
    R"({"name":"上げて下げる","changes":[["2028-01",1],["2035-01",-1.5]]}],)"
    R"("tax":{"move_in":2024,"years":13,"rate":0.7,"limit":30000000}})";

void BM_CompareLine(benchmark::State& state) {
    const LineMode mode = CompareLineMode(CompareMode{});
    LineMode mine = mode;  // this thread's storage
    InputLine line;
    line.text = kDocument;
    line.number = 1;
    std::string out;
    std::string diagnostics;
    for (auto _ : state) {
        out.clear();
        mine.lines(std::span<const InputLine>(&line, 1), out, diagnostics);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompareLine)->Threads(1)->Threads(static_cast<int>(std::thread::hardware_concurrency()))->UseRealTime();

void BM_ReadDocument(benchmark::State& state) {
    ComparisonInput input;
    DocumentFailure failure;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadComparisonDocument(kDocument, input, failure));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadDocument);

void BM_Compare(benchmark::State& state) {
    ComparisonInput input;
    DocumentFailure failure;
    ReadComparisonDocument(kDocument, input, failure);
    ComparisonResult result;
    for (auto _ : state) {
        Compare(input, result);
        benchmark::DoNotOptimize(result.robust);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compare);

// The same offers and scenarios from a current loan inside its fixed period, each offer with a
// discounted first period or two, and the borrower for the lender's limits: what those add.
const std::string kPeriodsDocument = [] {
    std::string text = kDocument;
    const auto replace = [&text](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace(R"("kind":"variable","bonus_month":6,"reset":"2029-04")",
            R"("kind":"fixed_period","bonus_month":6,"fixed_until":"2029-12","after_rate":1.6)");
    for (const std::string name : {"\"変動\",", "\"10年固定\",", "\"全期間固定\",", "\"変動 再計算\","}) {
        replace(name, name + R"("discounts":[{"months":36,"less":0.25},{"months":24,"less":0.1}],)");
    }
    replace(R"("tax":)", R"("borrower":{"birth":"1985-04","income":7000000},"tax":)");
    return text;
}();

void BM_ComparePeriods(benchmark::State& state) {
    ComparisonInput input;
    DocumentFailure failure;
    if (ReadComparisonDocument(kPeriodsDocument, input, failure) != DocumentStatus::Read) {
        state.SkipWithError(failure.message.c_str());
        return;
    }
    ComparisonResult result;
    for (auto _ : state) {
        Compare(input, result);
        benchmark::DoNotOptimize(result.robust);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComparePeriods);

void BM_WriteResult(benchmark::State& state) {
    ComparisonInput input;
    DocumentFailure failure;
    ReadComparisonDocument(kDocument, input, failure);
    const ComparisonResult result = Compare(input);
    std::string out;
    for (auto _ : state) {
        out.clear();
        AppendComparisonResultJson(out, input, result);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteResult);

}  // namespace
}  // namespace tavrelo
