// One full recalculation of the plan window: a box changed, the plan computed, both columns
// and the schedule table brought up to date (and, second benchmark, repainted; the chart's
// tab is not shown, as when the window opens; third, with the chart's tab shown), on
// the example with a 50-year term (600 schedule rows). Reports the median and the 99th
// percentile of the runs.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

#include "input_panel.h"
#include "plan_look.h"
#include "plan_window.h"
#include "schedule_model.h"

namespace {

tavrelo::Date May2026() { return {2026, 5, 15}; }

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// Shows the schedule's tab or the chart's.
void ShowTab(tavrelo::plan::PlanWindow* window, bool chart) {
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabDetails"));
    tabs->setCurrentIndex(chart ? 1 : 0);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

void Recalculate(benchmark::State& state, tavrelo::plan::PlanWindow* window, bool repaint, bool chart) {
    ShowTab(window, chart);
    QLineEdit* rate = window->inputPanel()->box("txtKinri2");
    static int step = 0;  // kept across repetitions, one run each
    for (auto _ : state) {
        // Alternate between two new rates so every run changes every figure.
        rate->setText(step++ % 2 ? QStringLiteral("0.6") : QStringLiteral("0.65"));
        // The window recalculates once it gets to its events; here at once.
        window->recalculate();
        if (repaint) QApplication::processEvents();
        benchmark::DoNotOptimize(window->scheduleModel()->rowCount());
    }
    if (!window->resultsCurrent() || window->scheduleModel()->rowCount() < 560)
        state.SkipWithError("the recalculation gave no 50-year schedule");
}

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    tavrelo::plan::InstallPlanLook();
    tavrelo::plan::PlanWindow window(May2026, QStringLiteral("/dev/null"));
    window.show();
    window.inputPanel()->box("txtPayTrm")->setText(QStringLiteral("50"));
    window.inputPanel()->box("txtLoanYYYY")->setText(QStringLiteral("2026"));
    window.inputPanel()->box("txtLoanMM")->setText(QStringLiteral("1"));
    window.inputPanel()->box("txtKariMM")->setText(QStringLiteral("8"));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    const auto percentile = [](const std::vector<double>& v) { return Percentile(v, 0.99); };
    const struct {
        const char* name;
        bool repaint, chart;
    } variants[] = {
        {"PlanRecalculate/update", false, false},
        {"PlanRecalculate/with_repaint", true, false},
        {"PlanRecalculate/chart_shown_with_repaint", true, true},
    };
    for (const auto& variant : variants) {
        benchmark::RegisterBenchmark(variant.name, Recalculate, &window, variant.repaint, variant.chart)
            ->Unit(benchmark::kMillisecond)
            // One recalculation per repetition: the statistics are over single runs.
            ->Iterations(1)
            ->Repetitions(400)
            ->ComputeStatistics("p99", percentile)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
