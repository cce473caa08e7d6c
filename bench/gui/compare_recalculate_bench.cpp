// One full recalculation of the comparison face: a rate changed, the boxes read into the
// document and checked, the comparison of 8 offers under 4 scenarios over 50 years (600
// months) computed, the grid and the details brought up to date, the chart and the 600-row
// schedule when they are in view (and, second benchmark, repainted as the window opens, the chart out of view; third,
// repainted with the chart scrolled into view). Reports the median and the 99th percentile.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>

#include "comparison_attach.h"
#include "comparison_face.h"
#include "plan_look.h"
#include "plan_window.h"

namespace {

tavrelo::Date May2026() { return {2026, 5, 15}; }

// The chart's lines of each offer's gain so far.
qsizetype GainLines(const tavrelo::comparison::ComparisonFace& face) {
    const QList<QAbstractSeries*> series = face.findChild<QChartView*>(QStringLiteral("chtCmp"))->chart()->series();
    return std::count_if(series.begin(), series.end(),
                         [](const QAbstractSeries* line) { return line->objectName() == QLatin1String("serCmpGain"); });
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// Eight offers of every kind over 600 months, four scenarios with changes over the term.
tavrelo::comparison::ComparisonForm BigForm() {
    using namespace tavrelo::comparison;
    ComparisonForm form = ExampleForm();
    form.texts.insert(QStringLiteral("current.months"), QStringLiteral("600"));
    form.texts.insert(QStringLiteral("current.balance"), QStringLiteral("45,000,000"));
    form.texts.insert(QStringLiteral("current.bonus_balance"), QStringLiteral("5,000,000"));
    form.texts.insert(QStringLiteral("current.bonus_month"), QStringLiteral("6"));
    QList<OfferTexts> offers;
    for (int i = 0; i < kMaxOffers; ++i) {
        OfferTexts offer = form.offers[i % 3];
        offer.name = QStringLiteral("借り換え先%1").arg(i + 1);
        offer.months = QStringLiteral("600");
        offer.rate = QString::number(0.4 + 0.1 * i);
        if (offer.kind == tavrelo::RateKind::FixedPeriod) offer.fixedYears = QString::number(5 + i);
        offers << offer;
    }
    form.offers = offers;
    const QList<ScenarioPreset> presets = ScenarioPresets(tavrelo::MakeMonthIndex(2027, 1));
    form.scenarios.clear();
    // The first four presets: the past rises of the prime rate, added later, are not of them.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, presets.size()); ++i) form.scenarios << presets[i].scenario;
    return form;
}

void Recalculate(benchmark::State& state, tavrelo::comparison::ComparisonFace* face, bool repaint, bool chartInView) {
    if (chartInView) {
        auto* area = face->window()->findChild<QScrollArea*>(QStringLiteral("scrFace"));
        area->ensureWidgetVisible(face->findChild<QWidget*>(QStringLiteral("chtCmp")));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    auto* rate = face->findChild<QLineEdit*>(QStringLiteral("txtCmpRate"));
    static int step = 0;  // kept across repetitions, one run each
    for (auto _ : state) {
        // Alternate between two rates so every run changes every figure.
        rate->setText(step++ % 2 ? QStringLiteral("1.5") : QStringLiteral("1.55"));
        // The face recalculates once it gets to its events; here at once.
        face->recalculate();
        if (repaint) QApplication::processEvents();
        benchmark::DoNotOptimize(face->result().robust);
    }
    if (!face->resultsCurrent() || face->result().offers.size() != 8 || face->result().best.size() != 4 ||
        face->reading().input->current.months != 600)
        state.SkipWithError("the recalculation gave no 8 × 4 comparison over 50 years");
    if (chartInView && GainLines(*face) != 8)
        state.SkipWithError("the chart in view did not follow the recalculation");
}

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    tavrelo::plan::InstallPlanLook();
    tavrelo::plan::PlanWindow window(May2026, QStringLiteral("/dev/null"));
    tavrelo::comparison::AttachComparisonFace(window);
    tavrelo::comparison::ComparisonFace* face = &tavrelo::comparison::ComparisonFaceOf(window);
    window.showFace(true);
    window.resize(1366, 768);
    window.show();
    face->setForm(BigForm());
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    const auto percentile = [](const std::vector<double>& v) { return Percentile(v, 0.99); };
    const struct {
        const char* name;
        bool repaint;
        bool chartInView;
    } runs[] = {{"CompareRecalculate/update", false, false},
                {"CompareRecalculate/with_repaint", true, false},
                {"CompareRecalculate/with_repaint_chart_in_view", true, true}};
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark(run.name, Recalculate, face, run.repaint, run.chartInView)
            ->Unit(benchmark::kMillisecond)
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
