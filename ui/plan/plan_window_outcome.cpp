// The plan window's recalculation and its outcome shown: the results, the schedule of the
// chosen pattern, the chart while its tab shows, the exports enabled while no check fails.
// SPDX-License-Identifier: MIT
#include "plan_window.h"

#include <utility>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "deferred_work.h"
#include "input_panel.h"
#include "plan_calculation.h"
#include "plan_chart.h"
#include "plan_fields.h"
#include "plan_window_parts.h"
#include "qt_text.h"
#include "results_panel.h"
#include "schedule_model.h"
#include "schedule_view.h"

namespace tavrelo::plan {

YearMonth PlanWindow::currentMonth() const {
    const Date today = today_();
    return {YearOf(today), MonthOf(today)};
}

PlanInputs PlanWindow::exampleInputs() const {
    const Date today = today_();
    PlanInputs inputs = ExampleInputs({YearOf(today), MonthOf(today)});
    const PlanOutcome contract = Recalculate(inputs, {YearOf(today), MonthOf(today)});
    if (!contract.failure) SetStatementFromPlan(inputs, contract.plan);
    return inputs;
}

void PlanWindow::recalculate() {
    if (recalculation_->isPending())
        recalculation_->settle();
    else
        calculate();
}

void PlanWindow::calculate() {
    PlanOutcome next = Recalculate(inputs_->inputs(), currentMonth());
    // The hidden chart has not drawn the last good plan yet: it keeps it for when it shows.
    if (next.failure && !outcome_.failure && chartOutOfDate_) unshownPlan_ = std::move(outcome_.plan);
    outcome_ = std::move(next);
    showOutcome();
    // What the start-up had to say comes after the first results, which set the status bar.
    if (!startNotice_.isEmpty()) statusBar()->showMessage(std::exchange(startNotice_, QString()));
}

bool PlanWindow::recalculationPending() const { return recalculation_ && recalculation_->isPending(); }

bool PlanWindow::resultsCurrent() const { return !outcome_.failure && !recalculationPending(); }

void PlanWindow::showOutcome() {
    if (outcome_.failure) {
        inputs_->showFailure(BoxKey(inputs_->inputs().way, outcome_.failure->field),
                             QString::fromStdString(outcome_.failure->message));
        results_->setOutOfDate(true);
        scheduleView_->setEnabled(false);
        if (chartView_) {
            chartView_->setEnabled(false);
            chart_->setStale(true);
            chartView_->setAccessibleDescription(chart_->description());
        }
        setExportsEnabled(false);
        statusBar()->showMessage(QString::fromStdString(outcome_.failure->message));
        emit resultsShown();
        return;
    }
    inputs_->clearFailure();
    inputs_->setNotice(ToQString(kRefund), RefundNotice(outcome_.plan.costs));
    results_->setPlan(outcome_.plan);
    results_->setOutOfDate(false);
    showSchedule();
    // The chart follows only while it shows; otherwise when its tab is next opened.
    chartOutOfDate_ = true;
    showChart();
    // A window not shown yet is measured when it gets its size.
    if (isVisible()) fitResults();
    scheduleView_->setEnabled(true);
    setExportsEnabled(true);
    statusBar()->clearMessage();
    emit resultsShown();
}

PlanPattern PlanWindow::schedulePattern() const {
    // The list holds kPlanPatterns in order; the settings restore an index within it.
    return schedulePattern_->currentIndex() == 1 ? PlanPattern::ShortenTerm : PlanPattern::ReducePayment;
}

void PlanWindow::showSchedule() {
    if (outcome_.failure) return;
    const PatternPlan& pattern = outcome_.plan.Pattern(schedulePattern());
    const bool first = scheduleModel_->rowCount() == 0;
    scheduleModel_->setSchedule(pattern.schedule, pattern.breakEven, outcome_.plan.costs.Net());
    const bool bonusShown = !scheduleView_->isSourceColumnHidden(ScheduleModel::Bonus);
    showBonusColumns();
    // Fitted to the figures at the first filled table, and again when the bonus columns come.
    if (first || bonusShown != !scheduleView_->isSourceColumnHidden(ScheduleModel::Bonus))
        scheduleView_->fitColumns();
    // Larger amounts than those it was fitted to widen their columns rather than being cut.
    for (int column = ScheduleModel::CurrentMonthly; column <= ScheduleModel::Position; ++column)
        scheduleView_->widenToShow(scheduleModel_->longestFigureRow(column), column);
}

void PlanWindow::showBonusColumns() {
    for (int column : {int(ScheduleModel::Bonus), int(ScheduleModel::CurrentBonus), int(ScheduleModel::NewBonus)})
        scheduleView_->setSourceColumnHidden(column, !scheduleModel_->hasBonusMonths());
}

void PlanWindow::showChart() {
    if (tabs_->currentWidget() != chartPage_) return;
    if (!chart_) {
        auto* chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart_ = std::make_unique<PlanChart>(chart);
        chart_->applyLook(palette(), font());
        chartView_ = Named(new QChartView(chart, chartPage_), QStringLiteral("chtPlan"),
                           QStringLiteral("グラフ：残高と累計差額"));
        chartView_->setRenderHint(QPainter::Antialiasing);
        // The chart takes the room the tab has rather than asking for its full legend's size.
        chart->setMinimumSize(QSizeF(320, 220));
        chartView_->setMinimumSize(320, 220);
        chartView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        chartPage_->layout()->addWidget(chartView_);
    }
    chartView_->setEnabled(!outcome_.failure);
    chart_->setStale(outcome_.failure.has_value());
    if (chartOutOfDate_) {
        chartOutOfDate_ = false;
        // While a check fails the chart keeps the last good plan, greyed, as the schedule does.
        if (!outcome_.failure)
            chart_->setPlan(outcome_.plan);
        else if (unshownPlan_)
            chart_->setPlan(*unshownPlan_);
        unshownPlan_.reset();
    }
    chartView_->setAccessibleDescription(chart_->description());
}

void PlanWindow::setExportsEnabled(bool enabled) {
    const QString why = enabled ? QString() : QStringLiteral("入力に誤りがあるあいだは保存も印刷もできません。");
    for (QAction* action : exportActions_) {
        action->setEnabled(enabled);
        action->setToolTip(why);
    }
    for (QPushButton* button : buttons_) {
        button->setEnabled(enabled);
        button->setToolTip(why);
    }
}

void PlanWindow::restoreExample() {
    if (forwardToFace(&PlanFace::restoreExample)) return;
    inputs_->setInputs(exampleInputs());
    recalculate();
}

}  // namespace tavrelo::plan
