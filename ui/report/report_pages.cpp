// The pages of a printed report on A4: pieces from the top down, page breaks, footers.
// SPDX-License-Identifier: MIT
#include "report_pages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>

#include "line_breaks.h"
#include "plan_title.h"
#include "report_font.h"

namespace tavrelo::report {

// The page's measures are taken once, here, so the device must already have its page layout and
// resolution. The order of the members matters: `bottom_` and `footerTop_` go through mm(), which
// needs `pixelsPerMm_` set first. At 254 dpi a millimetre is 10 pixels, so pieces end 70 pixels
// above the page's lower edge and the footer's text box takes the last 50.
ReportPages::ReportPages(QPainter& painter, QPagedPaintDevice& device, int pageCount)
    : painter_(painter), device_(device), pageCount_(pageCount), pixelsPerMm_(device.logicalDpiY() / 25.4),
      width_(device.width()), bottom_(device.height() - mm(kFooterMm)), footerTop_(device.height() - mm(5)) {}

// A piece that ends exactly on `bottom_` still fits.
bool ReportPages::fits(double millimetres) const { return y_ + mm(millimetres) <= bottom_; }

// On an empty page nothing is gained by a break, so a piece taller than the page is painted from
// the top instead of leaving a blank page before it.
void ReportPages::need(double millimetres) {
    if (y_ > 0 && !fits(millimetres)) newPage();
}

void ReportPages::newPage() {
    // The footer comes first: once the device has moved on, the painter draws on the new page.
    footer();
    // A refusal is just remembered; painting goes on, and PaintReportPages reports it at the end.
    if (!device_.newPage()) failed_ = true;
    ++page_;
    y_ = 0;
}

void ReportPages::footer() {
    // A break can come in the middle of a paragraph, so the font and pen in use are put back
    // afterwards.
    painter_.save();
    painter_.setFont(ReportFont(8));
    painter_.setPen(QColor(0x40, 0x40, 0x40));
    const QRectF line(0, footerTop_, width_, device_.height() - footerTop_);
    painter_.drawText(line, int(Qt::AlignLeft | Qt::AlignBottom), kPlanTitle);
    // Without a count the numbers are left out; the footer never moves `y_`, so the page breaks
    // are the same either way.
    if (pageCount_ > 0)
        painter_.drawText(line, int(Qt::AlignRight | Qt::AlignBottom),
                          QStringLiteral("%1 / %2 ページ").arg(page_).arg(pageCount_));
    painter_.restore();
}

void ReportPages::text(const QString& plain, const QFont& font, double gapAfterMm) {
    // Laid out for the painter's device, so line heights come out in the same device pixels as
    // `y_`.
    QTextLayout layout(WrappedForDisplay(plain), font, painter_.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    // Whole on the next page when it fits on one; otherwise from here, page by page.
    if (height <= bottom_) need(height / pixelsPerMm_);
    painter_.setPen(Qt::black);
    double shift = y_;  // from the layout's lines to the page
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (y_ > 0 && line.y() + line.height() + shift > bottom_) {
            newPage();
            shift = -line.y();
        }
        line.draw(&painter_, QPointF(0, shift));
        y_ = line.y() + line.height() + shift;
    }
    // A gap that runs past `bottom_` is dropped: the next need() starts a page at 0.
    y_ += mm(gapAfterMm);
}

void ReportPages::heading(const QString& title) {
    // The title, its rule and about two lines of what follows.
    need(22);
    advance(2);
    text(title, ReportFont(11.5, true), 0.5);
    painter_.setPen(QPen(Qt::black, mm(0.25)));
    painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    advance(1.5);
}

void ReportPages::row(const QStringList& cells, const QList<double>& widthsMm, const QFont& font, double heightMm,
                      bool shaded, Qt::Alignment firstAlignment) {
    need(heightMm);
    painter_.setFont(font);
    const double height = mm(heightMm);
    if (shaded) {
        double total = 0;
        // All widths are summed, so the shading spans the columns even when there are fewer cells.
        for (double w : widthsMm) total += mm(w);
        painter_.fillRect(QRectF(0, y_, total, height), QColor(0xff, 0xec, 0x99));
    }
    painter_.setPen(Qt::black);
    double x = 0;
    // The shorter list decides; cells without a width are not painted.
    for (qsizetype i = 0; i < cells.size() && i < widthsMm.size(); ++i) {
        const QRectF cell(x + mm(0.8), y_, mm(widthsMm[i]) - mm(1.6), height);
        const Qt::Alignment alignment = i == 0 ? firstAlignment : Qt::AlignRight;
        painter_.drawText(cell, int(alignment | Qt::AlignVCenter), cells[i]);
        x += mm(widthsMm[i]);
    }
    y_ += height;
}

// `y_` stays where it is, so the next piece starts right at the rule.
void ReportPages::rule(double thicknessMm) {
    painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), mm(thicknessMm)));
    painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
}

// Gives device pixels, not millimetres. The wrapping width, the column less 1 mm, must stay the
// same as in tableRow, or the text would wrap differently from what was measured.
double ReportPages::tableRowHeight(const QStringList& cells, double first, double each, const QFont& font) {
    painter_.setFont(font);
    double tallest = mm(4.8);
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const double w = c == 0 ? first : each;
        const QRectF r = painter_.boundingRect(QRectF(0, 0, w - mm(1), bottom_), Qt::TextWordWrap, cells[c]);
        tallest = std::max(tallest, r.height() + mm(1));
    }
    return tallest;
}

// Does not look for room on the page; table() does that beforehand.
void ReportPages::tableRow(const QStringList& cells, double first, double each, const QFont& font, double height) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    double x = 0;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const double w = c == 0 ? first : each;
        painter_.drawText(QRectF(x, y_, w - mm(1), height),
                          Qt::TextWordWrap | (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[c]);
        x += w;
    }
    y_ += height;
    painter_.setPen(QPen(Qt::gray, mm(0.1)));
    painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    painter_.setPen(Qt::black);
}

void ReportPages::table(const QStringList& titles, const QList<QStringList>& rows, double firstMm) {
    const QFont font = ReportFont(7.5);
    const QFont bold = ReportFont(7.5, true);
    const double first = mm(firstMm);
    // With 180 mm across, a first column of 40 mm and five titles, each other column gets 140 / 4
    // = 35 mm. The lower limit of 1 avoids dividing by zero when there is a single title.
    const double each = (width_ - first) / std::max<qsizetype>(1, titles.size() - 1);
    const double titlesHeight = tableRowHeight(titles, first, each, bold);
    // The titles stay with the first row.
    const double firstRow = rows.isEmpty() ? 0 : tableRowHeight(rows.first(), first, each, font);
    need((titlesHeight + firstRow) / pixelsPerMm_);
    tableRow(titles, first, each, bold, titlesHeight);
    for (const QStringList& cells : rows) {
        const double height = tableRowHeight(cells, first, each, font);
        // Asked with fits() rather than need(), because the titles have to be painted again after
        // the break. A row taller than a page is not split; it runs on past `bottom_`.
        if (!fits(height / pixelsPerMm_)) {
            newPage();
            tableRow(titles, first, each, bold, titlesHeight);
        }
        tableRow(cells, first, each, font, height);
    }
    advance(2);
}

// `paint` has to paint the same pieces in both runs, since the count from the first is printed in
// the second.
QString PaintReportPages(QPagedPaintDevice& device, const std::function<void(ReportPages&)>& paint) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    // The pages counted on a PDF in memory of the same page and resolution: the same engine
    // lays out the same lines, so the pages break where they will on the device.
    int pageCount = 0;
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter rehearsal(&buffer);
        rehearsal.setResolution(device.logicalDpiY());
        rehearsal.setPageLayout(device.pageLayout());
        QPainter painter;
        if (!painter.begin(&rehearsal)) return QStringLiteral("報告書のページを書き始められませんでした。");
        painter.setRenderHint(QPainter::Antialiasing);
        ReportPages pages(painter, rehearsal, 0);
        paint(pages);
        pages.footer();
        painter.end();
        // Pages count from 1, so three breaks give 4.
        pageCount = pages.page();
    }
    QPainter painter;
    if (!painter.begin(&device)) return QStringLiteral("報告書のページを書き始められませんでした。");
    painter.setRenderHint(QPainter::Antialiasing);
    ReportPages pages(painter, device, pageCount);
    paint(pages);
    // newPage() has given the earlier pages their footers; the last page gets its own here.
    pages.footer();
    // end() stands first so that the painter is finished even when a page was refused.
    if (!painter.end() || pages.failed()) return QStringLiteral("報告書のページを書き終えられませんでした。");
    return {};
}

}  // namespace tavrelo::report
