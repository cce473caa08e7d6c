// The comparison chart's legend, every entry shown: a piece of each line (its colour and its
// stroke) and its name, entries flowing onto as many rows as the width needs; drawn by the
// window below its chart and by the report below its picture of the chart.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QPen>
#include <QString>
#include <QWidget>

class QFontMetricsF;
class QPainter;

namespace tavrelo::comparison {

struct LegendEntry {
    QString name;
    QPen pen;
};

// Paints the entries from the top of `area`, wrapping at its width, and gives the height used;
// the pens' widths times `penScale` (a chart drawn smaller or larger than its own size).
qreal PaintLegend(QPainter& painter, const QRectF& area, const QList<LegendEntry>& entries, const QFont& font,
                  const QColor& text, qreal penScale = 1);
// The height the entries take at `width`, measured with `metrics`.
qreal LegendHeight(const QFontMetricsF& metrics, qreal width, const QList<LegendEntry>& entries);

class ChartLegend : public QWidget {
public:
    explicit ChartLegend(QWidget* parent = nullptr);

    void setEntries(const QList<LegendEntry>& entries);
    const QList<LegendEntry>& entries() const { return entries_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<LegendEntry> entries_;
};

}  // namespace tavrelo::comparison
