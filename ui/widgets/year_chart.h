// What the plan's chart and the comparison's share: a chart with the years along the bottom
// and a value axis on each side, its look on the window's palette, and round axis ranges.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QChart;
class QValueAxis;

namespace tavrelo {

struct YearAxes {
    QValueAxis* years = nullptr;
    QValueAxis* left = nullptr;
    QValueAxis* right = nullptr;
};

// Titles `chart`, puts its legend on the right (each entry a piece of its own line) and adds
// the three axes, which the chart owns.
YearAxes SetUpYearChart(QChart* chart, const QString& title, const QString& leftTitle,
                        const QString& rightTitle);

// The chart theme of `palette` (dark or light), its base as background, and `font` with the
// palette's text colour for the legend and the axes; the title bold, in `titleColour`.
void ApplyYearChartLook(QChart* chart, const YearAxes& axes, const QPalette& palette, const QFont& font,
                        const QColor& titleColour);

// A range from `low` to `high` that includes 0, widened to round figures. The round figures
// are worked out on an axis of no chart: a chart's axis lays out all its labels again on
// every change of range, and a recalculation mostly keeps the same round range.
void SetNiceRange(QValueAxis* axis, double low, double high);

}  // namespace tavrelo
