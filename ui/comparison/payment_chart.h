// The comparison's chart: the monthly payment in force, month by month, of the current loan
// and of each offer under one scenario, so that the reviews every five years, their 125 %
// caps and the end of a fixed period show as steps; and, dashed against a zero line on the
// right-hand axis, what refinancing to each offer has gained by then. Years along the bottom.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>

#include "chart_legend.h"

#include "comparison_input.h"
#include "comparison_result.h"

class QChart;
class QLineSeries;
class QValueAxis;

namespace tavrelo::comparison {

class PaymentChart {
public:
    // Adds the axes to `chart`, which stays owned by its caller.
    explicit PaymentChart(QChart* chart);

    void setComparison(const ComparisonInput& input, int scenario);
    void clear();
    void applyLook(const QPalette& palette, const QFont& font);

    QChart* chart() const { return chart_; }
    // The payment lines: the current loan first, then each offer; the cumulative lines, one an
    // offer (empty when it could not be rebuilt to the core's advantage).
    const QList<QLineSeries*>& lines() const { return lines_; }
    const QList<QLineSeries*>& cumulative() const { return cumulative_; }

    // Every line's entry, in the order of lines() then cumulative() (the chart's own legend,
    // which cuts entries it has no room for, is hidden).
    QList<LegendEntry> legend() const;
    // What the chart shows, in sentences for a screen reader: each loan's highest payment and
    // when it is first reached, and when each offer's cumulative advantage turns.
    const QString& summary() const { return summary_; }
    // The least height of the chart at which the titles of its side axes, drawn along the plot's
    // height, are shown whole in the font of applyLook().
    int minimumHeight() const;

private:
    void styleLines();

    QChart* chart_;
    QValueAxis* years_;
    QValueAxis* payments_;
    QValueAxis* gains_;
    QList<QLineSeries*> lines_;
    QList<QLineSeries*> cumulative_;
    QLineSeries* zero_;
    QPalette palette_;
    QFont font_;
    QString summary_;
};

}  // namespace tavrelo::comparison
