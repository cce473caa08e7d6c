// A chart on a report's page.
// SPDX-License-Identifier: MIT
#include "chart_on_paper.h"

#include <QChart>
#include <QGraphicsScene>
#include <QPainter>

#include "report_pages.h"

namespace tavrelo::report {
namespace {

// The width the chart is laid out at, in pixels, about that of the window's chart.
constexpr double kLayoutWidth = 680;

}  // namespace

QPalette PaperPalette() {
    QPalette paper(Qt::black, Qt::white);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    return paper;
}

double PaintChartOnPaper(ReportPages& pages, QChart& chart, double heightMm) {
    pages.need(heightMm);
    const QRectF target(0, pages.y(), pages.width(), pages.mm(heightMm));
    const QSizeF size(kLayoutWidth, kLayoutWidth * target.height() / target.width());
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    scene.render(&pages.painter(), target, QRectF(QPointF(0, 0), size), Qt::KeepAspectRatio);
    scene.removeItem(&chart);
    pages.advance(heightMm);
    return target.width() / size.width();
}

}  // namespace tavrelo::report
