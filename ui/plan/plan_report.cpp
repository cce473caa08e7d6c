// The plan as a printed report on A4, for a PDF file and for a printer alike.
// SPDX-License-Identifier: MIT
#include "plan_report.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "chart_on_paper.h"
#include "plan_chart.h"
#include "plan_title.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "report_font.h"
#include "report_pages.h"
#include "schedule_model.h"

namespace tavrelo::plan {
namespace {

using report::ReportFont;
using report::ReportPages;

constexpr double kLineMm = 5.2;
constexpr double kRowMm = 4.9;
constexpr double kChartHeightMm = 100;
// Schedule rows under the chart on the second page, and on each page after it.
constexpr int kScheduleRowsUnderChart = 25;
constexpr int kScheduleRowsPerPage = 48;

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

void PaintSummaryPage(ReportPages& pages, const ReportData& data) {
    const Plan& plan = data.plan;
    pages.text(kPlanTitle, ReportFont(17, true), 1);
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
    // The window's warning beside the refund, on paper too: the total above counts it as a gain.
    if (const QString notice = RefundNotice(plan.costs); !notice.isEmpty()) {
        pages.advance(1);
        pages.text(notice, body);
    }
    pages.advance(4);
    pages.text(QStringLiteral("この試算は、入力した条件がこの先も変わらないものとして計算しています。"
                              "お申し込みの前に、金融機関で正式な返済予定と諸費用をご確認ください。"),
               ReportFont(8.5));
}

void PaintChart(ReportPages& pages, const Plan& plan) {
    pages.heading(QStringLiteral("グラフ（残高と累計差額）"));
    QChart chart;
    PlanChart planChart(&chart);
    planChart.applyLook(report::PaperPalette(), ReportFont(8));
    planChart.setPlan(plan);
    report::PaintChartOnPaper(pages, chart, kChartHeightMm);
    pages.advance(2);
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

PaperTable LayOutSchedule(ReportPages& pages, const ScheduleModel& model) {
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

void PaintScheduleHeader(ReportPages& pages, const PaperTable& table, PlanPattern pattern, const QString& role,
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

void PaintSchedules(ReportPages& pages, const ReportData& data) {
    const QList<PlanPattern> listed = ListedPatterns(data);
    for (qsizetype each = 0; each < listed.size(); ++each) {
        const PlanPattern shown = listed[each];
        const PatternPlan& pattern = data.plan.Pattern(shown);
        const QString role = each == 0 && data.plan.patterns[0].netSaving != data.plan.patterns[1].netSaving
                                 ? QStringLiteral("：諸費用を差し引いて得が大きいパターン")
                                 : QString();
        ScheduleModel model;
        model.setSchedule(pattern.schedule, pattern.breakEven, data.plan.costs.Net());
        const PaperTable table = LayOutSchedule(pages, model);
        if (each > 0) pages.newPage();
        PaintScheduleHeader(pages, table, shown, role, false);
        // Four years of months to a page (two under the chart), fewer where the page is full.
        int onPage = 0;
        int capacity = each == 0 ? kScheduleRowsUnderChart : kScheduleRowsPerPage;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (onPage == capacity || !pages.fits(kRowMm)) {
                pages.newPage();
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
}

}  // namespace

QString PaintReport(QPagedPaintDevice& device, const ReportData& data) {
    return report::PaintReportPages(device, [&data](ReportPages& pages) {
        PaintSummaryPage(pages, data);
        pages.newPage();
        PaintChart(pages, data.plan);
        PaintSchedules(pages, data);
    });
}

}  // namespace tavrelo::plan
