// The comparison face's results: the sentence that answers the question, the grid, each
// offer's figures and warnings, and the chart and the schedule, each brought up to date when it
// is seen.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "comparison_wording.h"
#include "costs_model.h"
#include "document_warnings.h"
#include "line_breaks.h"
#include "qt_text.h"
#include "face_widgets.h"
#include "measured_label.h"
#include "payment_chart.h"
#include "prepayments_model.h"
#include "chart_legend.h"
#include "plan_wording.h"
#include "results_models.h"
#include "schedule_view.h"

namespace tavrelo::comparison {

QWidget* ComparisonFace::buildResults() {
    auto* group = Named(new QGroupBox(QStringLiteral("結果"), this), QStringLiteral("grpCmpResults"), QStringLiteral("結果"));
    auto* layout = new QVBoxLayout(group);
    // The grid, its columns never cut, makes the answer as wide as it is; the sentence takes
    // that width.
    sentence_ = Named(new SentenceLabel(group), QStringLiteral("lblCmpSentence"), QStringLiteral("答え"));
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sentence_->setFocusPolicy(Qt::StrongFocus);
    QFont big = sentence_->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    big.setBold(true);
    sentence_->setFont(big);
    layout->addWidget(sentence_);
    stale_ = Named(new QLabel(QStringLiteral("下の表は最後に計算できたときのもので、いまの入力の結果ではありません。"), group),
                   QStringLiteral("lblCmpStale"), QStringLiteral("下の表は最新ではありません"));
    stale_->setWordWrap(true);
    stale_->hide();
    layout->addWidget(stale_);
    grid_ = new GridModel(this);
    gridView_ = Table("tblCmpGrid", QStringLiteral("選択ごと・シナリオごとの、いまのローンのままと比べた得失（諸費用と控除を含む）"), group);
    gridView_->setModel(grid_);
    gridView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridView_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridView_->setWordWrap(false);
    FitColumnsToFigures(gridView_, 2);
    auto* caption = Named(new QLabel(QStringLiteral("いまのローンのままと比べた得失（諸費用と控除の差を含む。★ はそのシナリオで控除後の総負担が最も少ない選択）"), group),
                          QStringLiteral("lblCmpGrid"), QStringLiteral("いまのローンのままと比べた得失"));
    caption->setWordWrap(true);
    layout->addWidget(caption);
    layout->addWidget(gridView_);
    layout->addStretch(1);
    // Each choice's figures, the tax credit and the warnings: under the answer, or under the
    // inputs when the window is narrow (buildDetails() fills it).
    figures_ = Named(new QGroupBox(QStringLiteral("結果の内訳"), this), QStringLiteral("grpCmpFigures"),
                     QStringLiteral("結果の内訳"));
    resultsLayout_ = new QVBoxLayout(figures_);
    resultsLayout_->addStretch(1);
    focusChain_ << sentence_ << gridView_;
    return group;
}

QWidget* ComparisonFace::buildDetails() {
    auto* group = Named(new QGroupBox(QStringLiteral("グラフと返済予定表"), this), QStringLiteral("grpCmpDetails"),
                        QStringLiteral("グラフと返済予定表"));
    auto* layout = new QVBoxLayout(group);
    details_ = new DetailsModel(this);
    detailsView_ = Table("tblCmpDetails", QStringLiteral("選択ごとの内訳"), group);
    detailsView_->setModel(details_);
    detailsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitColumnsToFigures(detailsView_, 1);
    // Each choice's figures and the offers' warnings under the grid, on the first screen with it.
    auto* detailsCaption = Named(new QLabel(QStringLiteral("選択ごとの内訳（最も高い返済額はすべてのシナリオのうち）"), group),
                                 QStringLiteral("lblCmpDetails"), QStringLiteral("選択ごとの内訳"));
    detailsCaption->setWordWrap(true);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, detailsCaption);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, detailsView_);
    // Each choice at its worst, and the tax credit it keeps.
    costs_ = new CostsModel(this);
    costsView_ = Table("tblCmpCosts", QStringLiteral("最も悪い場合"), group);
    costsView_->setModel(costs_);
    costsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitColumnsToFigures(costsView_, 1);
    auto* costsCaption = Named(new QLabel(QStringLiteral("最も悪い場合（控除後の総負担は、借り換える月から完済までの返済額と"
                                                         "いま払う諸費用から、住宅ローン控除を差し引いた額）"),
                                          group),
                               QStringLiteral("lblCmpCosts"), QStringLiteral("最も悪い場合"));
    costsCaption->setWordWrap(true);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, costsCaption);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, costsView_);
    credits_ = new CreditModel(this);
    creditsView_ = Table("tblCmpCredit", QStringLiteral("住宅ローン控除"), group);
    creditsView_->setModel(credits_);
    creditsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitColumnsToFigures(creditsView_, 1);
    creditsCaption_ = Named(new QLabel(QStringLiteral("住宅ローン控除（借り換える月から受けられる合計）"), group),
                            QStringLiteral("lblCmpCredit"), QStringLiteral("住宅ローン控除"));
    creditsCaption_->setWordWrap(true);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, creditsCaption_);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, creditsView_);
    warnings_ = Named(new SentenceLabel(group), QStringLiteral("lblCmpWarnings"), QStringLiteral("注意"));
    warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, warnings_);

    tabs_ = Named(new QTabWidget(group), QStringLiteral("tabCmp"), QStringLiteral("グラフと返済予定表"));
    tabs_->setMinimumHeight(300);
    auto* chartPage = Named(new QWidget(tabs_), QStringLiteral("tabCmpChart"), QStringLiteral("グラフ"));
    auto* chartLayout = new QVBoxLayout(chartPage);
    auto* chartChoice = new QHBoxLayout;
    chartScenario_ = Named(new QComboBox(chartPage), QStringLiteral("cboCmpChartScenario"), QStringLiteral("グラフのシナリオ"));
    auto* chartLabel = Named(new QLabel(QStringLiteral("シナリオ:"), chartPage), QStringLiteral("lblCmpChartScenario"),
                             QStringLiteral("グラフのシナリオ"));
    chartLabel->setBuddy(chartScenario_);
    chartChoice->addWidget(chartLabel);
    chartChoice->addWidget(chartScenario_);
    chartChoice->addStretch(1);
    chartLayout->addLayout(chartChoice);
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart_ = std::make_unique<PaymentChart>(chart);
    chartView_ = Named(new QChartView(chart, chartPage), QStringLiteral("chtCmp"), QStringLiteral("グラフ：毎月の返済額"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(320, 240);
    chartView_->viewport()->installEventFilter(this);
    chartLayout->addWidget(chartView_, 1);
    // Below the chart, every entry of its legend, on as many rows as the width needs.
    chartLegend_ = Named(new ChartLegend(chartPage), QStringLiteral("lgdCmpChart"), QStringLiteral("グラフの凡例"));
    chartLayout->addWidget(chartLegend_);
    tabs_->addTab(chartPage, QStringLiteral("グラフ"));

    auto* schedulePage = Named(new QWidget(tabs_), QStringLiteral("tabCmpSchedule"), QStringLiteral("返済予定表"));
    auto* scheduleLayout = new QVBoxLayout(schedulePage);
    auto* scheduleChoice = new QHBoxLayout;
    scheduleLoan_ = Named(new QComboBox(schedulePage), QStringLiteral("cboCmpScheduleLoan"), QStringLiteral("返済予定表のローン"));
    scheduleScenario_ = Named(new QComboBox(schedulePage), QStringLiteral("cboCmpScheduleScenario"),
                              QStringLiteral("返済予定表のシナリオ"));
    auto* loanLabel = Named(new QLabel(QStringLiteral("ローン:"), schedulePage), QStringLiteral("lblCmpScheduleLoan"),
                            QStringLiteral("ローン"));
    loanLabel->setBuddy(scheduleLoan_);
    auto* scenarioLabel = Named(new QLabel(QStringLiteral("シナリオ:"), schedulePage),
                                QStringLiteral("lblCmpScheduleScenario"), QStringLiteral("シナリオ"));
    scenarioLabel->setBuddy(scheduleScenario_);
    scheduleChoice->addWidget(loanLabel);
    scheduleChoice->addWidget(scheduleLoan_);
    scheduleChoice->addWidget(scenarioLabel);
    scheduleChoice->addWidget(scheduleScenario_);
    scheduleChoice->addStretch(1);
    scheduleLayout->addLayout(scheduleChoice);
    schedule_ = new LoanScheduleModel(this);
    scheduleView_ = Named(new plan::ScheduleView(schedulePage), QStringLiteral("tblCmpSchedule"),
                          QStringLiteral("返済予定表"));
    scheduleView_->setModel(schedule_);
    scheduleView_->viewport()->installEventFilter(this);
    scheduleLayout->addWidget(scheduleView_, 1);
    tabs_->addTab(schedulePage, QStringLiteral("返済予定表"));
    layout->addWidget(tabs_, 1);
    focusChain_ << detailsView_ << costsView_ << creditsView_ << warnings_ << tabs_ << chartScenario_ << scheduleLoan_ << scheduleScenario_
                << scheduleView_;
    connect(chartScenario_, &QComboBox::currentIndexChanged, this, &ComparisonFace::showChart);
    connect(scheduleLoan_, &QComboBox::currentIndexChanged, this, &ComparisonFace::showSchedule);
    connect(scheduleScenario_, &QComboBox::currentIndexChanged, this, &ComparisonFace::showSchedule);
    return group;
}
void ComparisonFace::showStale(bool stale) {
    grid_->setStale(stale);
    details_->setStale(stale);
    costs_->setStale(stale);
    credits_->setStale(stale);
    stale_->setVisible(stale);
    // The chart's and the notes' words are the last good comparison's until it is made again.
    const QString old = stale ? QStringLiteral("（最新ではありません）") : QString();
    if (chart_) chartView_->setAccessibleDescription(old + chart_->summary());
    warnings_->setAccessibleName(old + warnings_->text());
    if (!stale) return;
    sentenceText_ = QStringLiteral("入力に誤りがあるため、答えは出していません。印のついた欄を直すと計算し直します。");
    sentence_->setText(sentenceText_);
    sentence_->setAccessibleName(QStringLiteral("答え（最新ではありません）：") + sentenceText_);
}

void ComparisonFace::showResults() {
    const ComparisonInput& input = *reading_.input;
    sentenceText_ = AnswerSentence(input, result_);
    // A figure and its unit, or a year and its month, never split across lines.
    sentence_->setText(report::WrappedForDisplay(sentenceText_));
    sentence_->setAccessibleName(QStringLiteral("答え：") + sentenceText_);
    grid_->setComparison(input, result_);
    QList<std::int64_t> cash;
    for (const OfferOutcome& offer : result_.offers) cash << offer.costs.cash;
    prepayments_->setOfferCash(cash);
    details_->setComparison(input, result_);
    costs_->setComparison(input, result_);
    credits_->setComparison(input, result_);
    // Without the tax credit there is none to show.
    creditsCaption_->setVisible(credits_->columnCount() > 0);
    creditsView_->setVisible(credits_->columnCount() > 0);
    QStringList lines;
    for (const DocumentWarning& warning : DocumentWarnings(input)) lines << ToQString(warning.message);
    lines << AllWarnings(input, result_);
    warnings_->setText(lines.isEmpty() ? QStringLiteral("注意することはありません。") : QStringLiteral("注意：\n") + lines.join(QLatin1Char('\n')));
    warnings_->setAccessibleName(warnings_->text());
    // Wider figures can leave no room for the results beside the inputs.
    if (watchedArea_) reflow(watchedArea_->width());

    const auto refill = [](QComboBox* box, const QStringList& items) {
        const int chosen = box->currentIndex();
        const QSignalBlocker blocker(box);
        QStringList now;
        for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
        if (now != items) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(std::clamp(chosen, 0, static_cast<int>(items.size()) - 1));
    };
    QStringList scenarios;
    for (int j = 0; j < static_cast<int>(input.scenarios.size()); ++j) scenarios << ScenarioTitle(input, j);
    QStringList loans{QStringLiteral("いまのローン")};
    for (int i = 0; i < static_cast<int>(input.offers.size() + input.prepayments.size()); ++i) loans << OfferTitle(input, i);
    refill(chartScenario_, scenarios);
    refill(scheduleScenario_, scenarios);
    refill(scheduleLoan_, loans);
    showChart();
    showSchedule();
}

void ComparisonFace::showChart() {
    if (!reading_.input) return;
    // The chart is brought up to date when it is seen: while it is scrolled out of view or on
    // the hidden tab, a recalculation only marks it, and its next paint updates it first.
    if (chartView_->visibleRegion().isEmpty()) {
        chartStale_ = true;
        chartView_->viewport()->update();  // paints, and so updates, only if it comes into view
        return;
    }
    updateChartNow();
}

void ComparisonFace::updateChartNow() {
    if (!reading_.input) return;
    chartStale_ = false;
    chart_->setComparison(*reading_.input, std::max(0, chartScenario_->currentIndex()));
    chartLegend_->setEntries(chart_->legend());
    chartView_->setAccessibleDescription(chart_->summary());
}

bool ComparisonFace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedArea_ && event->type() == QEvent::Resize) reflow(watchedArea_->width());
    if (event->type() == QEvent::Paint) {
        if (chartStale_ && chartView_ && watched == chartView_->viewport()) updateChartNow();
        if (scheduleStale_ && scheduleView_ && watched == scheduleView_->viewport()) updateScheduleNow();
    }
    return QWidget::eventFilter(watched, event);
}

void ComparisonFace::showSchedule() {
    if (!reading_.input) return;
    // As the chart: the schedule follows when it is seen.
    if (scheduleView_->visibleRegion().isEmpty()) {
        scheduleStale_ = true;
        scheduleView_->viewport()->update();
        return;
    }
    updateScheduleNow();
}

void ComparisonFace::updateScheduleNow() {
    if (!reading_.input) return;
    scheduleStale_ = false;
    schedule_->setLoan(*reading_.input, std::max(0, scheduleScenario_->currentIndex()),
                       std::max(0, scheduleLoan_->currentIndex()) - 1);
    scheduleView_->fitColumns();
}

}  // namespace tavrelo::comparison
