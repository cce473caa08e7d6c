// The plan's chart: the balances of the current loan and of the new loan in each pattern, and
// each pattern's cumulative difference against the net cost, the break-even months marked.
// Years along the bottom, 万円 up the sides.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

#include "plan.h"

class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace tavrelo::plan {

class PlanChart {
public:
    // Adds the series and axes to `chart`, which stays owned by its caller.
    explicit PlanChart(QChart* chart);

    void setPlan(const Plan& plan);
    void clear();
    // Colours and fonts that read on `palette` in `font`'s family (a dark palette gets the dark
    // chart theme).
    void applyLook(const QPalette& palette, const QFont& font);

    // Says in its title that it shows results that are out of date, and fades its lines.
    void setStale(bool stale);
    // What it shows, in a sentence or two for a screen reader (ChartDescription), said to be out
    // of date while it is stale; empty while it shows no plan.
    QString description() const;

    QChart* chart() const { return chart_; }

private:
    bool stale_ = false;
    QString description_;  // of the plan drawn
    QPalette palette_;
    QChart* chart_;
    QValueAxis* years_;
    QValueAxis* balances_;
    QValueAxis* differences_;
    QLineSeries* currentBalance_;
    QLineSeries* reduceBalance_;
    QLineSeries* shortenBalance_;
    QLineSeries* reduceDifference_;
    QLineSeries* shortenDifference_;
    QLineSeries* netCost_;
    QScatterSeries* breakEven_;
};

}  // namespace tavrelo::plan
