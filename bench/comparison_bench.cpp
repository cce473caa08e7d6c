// Speed of the comparison: documents of four offers under four rate scenarios over 35 years (and
// with four early repayments beside them),
// on one thread and on every core (each thread comparing documents of its own), no I/O.
// Run: ./build/bench/comparison_bench   (build with -DCMAKE_BUILD_TYPE=Release)
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <thread>

#include "comparison.h"

namespace tavrelo {
namespace {

Fee Percent(std::int32_t milli) { return Fee{true, 0, milli}; }

// A variable loan with a bonus part and 420 payments left, reviewed every five years; a
// variable offer, a ten-year fixed period, a fixed rate to the end with its costs borrowed and
// a variable offer recomputed at every change; no change, a rise each July for eight years, a
// step in 2032 and a fall; the credit of a house moved into in 2024.
ComparisonInput Document(bool variableCurrent) {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    CurrentLoan& current = input.current;
    current.balance = 38'000'000;
    current.bonusBalance = 6'000'000;
    current.bonusMonth = 6;
    current.months = 420;
    current.rate = 1'500;
    if (variableCurrent) {
        current.kind = RateKind::Variable;
        current.reset = MakeMonthIndex(2029, 4);
    }
    input.costs.early = 33'000;

    Offer variable;
    variable.kind = RateKind::Variable;
    variable.rate = 600;
    variable.months = 420;
    variable.handling = Percent(2200);
    variable.registration = 300'000;
    Offer tenYears = variable;
    tenYears.kind = RateKind::FixedPeriod;
    tenYears.rate = 1'200;
    tenYears.fixedYears = 10;
    tenYears.afterRate = 900;
    Offer fixed;
    fixed.rate = 1'900;
    fixed.months = 420;
    fixed.guarantee = Percent(2000);
    fixed.registration = 300'000;
    fixed.financed = BorrowedCosts::All();
    Offer recomputed = variable;
    recomputed.rule = ReviewRuleKind::Recompute;
    recomputed.addOn = 200;
    input.offers = {variable, tenYears, fixed, recomputed};

    RateScenario rising{"rise", {}};
    for (int year = 2027; year <= 2034; ++year) rising.changes.push_back({MakeMonthIndex(year, 7), 250});
    input.scenarios = {RateScenario{"none", {}}, rising, RateScenario{"step", {{MakeMonthIndex(2032, 1), 1'500}}},
                       RateScenario{"fall", {{MakeMonthIndex(2028, 1), -300}, {MakeMonthIndex(2030, 1), -300}}}};
    input.tax = TaxCredit{2024, 13, 700, 30'000'000, std::nullopt};
    return input;
}

// The largest document: eight offers under eight scenarios over 50 years, every loan
// variable or ending its fixed period, so that no two runs are alike.
ComparisonInput Largest() {
    ComparisonInput input = Document(true);
    input.current.months = 600;
    input.offers.clear();
    for (int o = 0; o < 8; ++o) {
        Offer offer;
        offer.kind = o % 2 == 0 ? RateKind::Variable : RateKind::FixedPeriod;
        offer.rule = o % 4 < 2 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute;
        offer.rate = 500 + 100 * o;
        offer.afterRate = 900;
        offer.fixedYears = 5 + o;
        offer.months = 600;
        offer.handling = Percent(2200);
        input.offers.push_back(offer);
    }
    input.scenarios.clear();
    for (int s = 0; s < 8; ++s) {
        RateScenario scenario;
        for (int year = 2027; year < 2027 + 2 * s; ++year) scenario.changes.push_back({MakeMonthIndex(year, 4), 125 * s});
        input.scenarios.push_back(scenario);
    }
    return input;
}

void BM_CompareLargest(benchmark::State& state) {
    const ComparisonInput input = Largest();
    ComparisonResult result;
    for (auto _ : state) {
        Compare(input, result);
        benchmark::DoNotOptimize(result.offers.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("documents");
}
BENCHMARK(BM_CompareLargest)->UseRealTime();

void BM_Compare(benchmark::State& state) {
    const ComparisonInput input = Document(state.range(0) != 0);
    ComparisonResult result;
    for (auto _ : state) {
        Compare(input, result);
        benchmark::DoNotOptimize(result.offers.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("documents");
}
// Argument: 1 the current loan variable (a ledger per scenario), 0 fixed (one ledger).
BENCHMARK(BM_Compare)->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_Compare)->Arg(1)->Threads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))->UseRealTime();

// The same document with four early repayments beside the offers: 1,000,000 円 shortening the
// term, the same lowering the payment, 500,000 円 a year ten times shortening, and the first
// offer's cash lowering the payment: 16 ledgers more.
void BM_CompareWithPrepayments(benchmark::State& state) {
    ComparisonInput input = Document(true);
    input.prepayments = {Prepayment{"", 1'000'000, std::nullopt, PrepaymentKind::Shorten, 0, 0, 1},
                         Prepayment{"", 1'000'000, std::nullopt, PrepaymentKind::Lower, 0, 0, 1},
                         Prepayment{"", 500'000, std::nullopt, PrepaymentKind::Shorten, 5'500, 12, 10},
                         Prepayment{"", 0, 0, PrepaymentKind::Lower, 0, 0, 1}};
    input.prepayments[3].amount = Compare(input).offers[0].costs.cash;
    ComparisonResult result;
    for (auto _ : state) {
        Compare(input, result);
        benchmark::DoNotOptimize(result.prepayments.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("documents");
}
BENCHMARK(BM_CompareWithPrepayments)->UseRealTime();

}  // namespace
}  // namespace tavrelo
