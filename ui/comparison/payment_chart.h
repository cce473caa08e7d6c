// The comparison's chart: the monthly payment in force, month by month, of the current loan
// and of each offer under one scenario, so that the reviews every five years, their 125 %
// caps and the end of a fixed period show as steps. Years along the bottom, 円 up the side.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QPalette>

#include "comparison_input.h"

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
    // The lines: the current loan first, then each offer.
    const QList<QLineSeries*>& lines() const { return lines_; }

private:
    void styleLines();

    QChart* chart_;
    QValueAxis* years_;
    QValueAxis* payments_;
    QList<QLineSeries*> lines_;
    QPalette palette_;
    QFont font_;
};

}  // namespace tavrelo::comparison
