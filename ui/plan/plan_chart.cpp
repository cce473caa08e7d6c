// The plan's chart: balances and cumulative differences against the net cost, in 万円 by year.
// SPDX-License-Identifier: MIT
#include "plan_chart.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plan_palette.h"
#include "plan_wording.h"
#include "year_chart.h"

namespace tavrelo::plan {
namespace {

constexpr double kManYen = 10000.0;

// The colours of the series: the same in light and dark palettes, each 3 : 1 or more against
// white and against a dark base.
const QColor kCurrentSeriesColor(0x80, 0x80, 0x80);
const QColor kReduceSeriesColor(0x2f, 0x7f, 0xd8);
const QColor kShortenSeriesColor(0xd0, 0x6a, 0x10);

double YearPosition(YearMonth month) { return month.year + (month.month - 1) / 12.0; }

QLineSeries* AddLine(QChart* chart, const QString& name) {
    auto* series = new QLineSeries(chart);
    series->setName(name);
    chart->addSeries(series);
    return series;
}

void Attach(QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace

PlanChart::PlanChart(QChart* chart) : chart_(chart) {
    const YearAxes axes = SetUpYearChart(chart_, QStringLiteral("残高と累計差額"), QStringLiteral("残高（万円）"),
                                         QStringLiteral("累計差額・諸費用（万円）"));
    years_ = axes.years;
    balances_ = axes.left;
    differences_ = axes.right;

    currentBalance_ = AddLine(chart_, QStringLiteral("残高・現状"));
    // Short names keep the legend on one line: 軽減 and 短縮 stand for the two patterns.
    reduceBalance_ = AddLine(chart_, QStringLiteral("残高・軽減"));
    shortenBalance_ = AddLine(chart_, QStringLiteral("残高・短縮"));
    reduceDifference_ = AddLine(chart_, QStringLiteral("累計差額・軽減"));
    shortenDifference_ = AddLine(chart_, QStringLiteral("累計差額・短縮"));
    netCost_ = AddLine(chart_, QStringLiteral("諸費用"));
    breakEven_ = new QScatterSeries(chart_);
    breakEven_->setName(QStringLiteral("損益分岐"));
    breakEven_->setMarkerSize(11);
    chart_->addSeries(breakEven_);

    for (QLineSeries* series : {currentBalance_, reduceBalance_, shortenBalance_})
        Attach(series, years_, balances_);
    for (QAbstractSeries* series :
         std::initializer_list<QAbstractSeries*>{reduceDifference_, shortenDifference_, netCost_, breakEven_})
        Attach(series, years_, differences_);
    clear();
}

void PlanChart::setPlan(const Plan& plan) {
    const std::vector<ScheduleRow>& reduce = plan.Pattern(PlanPattern::ReducePayment).schedule;
    const std::vector<ScheduleRow>& shorten = plan.Pattern(PlanPattern::ShortenTerm).schedule;
    QList<QPointF> current, reduceBalance, shortenBalance, reduceDifference, shortenDifference;
    double highBalance = plan.balance / kManYen;
    const double cost = static_cast<double>(plan.costs.Net()) / kManYen;
    double lowDifference = cost, highDifference = cost;
    const auto collect = [&](const std::vector<ScheduleRow>& rows, QList<QPointF>& balance,
                             QList<QPointF>& difference, QList<QPointF>* currentLoan) {
        balance.reserve(static_cast<qsizetype>(rows.size()));
        difference.reserve(static_cast<qsizetype>(rows.size()));
        for (const ScheduleRow& row : rows) {
            const double x = YearPosition(row.when);
            balance.append({x, static_cast<double>(row.newBalance) / kManYen});
            const double d = static_cast<double>(row.difference) / kManYen;
            difference.append({x, d});
            lowDifference = std::min(lowDifference, d);
            highDifference = std::max(highDifference, d);
            if (currentLoan) currentLoan->append({x, static_cast<double>(row.currentBalance) / kManYen});
        }
    };
    collect(reduce, reduceBalance, reduceDifference, &current);
    collect(shorten, shortenBalance, shortenDifference, nullptr);
    const std::vector<ScheduleRow>& longer = reduce.size() >= shorten.size() ? reduce : shorten;
    if (longer.empty()) {
        clear();
        return;
    }
    const double first = YearPosition(longer.front().when);
    const double last = YearPosition(longer.back().when);
    // Each series lays its line out again whenever an axis it is on changes: the old points
    // go first, so that the new ranges lay out nothing and the new points are laid out once.
    clear();
    years_->setRange(first, std::max(last, first + 1));
    years_->setTickAnchor(std::ceil(first / 5) * 5);
    SetNiceRange(balances_, 0, highBalance);
    SetNiceRange(differences_, lowDifference, highDifference);
    currentBalance_->replace(current);
    reduceBalance_->replace(reduceBalance);
    shortenBalance_->replace(shortenBalance);
    reduceDifference_->replace(reduceDifference);
    shortenDifference_->replace(shortenDifference);
    netCost_->replace(QList<QPointF>{{first, cost}, {last, cost}});
    QList<QPointF> marks;
    for (const PatternPlan& pattern : plan.patterns) {
        if (pattern.breakEven) marks.append({YearPosition(*pattern.breakEven), cost});
    }
    breakEven_->replace(marks);
    // The legend names the mark only when the chart has one.
    for (QLegendMarker* marker : chart_->legend()->markers(breakEven_)) marker->setVisible(!marks.isEmpty());
    description_ = ChartDescription(plan);
}

void PlanChart::clear() {
    for (QLineSeries* series : {currentBalance_, reduceBalance_, shortenBalance_, reduceDifference_,
                                shortenDifference_, netCost_})
        series->clear();
    breakEven_->clear();
    for (QLegendMarker* marker : chart_->legend()->markers(breakEven_)) marker->setVisible(false);
    description_.clear();
}

QString PlanChart::description() const {
    if (description_.isEmpty() || !stale_) return description_;
    return QStringLiteral("（入力に誤りがあるため最新ではありません）") + description_;
}

void PlanChart::setStale(bool stale) {
    if (stale_ == stale) return;
    stale_ = stale;
    chart_->setTitle(stale ? QStringLiteral("残高と累計差額（入力に誤りがあるため最新ではありません）")
                           : QStringLiteral("残高と累計差額"));
    chart_->setTitleBrush(stale ? QBrush(AlertColor(palette_)) : QBrush(palette_.color(QPalette::Text)));
    // The lines fade behind the title that says so.
    for (QAbstractSeries* series : chart_->series()) series->setOpacity(stale ? 0.45 : 1.0);
}

void PlanChart::applyLook(const QPalette& palette, const QFont& font) {
    palette_ = palette;
    const QColor text = palette.color(QPalette::Text);
    ApplyYearChartLook(chart_, {years_, balances_, differences_}, palette, font, stale_ ? AlertColor(palette) : text);
    // Balances solid, differences dashed, the cost dotted: the lines stay apart without colour.
    // Each pattern keeps one colour for its balance and its difference. The dashes are short
    // enough that the legend's short piece of line shows a gap too.
    const auto pen = [](QLineSeries* series, Qt::PenStyle style, const QColor& colour) {
        QPen p = series->pen();
        p.setWidthF(2);
        p.setColor(colour);
        if (style == Qt::DashLine)
            p.setDashPattern({2.5, 1.5});
        else
            p.setStyle(style);
        series->setPen(p);
    };
    pen(currentBalance_, Qt::SolidLine, kCurrentSeriesColor);
    pen(reduceBalance_, Qt::SolidLine, kReduceSeriesColor);
    pen(shortenBalance_, Qt::SolidLine, kShortenSeriesColor);
    pen(reduceDifference_, Qt::DashLine, kReduceSeriesColor);
    pen(shortenDifference_, Qt::DashLine, kShortenSeriesColor);
    pen(netCost_, Qt::DotLine, text);
    breakEven_->setColor(AlertColor(palette));
    breakEven_->setBorderColor(text);
}

}  // namespace tavrelo::plan
