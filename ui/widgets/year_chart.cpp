// A chart by year with a value axis on each side.
// SPDX-License-Identifier: MIT
#include "year_chart.h"

#include <QBrush>
#include <QChart>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>

#include "plan_palette.h"

namespace tavrelo {

// Makes the three axes and adds them to the chart, which owns them; the returned pointers stay
// good only as long as the chart keeps its axes. Colours and fonts are left to ApplyYearChartLook,
// ranges to SetNiceRange.
YearAxes SetUpYearChart(QChart* chart, const QString& title, const QString& leftTitle,
                        const QString& rightTitle) {
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignRight);
    // Each legend entry drawn as a piece of its own line, so that lines told apart by their
    // strokes stay apart in the legend too.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->setBackgroundRoundness(0);

    YearAxes axes;
    axes.years = new QValueAxis(chart);
    axes.years->setTitleText(QStringLiteral("年"));
    axes.years->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks stand at multiples of the interval instead of dividing the range evenly: for
    // 2023 to 2041 they fall on 2025, 2030, 2035 and 2040.
    axes.years->setTickType(QValueAxis::TicksDynamic);
    axes.years->setTickInterval(5);
    axes.left = new QValueAxis(chart);
    axes.left->setTitleText(leftTitle);
    axes.left->setLabelFormat(QStringLiteral("%.0f"));
    axes.right = new QValueAxis(chart);
    axes.right->setTitleText(rightTitle);
    axes.right->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axes.years, Qt::AlignBottom);
    chart->addAxis(axes.left, Qt::AlignLeft);
    chart->addAxis(axes.right, Qt::AlignRight);
    return axes;
}

void ApplyYearChartLook(QChart* chart, const YearAxes& axes, const QPalette& palette, const QFont& font,
                        const QColor& titleColour) {
    // The theme has to come first: setting it overwrites the brushes, fonts and label colours, so
    // anything set before it would be lost.
    chart->setTheme(IsDark(palette) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setPlotAreaBackgroundVisible(false);
    const QColor text = palette.color(QPalette::Text);
    QFont title = font;
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setTitleBrush(QBrush(titleColour));
    chart->legend()->setFont(font);
    chart->legend()->setLabelColor(text);
    for (QValueAxis* axis : {axes.years, axes.left, axes.right}) {
        axis->setLabelsFont(font);
        axis->setLabelsBrush(text);
        axis->setTitleFont(font);
        axis->setTitleBrush(text);
    }
}

// Widens the range to take in zero, then rounds its ends and tick count to even steps. Values from
// 30 to 80 start from 0 to 80, values from -50 to -20 from -50 to 0.
void SetNiceRange(QValueAxis* axis, double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // Keeps the range from being empty when all values are zero: 0 to 0 becomes 0 to 1, and -0.25
    // to 0.25 becomes -0.25 to 0.75.
    if (high - low < 1) high = low + 1;
    // The rounding is done on a scratch axis, so that the chart's own axis goes straight to the
    // final range and does not pass through the unrounded one.
    QValueAxis nice;
    nice.setTickCount(axis->tickCount());
    nice.setRange(low, high);
    nice.applyNiceNumbers();
    axis->setRange(nice.min(), nice.max());
    axis->setTickCount(nice.tickCount());
}

}  // namespace tavrelo
