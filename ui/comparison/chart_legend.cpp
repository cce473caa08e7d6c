// The comparison chart's legend.
// SPDX-License-Identifier: MIT
#include "chart_legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <cmath>

namespace tavrelo::comparison {
namespace {

// A piece of line long enough to show a dash pattern twice.
constexpr qreal kSampleEm = 2.5;

// Lays the entries out from the top of `area`, painting them when there is a painter.
qreal Layout(QPainter* painter, const QFontMetricsF& metrics, const QRectF& area, const QList<LegendEntry>& entries,
             const QFont& font, const QColor& text, qreal penScale) {
    const qreal sample = metrics.height() * kSampleEm;
    const qreal gap = metrics.height() * 0.5;
    const qreal gutter = metrics.height();
    const qreal line = metrics.height() * 1.3;
    qreal x = 0;
    qreal y = 0;
    if (painter) painter->setFont(font);
    for (const LegendEntry& entry : entries) {
        const qreal width = sample + gap + metrics.horizontalAdvance(entry.name);
        if (x > 0 && x + width > area.width()) {
            x = 0;
            y += line;
        }
        if (painter) {
            const qreal middle = area.top() + y + line / 2;
            QPen pen = entry.pen;
            pen.setWidthF(pen.widthF() * penScale);
            pen.setCapStyle(Qt::FlatCap);
            painter->setPen(pen);
            painter->drawLine(QPointF(area.left() + x, middle), QPointF(area.left() + x + sample, middle));
            painter->setPen(text);
            // The name is never cut: one too long for the width runs on, as it would in text.
            painter->drawText(QRectF(area.left() + x + sample + gap, area.top() + y, area.width(), line),
                              Qt::AlignLeft | Qt::AlignVCenter, entry.name);
        }
        x += width + gutter;
    }
    return entries.isEmpty() ? 0 : y + line;
}

}  // namespace

qreal PaintLegend(QPainter& painter, const QRectF& area, const QList<LegendEntry>& entries, const QFont& font,
                  const QColor& text, qreal penScale) {
    return Layout(&painter, QFontMetricsF(font, painter.device()), area, entries, font, text, penScale);
}

qreal LegendHeight(const QFontMetricsF& metrics, qreal width, const QList<LegendEntry>& entries) {
    return Layout(nullptr, metrics, QRectF(0, 0, width, 0), entries, QFont(), QColor(), 1);
}

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartLegend::setEntries(const QList<LegendEntry>& entries) {
    entries_ = entries;
    QStringList names;
    for (const LegendEntry& entry : entries_) names << entry.name;
    setAccessibleDescription(names.join(QStringLiteral("、")));
    updateGeometry();
    update();
}

int ChartLegend::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(LegendHeight(QFontMetricsF(font()), width, entries_)));
}

QSize ChartLegend::sizeHint() const { return {320, heightForWidth(320)}; }

QSize ChartLegend::minimumSizeHint() const { return {0, 0}; }

void ChartLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintLegend(painter, rect(), entries_, font(), palette().color(QPalette::WindowText));
}

}  // namespace tavrelo::comparison
