// The plan as a printed report on A4, for a PDF file and for a printer alike.
// SPDX-License-Identifier: MIT
#include "plan_report.h"

#include <QChart>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>

#include "plan_chart.h"
#include "plan_look.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "schedule_model.h"

namespace tavrelo::plan {
namespace {

constexpr double kMarginMm = 15;
constexpr double kLineMm = 5.2;
constexpr double kRowMm = 4.9;
constexpr double kChartHeightMm = 100;

// The schedule's columns on paper: the model's columns but the note; the bonus columns only
// when a bonus is paid, as on screen.
QList<int> PaperColumns(bool bonus) {
    QList<int> columns;
    for (int column = ScheduleModel::Month; column < ScheduleModel::Note; ++column) {
        const bool bonusColumn = column == ScheduleModel::Bonus || column == ScheduleModel::CurrentBonus ||
                                 column == ScheduleModel::NewBonus;
        if (bonus || !bonusColumn) columns << column;
    }
    return columns;
}

constexpr double kTitlePoints = 7;
constexpr double kCellPoints = 7.2;
constexpr double kCellPaddingMm = 1.6;

QFont ReportFont(double points, bool bold = false) {
    QFont font(JapaneseFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Paints from the top of the page down; positions in device pixels, measures in mm.
class Pages {
public:
    Pages(QPainter& painter, QPagedPaintDevice& device, int pageCount)
        : painter_(painter), device_(device), pageCount_(pageCount),
          pixelsPerMm_(device.logicalDpiY() / 25.4),
          width_(device.width()), height_(device.height()) {}

    double mm(double millimetres) const { return millimetres * pixelsPerMm_; }
    double width() const { return width_; }
    double y() const { return y_; }
    void advance(double millimetres) { y_ += mm(millimetres); }

    bool newPage() {
        footer();
        if (!device_.newPage()) return false;
        ++page_;
        y_ = 0;
        return true;
    }
    void finish() { footer(); }

    // A line of text across the page; wraps, and moves down by the lines used.
    void text(const QString& text, const QFont& font, double gapAfterMm = 1.0) {
        painter_.setFont(font);
        const QRectF area(0, y_, width_, height_ - y_);
        const QRectF used = painter_.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft, text);
        painter_.drawText(area, Qt::TextWordWrap | Qt::AlignLeft, text);
        y_ += used.height() + mm(gapAfterMm);
    }

    void heading(const QString& title) {
        advance(2);
        text(title, ReportFont(11.5, true), 0.5);
        painter_.setPen(QPen(Qt::black, mm(0.25)));
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        advance(1.5);
    }

    // One row of cells, from x = 0, each cell `widths[i]` mm wide; the first left-aligned.
    void row(const QStringList& cells, const QList<double>& widthsMm, const QFont& font,
             double heightMm, bool shaded = false, Qt::Alignment firstAlignment = Qt::AlignLeft) {
        painter_.setFont(font);
        double x = 0;
        const double height = mm(heightMm);
        if (shaded) {
            double total = 0;
            for (double w : widthsMm) total += mm(w);
            painter_.fillRect(QRectF(0, y_, total, height), QColor(0xff, 0xec, 0x99));
        }
        painter_.setPen(Qt::black);
        for (qsizetype i = 0; i < cells.size() && i < widthsMm.size(); ++i) {
            const QRectF cell(x + mm(0.8), y_, mm(widthsMm[i]) - mm(1.6), height);
            const Qt::Alignment alignment = i == 0 ? firstAlignment : Qt::AlignRight;
            painter_.drawText(cell, int(alignment | Qt::AlignVCenter), cells[i]);
            x += mm(widthsMm[i]);
        }
        y_ += height;
    }

    void rule(double thicknessMm = 0.15) {
        painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), mm(thicknessMm)));
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    }

    QPainter& painter() { return painter_; }

private:
    void footer() {
        painter_.setFont(ReportFont(8));
        painter_.setPen(QColor(0x40, 0x40, 0x40));
        const QRectF line(0, height_ - mm(5), width_, mm(5));
        painter_.drawText(line, int(Qt::AlignLeft | Qt::AlignBottom), QStringLiteral("Tavrelo 借り換えプラン"));
        painter_.drawText(line, int(Qt::AlignRight | Qt::AlignBottom),
                          QStringLiteral("%1 / %2 ページ").arg(page_).arg(pageCount_));
        painter_.setPen(Qt::black);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    int pageCount_;
    int page_ = 1;
    double pixelsPerMm_;
    double width_;
    double height_;
    double y_ = 0;
};

QString FeeText(const QString& text, FeeUnit unit) {
    return text + (unit == FeeUnit::Percent ? QStringLiteral("％（残高に対する割合）") : QStringLiteral("円"));
}

// The boxes of the way in use, the refinancing and the costs: caption and text as entered.
QList<QStringList> InputLines(const PlanInputs& inputs, const PlanCosts& costs) {
    QList<QStringList> lines;
    lines << QStringList{QStringLiteral("いまのローン"),
                         inputs.way == LoanWay::Contract ? QStringLiteral("契約内容から")
                                                         : QStringLiteral("返済予定表の残高から")};
    const FieldGroup loanGroup = inputs.way == LoanWay::Contract ? FieldGroup::Contract : FieldGroup::Statement;
    QString caption;
    QString value;
    const auto flush = [&] {
        if (!caption.isEmpty()) lines << QStringList{caption, value};
        caption.clear();
        value.clear();
    };
    for (const FieldSpec& field : FieldSpecs()) {
        if (field.group != loanGroup && field.group != FieldGroup::Refinancing && field.group != FieldGroup::Costs)
            continue;
        if (!field.caption.empty()) {
            flush();
            caption = ToQString(field.caption);
            caption = caption.left(caption.indexOf(QStringLiteral("(&")));
        }
        const QString text = inputs.text(field.key);
        if (field.key == kHandlingFee) value += FeeText(text, inputs.handlingUnit);
        else if (field.key == kGuaranteeFee) value += FeeText(text, inputs.guaranteeUnit);
        else if (field.key == kStampDuty && text.trimmed().isEmpty())
            value += QStringLiteral("税額の表から（%1）").arg(Yen(costs.stamp));
        else value += text + ToQString(field.unit);
    }
    flush();
    return lines;
}

void PaintSummaryPage(Pages& pages, const ReportData& data) {
    const Plan& plan = data.plan;
    pages.text(QStringLiteral("Tavrelo 借り換えプラン"), ReportFont(17, true), 1);
    pages.text(QStringLiteral("作成日 %1年%2月%3日").arg(data.made.year()).arg(data.made.month()).arg(data.made.day()),
               ReportFont(9), 3);
    pages.text(SummaryText(plan), ReportFont(11, true), 2);

    pages.heading(QStringLiteral("入力"));
    const QFont body = ReportFont(9.5);
    for (const QStringList& line : InputLines(data.inputs, plan.costs))
        pages.row(line, {45, 135}, body, kLineMm, false);

    pages.heading(QStringLiteral("結果（二つのパターンの比較）"));
    const QFont bold = ReportFont(9.5, true);
    const QList<double> widths = {50, 42, 44, 44};
    pages.row({QString(), QStringLiteral("現状"), ToQString(PatternTitle(PlanPattern::ReducePayment)), ToQString(PatternTitle(PlanPattern::ShortenTerm))}, widths,
              bold, kLineMm + 0.6);
    pages.rule();
    for (int line = 0; line < kResultLineCount; ++line) {
        const auto kind = static_cast<ResultLine>(line);
        QStringList cells{ResultLineCaption(kind)};
        for (int column = 0; column < 3; ++column) cells << ResultLineText(plan, kind, column);
        const bool strong = kind == ResultLine::NetSaving || kind == ResultLine::BreakEven;
        pages.row(cells, widths, strong ? bold : body, kLineMm);
    }
    if (!plan.Pattern(PlanPattern::ShortenTerm).shortens)
        pages.text(QStringLiteral("新しい金利では「%1」でも返済期間が短くなりません。").arg(ToQString(PatternTitle(PlanPattern::ShortenTerm))),
                   body);

    pages.heading(QStringLiteral("諸費用"));
    pages.row({QStringLiteral("借り換え時の残高"), FlooredYen(plan.balance)}, {60, 40}, body, kLineMm);
    for (const CostLine& cost : CostLines(plan.costs)) pages.row({cost.caption, Yen(cost.yen)}, {60, 40}, body, kLineMm);
    pages.rule();
    pages.row({QStringLiteral("諸費用の合計"), Yen(plan.costs.Net())}, {60, 40}, bold, kLineMm);
    pages.advance(4);
    pages.text(QStringLiteral("この試算は、入力した条件がこの先も変わらないものとして計算しています。"
                              "お申し込みの前に、金融機関で正式な返済予定と諸費用をご確認ください。"),
               ReportFont(8.5));
}

void PaintChart(Pages& pages, const Plan& plan) {
    pages.heading(QStringLiteral("グラフ（残高と累計差額）"));
    // The chart is drawn at screen size and scaled onto the paper, so its fonts keep their
    // proportions to it.
    QChart chart;
    PlanChart planChart(&chart);
    QPalette paper(Qt::black, Qt::white);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    planChart.applyLook(paper, ReportFont(8));
    planChart.setPlan(plan);
    const QSizeF size(680, 680 * kChartHeightMm / 180);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    chart.setAnimationOptions(QChart::NoAnimation);
    const QRectF target(0, pages.y(), pages.width(), pages.mm(kChartHeightMm));
    scene.render(&pages.painter(), target, QRectF(QPointF(0, 0), size), Qt::KeepAspectRatio);
    scene.removeItem(&chart);
    pages.advance(kChartHeightMm + 2);
}

// How the schedule is laid out on paper: its columns, their widths, and the fonts that let
// every title stand whole on one line above its figures.
struct PaperTable {
    QList<int> columns;
    QList<double> widthsMm;
    QFont titles;
    QFont cells;
    QFont marked;
};

PaperTable LayOutSchedule(Pages& pages, const ScheduleModel& model) {
    PaperTable table;
    table.columns = PaperColumns(model.hasBonusMonths());
    // The widest figure of each column, measured on a sample of rows and on the longest forms.
    const double available = pages.width();
    for (double scale = 1.0;; scale -= 0.05) {
        table.titles = ReportFont(kTitlePoints * scale, true);
        table.cells = ReportFont(kCellPoints * scale);
        table.marked = ReportFont(kCellPoints * scale, true);
        const QFontMetricsF titles(table.titles, pages.painter().device());
        const QFontMetricsF cells(table.marked, pages.painter().device());
        QList<double> widths;
        double total = 0;
        for (int column : table.columns) {
            double width = titles.horizontalAdvance(ScheduleModel::columnTitle(column));
            const int rows = model.rowCount();
            for (int row = 0; row < rows; row += std::max(1, rows / 48))
                width = std::max(width, cells.horizontalAdvance(model.cellText(row, column)));
            if (rows > 0) width = std::max(width, cells.horizontalAdvance(model.cellText(rows - 1, column)));
            width += pages.mm(kCellPaddingMm);
            widths << width;
            total += width;
        }
        if (total <= available || scale <= 0.6) {
            // The room left over goes to the columns alike.
            const double extra = std::max(0.0, available - total) / widths.size();
            table.widthsMm.clear();
            for (double width : widths) table.widthsMm << (width + extra) / pages.mm(1);
            return table;
        }
    }
}

void PaintScheduleHeader(Pages& pages, const PaperTable& table, PlanPattern pattern, const QString& role,
                         bool continued) {
    pages.text(QStringLiteral("返済予定表（%1）%2%3")
                   .arg(ToQString(PatternTitle(pattern)), role, continued ? QStringLiteral("（続き）") : QString()),
               ReportFont(10.5, true), 0.5);
    QStringList titles;
    for (int column : table.columns) titles << ScheduleModel::columnTitle(column);
    pages.row(titles, table.widthsMm, table.titles, kRowMm + 1.2, false, Qt::AlignLeft);
    pages.rule(0.25);
}

// The patterns whose schedules the report lists: the one that saves more after the costs,
// then the one shown on the schedule tab when that is the other.
QList<PlanPattern> ListedPatterns(const ReportData& data) {
    const PlanPattern recommended = RecommendedPattern(data.plan, data.schedulePattern);
    QList<PlanPattern> listed{recommended};
    if (data.schedulePattern != recommended) listed << data.schedulePattern;
    return listed;
}

}  // namespace

int ReportPageCount(const std::vector<std::size_t>& rows) {
    int pages = 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first schedule starts under the chart, each other one on a page of its own.
        const std::size_t onFirst = i == 0 ? kScheduleRowsUnderChart : kScheduleRowsPerPage;
        const std::size_t beyond = rows[i] > onFirst ? rows[i] - onFirst : 0;
        pages += static_cast<int>((beyond + kScheduleRowsPerPage - 1) / kScheduleRowsPerPage) + (i == 0 ? 0 : 1);
    }
    return pages;
}

std::vector<std::size_t> ReportScheduleRows(const ReportData& data) {
    std::vector<std::size_t> rows;
    for (const PlanPattern pattern : ListedPatterns(data)) rows.push_back(data.plan.Pattern(pattern).schedule.size());
    return rows;
}

QString PaintReport(QPagedPaintDevice& device, const ReportData& data) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("報告書のページを書き始められませんでした。");
    painter.setRenderHint(QPainter::Antialiasing);

    const QList<PlanPattern> listed = ListedPatterns(data);
    const int pageCount = ReportPageCount(ReportScheduleRows(data));
    Pages pages(painter, device, pageCount);
    PaintSummaryPage(pages, data);
    if (!pages.newPage()) return QStringLiteral("報告書の次のページを始められませんでした。");
    PaintChart(pages, data.plan);

    for (qsizetype each = 0; each < listed.size(); ++each) {
        const PlanPattern shown = listed[each];
        const PatternPlan& pattern = data.plan.Pattern(shown);
        const QString role = each == 0 && data.plan.patterns[0].netSaving != data.plan.patterns[1].netSaving
                                 ? QStringLiteral("：諸費用を差し引いて得が大きいパターン")
                                 : QString();
        ScheduleModel model;
        model.setSchedule(pattern.schedule, pattern.breakEven, data.plan.costs.Net());
        const PaperTable table = LayOutSchedule(pages, model);
        if (each > 0 && !pages.newPage()) return QStringLiteral("報告書の次のページを始められませんでした。");
        PaintScheduleHeader(pages, table, shown, role, false);
        int onPage = 0;
        int capacity = each == 0 ? kScheduleRowsUnderChart : kScheduleRowsPerPage;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (onPage == capacity) {
                if (!pages.newPage()) return QStringLiteral("報告書の次のページを始められませんでした。");
                PaintScheduleHeader(pages, table, shown, role, true);
                onPage = 0;
                capacity = kScheduleRowsPerPage;
            }
            QStringList texts;
            for (int column : table.columns) texts << model.cellText(row, column);
            const bool breakEven = row == model.breakEvenRow();
            pages.row(texts, table.widthsMm, breakEven ? table.marked : table.cells, kRowMm, breakEven);
            ++onPage;
        }
        if (model.breakEvenRow() >= 0) {
            pages.advance(1.5);
            pages.text(QStringLiteral("色をつけた月（%1）以降は、売却などで完済しても借り換えたほうが得です"
                                      "（返済額の差に残高の差を加えた額が諸費用を上回ります）。")
                           .arg(MonthText(*pattern.breakEven)),
                       ReportFont(8));
        }
    }
    pages.finish();
    if (!painter.end()) return QStringLiteral("報告書を書き終えられませんでした。");
    return {};
}

}  // namespace tavrelo::plan
