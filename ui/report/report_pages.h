// The pages of a printed report on A4, for a PDF file and a printer alike: text, headings,
// rows and tables painted from the top of each page down, a new page wherever the next piece
// would not fit above the foot, and on every page's foot the program's title and 「N / M ページ」.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace tavrelo::report {

// The margins of every report's pages, and the band at their foot that holds the footer.
inline constexpr double kMarginMm = 15;
inline constexpr double kFooterMm = 7;

// Positions are in device pixels from the top left of the page's printable area; sizes are
// given in mm. A piece that does not fit on the rest of a page starts the next one; one taller
// than a whole page is broken where it can be (a paragraph between its lines, a table
// between its rows, the column titles repeated) and otherwise starts a page of its own.
class ReportPages {
public:
    // `pageCount` is what the footers name as M; 0 while the pages are only being counted.
    ReportPages(QPainter& painter, QPagedPaintDevice& device, int pageCount);

    double mm(double millimetres) const { return millimetres * pixelsPerMm_; }
    double width() const { return width_; }
    double y() const { return y_; }
    // Where the pieces end on every page: above the footer's band.
    double bottom() const { return bottom_; }
    int page() const { return page_; }
    QPainter& painter() { return painter_; }
    // Whether the device refused a new page.
    bool failed() const { return failed_; }

    // Whether `millimetres` more fit on this page.
    bool fits(double millimetres) const;
    // Starts a new page unless `millimetres` more fit on this one (or it is still empty).
    void need(double millimetres);
    void newPage();
    void advance(double millimetres) { y_ += mm(millimetres); }

    // A paragraph across the page, wrapped where a reader expects (never inside a figure with
    // its unit or a date); kept on one page when it fits on one, else broken between lines.
    void text(const QString& plain, const QFont& font, double gapAfterMm = 1.0);
    // A title with a rule under it, kept on the page of what follows it.
    void heading(const QString& title);
    // One row of cells from the left edge, each `widthsMm[i]` wide; the first aligned by
    // `firstAlignment`, the others to the right; not wrapped.
    void row(const QStringList& cells, const QList<double>& widthsMm, const QFont& font, double heightMm,
             bool shaded = false, Qt::Alignment firstAlignment = Qt::AlignLeft);
    // A rule across the page at the current position.
    void rule(double thicknessMm = 0.15);
    // A table of wrapped cells: the first column `firstMm` wide for the row titles, the others
    // sharing the rest alike; the column titles again at the top of each page it runs onto.
    void table(const QStringList& titles, const QList<QStringList>& rows, double firstMm);

private:
    // Which ends the last page with its footer.
    friend QString PaintReportPages(QPagedPaintDevice& device, const std::function<void(ReportPages&)>& paint);

    void footer();
    // The height one table row of wrapped cells takes, and the row painted at the current position.
    double tableRowHeight(const QStringList& cells, double first, double each, const QFont& font);
    void tableRow(const QStringList& cells, double first, double each, const QFont& font, double height);

    QPainter& painter_;
    QPagedPaintDevice& device_;
    int pageCount_;
    int page_ = 1;
    double pixelsPerMm_;
    double width_;
    double bottom_;
    double footerTop_;
    double y_ = 0;
    bool failed_ = false;
};

// Sets `device` up for A4 portrait with the reports' margins and paints `paint`'s pieces on it
// with their footers. `paint` runs twice: first onto a PDF in memory of the same page and
// resolution, which counts the pages the footers name, then onto `device`. Returns an empty
// text, or a Japanese message when the device would not take the pages.
QString PaintReportPages(QPagedPaintDevice& device, const std::function<void(ReportPages&)>& paint);

}  // namespace tavrelo::report
