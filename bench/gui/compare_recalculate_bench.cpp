// One full recalculation of the comparison face: a rate changed, the boxes read into the
// document and checked, the comparison of 8 offers under 4 scenarios over 50 years (600
// months) computed, the grid, the details, the chart and the 600-row schedule brought up to
// date (and, second benchmark, repainted). Reports the median and the 99th percentile.
// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "comparison_attach.h"
#include "comparison_face.h"
#include "plan_look.h"
#include "plan_window.h"
#include "results_models.h"

namespace {

tavrelo::Date May2026() { return {2026, 5, 15}; }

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
    for (const ScenarioPreset& preset : presets) form.scenarios << preset.scenario;
    return form;
}

void Recalculate(benchmark::State& state, tavrelo::comparison::ComparisonFace* face, bool repaint) {
    QLineEdit* rate = face->box(QStringLiteral("current.rate"));
    static int step = 0;  // kept across repetitions, one run each
    for (auto _ : state) {
        // Alternate between two rates so every run changes every figure.
        rate->setText(step++ % 2 ? QStringLiteral("1.5") : QStringLiteral("1.55"));
        if (repaint) QApplication::processEvents();
        benchmark::DoNotOptimize(face->scheduleModel()->rowCount());
    }
    if (!face->resultsCurrent() || face->result().offers.size() != 8 || face->result().best.size() != 4 ||
        face->scheduleModel()->rowCount() != 600)
        state.SkipWithError("the recalculation gave no 8 × 4 comparison over 50 years");
}

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    tavrelo::plan::InstallPlanLook();
    tavrelo::plan::PlanWindow window(May2026, QStringLiteral("/dev/null"));
    tavrelo::comparison::ComparisonFace* face = tavrelo::comparison::AttachComparisonFace(window);
    window.showFace(true);
    window.resize(1366, 768);
    window.show();
    face->setForm(BigForm());
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    const auto percentile = [](const std::vector<double>& v) { return Percentile(v, 0.99); };
    for (const bool repaint : {false, true}) {
        benchmark::RegisterBenchmark(repaint ? "CompareRecalculate/with_repaint" : "CompareRecalculate/update",
                                     Recalculate, face, repaint)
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
