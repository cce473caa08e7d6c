// The comparison as a printed report on A4.
// SPDX-License-Identifier: MIT
#include "comparison_report.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "borrowed_choices.h"
#include "comparison_form.h"
#include "comparison_wording.h"
#include "costs_model.h"
#include "document_warnings.h"
#include "payment_chart.h"
#include "plan_look.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "results_models.h"
#include "tax_credit_rules.h"

namespace tavrelo::comparison {
namespace {

// A4 is 210 mm wide, so 15 mm on either side leaves 180 mm, the figure PaintChart divides by to
// give its picture the page's proportions. Change the two together.
constexpr double kMarginMm = 15;
// The picture alone; PaintChart's title and legend take their room on top of it.
constexpr double kChartHeightMm = 95;

// Sizes are in points, so the text follows the device's resolution as the millimetres of Pages do.
QFont ReportFont(double points, bool bold = false) {
    QFont font(plan::JapaneseFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A cursor running down the printable area: y_ is the next free position in device pixels, and the
// drawing methods move it on and turn the page when a block doesn't fit. It keeps references, so
// the painter and the device must outlive it.
class Pages {
public:
    // The sizes are read once, so the page layout has to be set before this runs. 25.4 mm make an
    // inch: at 1200 dpi a millimetre is about 47.2 pixels.
    Pages(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter), device_(device), pixelsPerMm_(device.logicalDpiY() / 25.4),
          width_(device.width()), height_(device.height()) {}

    double mm(double millimetres) const { return millimetres * pixelsPerMm_; }
    double width() const { return width_; }
    double y() const { return y_; }
    QPainter& painter() { return painter_; }
    bool failed() const { return failed_; }

    // Starts a new page when less than `millimetres` is left on this one.
    void need(double millimetres) {
        // With 267 mm printable on A4 and y_ at 255 mm, need(14) would reach 269 mm and turns the
        // page, while need(12) just fits and stays.
        if (y_ + mm(millimetres) <= height_) return;
        // A failed page turn doesn't stop the drawing; the flag stays set and
        // PaintComparisonReport turns it into its message at the end.
        if (!device_.newPage()) failed_ = true;
        y_ = 0;
    }

    // Measures the wrapped text first, makes room for it, then draws, so a paragraph that fits on
    // a page isn't split over two.
    void text(const QString& plain, const QFont& font, double gapAfterMm = 1.0) {
        // No line break between a figure and its unit, or a year and its month.
        const QString text = plan::WrappedForDisplay(plain);
        // Must come before boundingRect, which measures with the painter's current font.
        painter_.setFont(font);
        const QRectF area(0, y_, width_, height_);
        const QRectF used = painter_.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft, text);
        need(used.height() / pixelsPerMm_ + gapAfterMm);
        // y_ is read again here, because need() may have moved to the top of a new page; of the
        // measurement only the height is still good. The two extra pixels are slack and aren't
        // counted in y_.
        painter_.drawText(QRectF(0, y_, width_, used.height() + 2), Qt::TextWordWrap | Qt::AlignLeft, text);
        y_ += used.height() + mm(gapAfterMm);
    }

    void heading(const QString& title) {
        // Asked for before the gap, so that the gap, the title and its rule go to the new page
        // together.
        need(14);
        y_ += mm(2);
        text(title, ReportFont(11.5, true), 0.5);
        // This black pen stays set after the rule, and the text that follows is drawn with it.
        painter_.setPen(QPen(Qt::black, mm(0.25)));
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += mm(1.5);
    }

    // A table: the first column for the row titles, the rest of equal width.
    void table(const QStringList& titles, const QList<QStringList>& rows, double firstMm) {
        const QFont font = ReportFont(7.5);
        const QFont bold = ReportFont(7.5, true);
        const double first = mm(firstMm);
        // On 180 mm with a first column of 32 mm, five titles leave four columns of 37 mm. The max
        // keeps the division valid when there is only the column of row titles. Rows should have
        // as many cells as there are titles, since the widths come from the titles alone.
        const double each = (width_ - first) / std::max<qsizetype>(1, titles.size() - 1);
        // Two passes over the cells: the first finds the tallest, the second draws them all at
        // that height, so the line below clears the longest wrapped cell.
        const auto row = [&](const QStringList& cells, const QFont& f) {
            painter_.setFont(f);
            double tallest = mm(4.8);
            for (int c = 0; c < cells.size(); ++c) {
                const double w = c == 0 ? first : each;
                // The 1 mm taken off is the gap between columns. The drawing below must use the
                // same width, or the text would wrap differently from what was measured.
                const QRectF r = painter_.boundingRect(QRectF(0, 0, w - mm(1), height_), Qt::TextWordWrap, cells[c]);
                tallest = std::max(tallest, r.height() + mm(1));
            }
            // Called once the height is known and before anything is drawn, so a row moves to the
            // next page as a whole.
            need(tallest / pixelsPerMm_);
            double x = 0;
            for (int c = 0; c < cells.size(); ++c) {
                const double w = c == 0 ? first : each;
                painter_.drawText(QRectF(x, y_, w - mm(1), tallest),
                                  Qt::TextWordWrap | (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[c]);
                x += w;
            }
            y_ += tallest;
            painter_.setPen(QPen(Qt::gray, mm(0.1)));
            painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
            // Text is drawn in the pen's colour, so without this the next row would come out gray.
            painter_.setPen(Qt::black);
        };
        row(titles, bold);
        for (const QStringList& cells : rows) row(cells, font);
        y_ += mm(2);
    }

    // Doesn't look at the page's end: whoever draws directly at y() calls need() first and this
    // afterwards, as PaintChart does.
    void advance(double millimetres) { y_ += mm(millimetres); }

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    double pixelsPerMm_;
    double width_;
    double height_;
    double y_ = 0;
    bool failed_ = false;
};

// The strings go into one arg call after the number, so a percent sign within one of them can't be
// taken for a placeholder. A ten-year period reads "固定期間選択 10年 1.2％（期間後 2.4％）".
QString KindName(const Offer& offer) {
    switch (offer.kind) {
        case RateKind::Fixed: return QStringLiteral("全期間固定 %1％").arg(PercentText(offer.rate));
        case RateKind::Variable: return QStringLiteral("変動 %1％").arg(PercentText(offer.rate));
        case RateKind::FixedPeriod:
            return QStringLiteral("固定期間選択 %1年 %2％（期間後 %3％）")
                .arg(offer.fixedYears)
                .arg(PercentText(offer.rate), PercentText(offer.afterRate));
    }
    return {};
}

// `percent` decides which of the fee's two amounts counts; the other isn't looked at.
QString FeeName(const Fee& fee) {
    return fee.percent ? PercentText(fee.milliPercent) + QStringLiteral("％") : plan::Yen(fee.yen);
}

// Prints the conditions from `input` alone, without the result, so the reader sees the figures the
// calculation was given.
void PaintInputs(Pages& pages, const ComparisonInput& input) {
    pages.heading(QStringLiteral("いまのローン"));
    const CurrentLoan& current = input.current;
    QString loan = QStringLiteral("借り換えの月 %1、残高 %2（うちボーナス分 %3）、残り %4回、%5 %6％")
                       .arg(MonthName(input.refinance), plan::Yen(current.balance), plan::Yen(current.bonusBalance))
                       .arg(current.months)
                       .arg(current.kind == RateKind::Fixed      ? QStringLiteral("固定金利")
                            : current.kind == RateKind::Variable ? QStringLiteral("変動金利")
                                                                 : QStringLiteral("固定期間中"),
                            PercentText(current.rate));
    // The end of the fixed period and the rate after it are printed for this kind alone.
    if (current.kind == RateKind::FixedPeriod)
        loan += QStringLiteral("（%1まで、その後 %2％）").arg(MonthName(current.fixedUntil), PercentText(current.afterRate));
    // A rule for reviewing the payment matters only where the rate can change, so a fixed loan
    // shows none.
    if (current.kind != RateKind::Fixed)
        loan += current.rule == ReviewRuleKind::FiveYear ? QStringLiteral("（5年ルール・125%ルール）")
                                                         : QStringLiteral("（金利が変わるたびに見直し）");
    loan += QStringLiteral("。繰上返済手数料 %1、保証料の戻り %2。").arg(plan::Yen(input.costs.early), plan::Yen(input.costs.refund));
    pages.text(loan, ReportFont(9));
    // The credit comes in two shapes, from a house or as typed figures. The house is tested first,
    // since `input.tax` alone holds for both.
    if (input.tax && input.tax->house) {
        const TaxCredit& tax = *input.tax;
        const HouseFacts& facts = tax.house->facts;
        QString text = QStringLiteral("住宅ローン控除：%1・%2、%3入居")
                           .arg(ToQString(std::string(HouseKindTitle(facts.kind))),
                                ToQString(std::string(HouseholdTitle(facts.household))), MonthBoxText(facts.moveIn));
        // A limit of 0 stands for a house that earns no credit, so its years and rate are left
        // out.
        text += tax.limit == 0 ? QStringLiteral("、控除の対象外")
                               : QStringLiteral("、%1年間、控除率 %2％、借入限度額 %3（国税庁の表による）")
                                     .arg(tax.years)
                                     .arg(PercentText(tax.rate), plan::Yen(tax.limit));
        if (tax.house->buildingPrice) text += QStringLiteral("、建物の価格 %1").arg(plan::Yen(*tax.house->buildingPrice));
        if (tax.cap) text += QStringLiteral("、控除できる税額 %1／年").arg(plan::Yen(*tax.cap));
        pages.text(text + QStringLiteral("。"), ReportFont(9));
    } else if (input.tax)
        pages.text(QStringLiteral("住宅ローン控除：%1年入居、%2年間、控除率 %3％、借入限度額 %4%5。")
                       .arg(input.tax->moveIn)
                       .arg(input.tax->years)
                       .arg(PercentText(input.tax->rate), plan::Yen(input.tax->limit),
                            input.tax->cap ? QStringLiteral("、控除できる税額 %1／年").arg(plan::Yen(*input.tax->cap)) : QString()),
                   ReportFont(9));
    else
        pages.text(QStringLiteral("住宅ローン控除は計算に含めていません。"), ReportFont(9));
    if (input.borrower)
        pages.text(QStringLiteral("借りる人：%1生まれ、年収 %2。").arg(MonthName(input.borrower->birth), plan::Yen(input.borrower->income)),
                   ReportFont(9));

    pages.heading(QStringLiteral("借り換え先"));
    // An int index, because OfferTitle takes the position, not the offer.
    for (int i = 0; i < static_cast<int>(input.offers.size()); ++i) {
        const Offer& offer = input.offers[i];
        QString text = QStringLiteral("%1 %2、%3回").arg(OfferTitle(input, i), KindName(offer)).arg(offer.months);
        if (offer.addOn) text += QStringLiteral("、上乗せ %1％").arg(PercentText(offer.addOn));
        // An unset stamp duty prints as "表から"; a duty of 0 that was set prints as an amount.
        text += QStringLiteral("、事務手数料 %1、保証料 %2、登記 %3、印紙 %4%5")
                    .arg(FeeName(offer.handling), FeeName(offer.guarantee), plan::Yen(offer.registration),
                         offer.stamp ? plan::Yen(*offer.stamp) : QStringLiteral("表から"),
                         offer.financed.Any() ? QStringLiteral("、借入に含める諸費用：%1").arg(BorrowedName(offer.financed))
                                              : QString());
        if (!offer.discounts.empty()) text += QStringLiteral("、当初の引き下げ %1").arg(DiscountsText(offer.discounts));
        const Eligibility& lender = offer.eligibility;
        text += QStringLiteral("、審査の目安：完済時 %1歳まで・%2年まで・審査金利 %3％で返済負担率 %4％まで")
                    .arg(lender.ageLimit)
                    .arg(lender.maxYears)
                    .arg(PercentText(lender.screeningRate), PercentText(lender.maxRatio));
        pages.text(text, ReportFont(8.5), 0.6);
    }
    if (!input.prepayments.empty()) {
        pages.heading(QStringLiteral("繰上返済と比べる"));
        for (int p = 0; p < static_cast<int>(input.prepayments.size()); ++p) {
            const Prepayment& prepayment = input.prepayments[static_cast<std::size_t>(p)];
            // OfferTitle numbers the early repayments on from the offers: with three offers, the
            // first repayment has index 3.
            QString text = QStringLiteral("%1 %2、%3%4")
                               .arg(OfferTitle(input, static_cast<int>(input.offers.size()) + p),
                                    prepayment.kind == PrepaymentKind::Shorten ? QStringLiteral("期間短縮型")
                                                                               : QStringLiteral("返済額軽減型"),
                                    plan::Yen(prepayment.amount),
                                    prepayment.like ? QStringLiteral("（%1の現金と同じ）").arg(OfferTitle(input, *prepayment.like))
                                                    : QString());
            // The interval means something only with more than one repayment: 3 times every 12
            // months adds "を12か月ごとに3回".
            if (prepayment.times > 1) text += QStringLiteral("を%1か月ごとに%2回").arg(prepayment.every).arg(prepayment.times);
            text += QStringLiteral("、手数料 %1").arg(plan::Yen(prepayment.fee));
            pages.text(text, ReportFont(8.5), 0.6);
        }
    }
    pages.heading(QStringLiteral("金利のシナリオ"));
    for (int j = 0; j < static_cast<int>(input.scenarios.size()); ++j) {
        QStringList changes;
        // Only a rise is given a sign here; a change of 0 or below prints as PercentText writes
        // it. A scenario without changes reads "変化なし".
        for (const RateChange& change : input.scenarios[j].changes)
            changes << QStringLiteral("%1 %2%3％").arg(MonthName(change.from), change.delta > 0 ? QStringLiteral("+") : QString(),
                                                        PercentText(change.delta));
        pages.text(QStringLiteral("%1：%2").arg(ScenarioTitle(input, j),
                                                changes.isEmpty() ? QStringLiteral("変化なし") : changes.join(QStringLiteral("、"))),
                   ReportFont(8.5), 0.6);
    }
}

// Draws the window's chart off screen: a PaymentChart fills a QChart, a scene scales it onto the
// page, and the legend is painted separately below.
void PaintChart(Pages& pages, const ComparisonInput& input, int scenario) {
    // Reserves 111 mm at once, so the title isn't parted from its picture.
    pages.need(kChartHeightMm + 16);
    pages.text(QStringLiteral("毎月の返済額と累計の得失：%1").arg(ScenarioTitle(input, scenario)), ReportFont(9, true), 0.5);
    QChart chart;
    PaymentChart payments(&chart);
    // Black on white whatever colours the window has.
    QPalette paper(Qt::black, Qt::white);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    payments.applyLook(paper, ReportFont(8));
    payments.setComparison(input, scenario);
    // 680 by about 359 units, the same proportions as 180 by 95 mm, so KeepAspectRatio leaves the
    // picture filling the target's width.
    const QSizeF size(680, 680 * kChartHeightMm / 180);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(QRectF(QPointF(0, 0), size));
    // Taken after the title is drawn, as that moves y().
    const QRectF target(0, pages.y(), pages.width(), pages.mm(kChartHeightMm));
    scene.render(&pages.painter(), target, QRectF(QPointF(0, 0), size), Qt::KeepAspectRatio);
    // A scene deletes the items it still holds, and this chart lives on the stack, so it has to be
    // taken out before the scene goes.
    scene.removeItem(&chart);
    pages.advance(kChartHeightMm + 1);
    // The legend below the picture, every entry, wrapped to the page's width.
    const QFont legendFont = ReportFont(7.5);
    const QList<LegendEntry> entries = payments.legend();
    // Measured against the painter's own device, so the height is in the page's pixels and not the
    // screen's.
    const double legendHeight = LegendHeight(QFontMetricsF(legendFont, pages.painter().device()), pages.width(), entries);
    // mm(1) is the pixels in a millimetre, so dividing by it turns the height back into what
    // need() expects. A long legend may move to the next page, which is why y() is read again
    // below.
    pages.need(legendHeight / pages.mm(1) + 2);
    // The last argument is the factor the picture was enlarged by, page pixels per chart unit.
    PaintLegend(pages.painter(), QRectF(0, pages.y(), pages.width(), legendHeight), entries, legendFont, Qt::black,
                pages.width() / size.width());
    pages.advance(legendHeight / pages.mm(1) + 2);
}

// A result table as the window shows it: its row and column titles and its cells.
void PaintModel(Pages& pages, const QString& heading, const QAbstractItemModel& model) {
    pages.heading(heading);
    // The empty first title is the corner above the row titles, which the model counts in no
    // column.
    QStringList titles{QString()};
    for (int c = 0; c < model.columnCount(); ++c) titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QStringList> rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        QStringList cells{model.headerData(i, Qt::Vertical, Qt::DisplayRole).toString()};
        for (int c = 0; c < model.columnCount(); ++c) cells << model.index(i, c).data(Qt::DisplayRole).toString();
        rows << cells;
    }
    pages.table(titles, rows, 32);
}

}  // namespace

// Writes the answer first, then the result tables, the warnings, the conditions and one chart per
// scenario. Returns an empty string on success, otherwise a message to show. The layout is set
// before the painter begins and before Pages reads the page's size.
QString PaintComparisonReport(QPagedPaintDevice& device, const ComparisonInput& input, const ComparisonResult& result) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) return QStringLiteral("報告書のページを書き始められませんでした。");
    painter.setRenderHint(QPainter::Antialiasing);
    Pages pages(painter, device);
    pages.text(QStringLiteral("借り換え先の比較"), ReportFont(16, true), 3);
    pages.text(AnswerSentence(input, result), ReportFont(11, true), 2);

    pages.heading(QStringLiteral("いまのローンのままと比べた得失（諸費用と控除の差を含む。★ はそのシナリオで控除後の総負担が最も少ない選択）"));
    GridModel grid;
    grid.setComparison(input, result);
    QStringList titles{QString()};
    for (int j = 0; j < grid.columnCount(); ++j) titles << grid.headerData(j, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QStringList> rows;
    for (int i = 0; i < grid.rowCount(); ++i) {
        QStringList cells{grid.headerData(i, Qt::Vertical, Qt::DisplayRole).toString()};
        for (int j = 0; j < grid.columnCount(); ++j) cells << grid.index(i, j).data(Qt::DisplayRole).toString();
        rows << cells;
    }
    pages.table(titles, rows, 32);

    pages.heading(QStringLiteral("選択ごとの内訳"));
    DetailsModel details;
    details.setComparison(input, result);
    // `titles` and `rows` are used again from the grid, so both start afresh here.
    titles = QStringList{QString()};
    for (int c = 0; c < details.columnCount(); ++c) titles << details.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows.clear();
    for (int i = 0; i < details.rowCount(); ++i) {
        QStringList cells{details.headerData(i, Qt::Vertical, Qt::DisplayRole).toString()};
        for (int c = 0; c < details.columnCount(); ++c) cells << details.index(i, c).data(Qt::DisplayRole).toString();
        rows << cells;
    }
    pages.table(titles, rows, 32);

    CostsModel costs;
    costs.setComparison(input, result);
    PaintModel(pages, QStringLiteral("最も悪い場合（控除後の総負担は、返済額と諸費用から住宅ローン控除を差し引いた額）"), costs);
    CreditModel credits;
    credits.setComparison(input, result);
    // Without columns there is no credit to show, and the heading is left out with the table.
    if (credits.columnCount() > 0) PaintModel(pages, QStringLiteral("住宅ローン控除（借り換える月から受けられる合計）"), credits);
    // Those about the document come first, then those that need the result; the heading appears
    // only if there is at least one.
    QStringList warnings;
    for (const DocumentWarning& warning : DocumentWarnings(input)) warnings << ToQString(warning.message);
    warnings << AllWarnings(input, result);
    if (!warnings.isEmpty()) {
        pages.heading(QStringLiteral("注意"));
        for (const QString& warning : warnings) pages.text(QStringLiteral("・") + warning, ReportFont(9), 0.5);
    }
    PaintInputs(pages, input);
    // The heading stays with the first chart.
    pages.need(kChartHeightMm + 30);
    pages.heading(QStringLiteral("グラフ"));
    for (int j = 0; j < static_cast<int>(input.scenarios.size()); ++j) PaintChart(pages, input, j);
    // end() is called first, as it finishes the output and can itself fail; a page turn that
    // failed earlier gives the same message.
    if (!painter.end() || pages.failed()) return QStringLiteral("報告書のページを書き終えられませんでした。");
    return {};
}

}  // namespace tavrelo::comparison
