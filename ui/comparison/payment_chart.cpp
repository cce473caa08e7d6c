// The comparison's chart of the monthly payments.
// SPDX-License-Identifier: MIT
#include "payment_chart.h"

#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QStringList>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <iterator>

#include "comparison_wording.h"
#include "year_chart.h"
#include "comparison.h"
#include "results_models.h"

namespace tavrelo::comparison {

PaymentChart::PaymentChart(QChart* chart) : chart_(chart) {
    const YearAxes axes = SetUpYearChart(chart_, QStringLiteral("毎月の返済額と累計の得失"),
                                                     QStringLiteral("毎月の返済額（円）"),
                                                     QStringLiteral("累計の得失（万円）"));
    years_ = axes.years;
    payments_ = axes.left;
    gains_ = axes.right;
    zero_ = new QLineSeries(chart_);
    zero_->setObjectName(QStringLiteral("serCmpZero"));
    zero_->setName(QStringLiteral("得失 0"));
    chart_->addSeries(zero_);
    zero_->attachAxis(years_);
    zero_->attachAxis(gains_);
    chart_->legend()->hide();
}

QList<LegendEntry> PaymentChart::legend() const {
    QList<LegendEntry> entries;
    for (QList<QLineSeries*> list : {lines_, cumulative_})
        for (QLineSeries* line : list) entries << LegendEntry{line->name(), line->pen()};
    entries << LegendEntry{zero_->name(), zero_->pen()};
    return entries;
}

void PaymentChart::clear() {
    for (QList<QLineSeries*>* list : {&lines_, &cumulative_}) {
        for (QLineSeries* line : *list) {
            chart_->removeSeries(line);
            delete line;
        }
        list->clear();
    }
    zero_->clear();
}

void PaymentChart::setComparison(const ComparisonInput& input, int scenario) {
    // The lines are kept from one comparison to the next: only their points and names change,
    // which spares the chart its layout of new series.
    const int count = static_cast<int>(input.offers.size() + input.prepayments.size()) + 1;
    bool added = false;
    while (lines_.size() > count) {
        QLineSeries* line = lines_.takeLast();
        chart_->removeSeries(line);
        delete line;
    }
    while (lines_.size() < count) {
        auto* line = new QLineSeries(chart_);
        line->setObjectName(QStringLiteral("serCmpPayment"));
        chart_->addSeries(line);
        line->attachAxis(years_);
        line->attachAxis(payments_);
        lines_ << line;
        added = true;
    }
    while (cumulative_.size() > count - 1) {
        QLineSeries* line = cumulative_.takeLast();
        chart_->removeSeries(line);
        delete line;
    }
    while (cumulative_.size() < count - 1) {
        auto* line = new QLineSeries(chart_);
        line->setObjectName(QStringLiteral("serCmpGain"));
        chart_->addSeries(line);
        line->attachAxis(years_);
        line->attachAxis(gains_);
        cumulative_ << line;
        added = true;
    }
    double high = 0;
    int longest = 0;
    QStringList highest;
    QStringList turns;
    QList<QPointF> points;
    for (int loan = -1; loan < count - 1; ++loan) {
        const std::vector<LedgerMonth> rows = LoanRows(input, scenario, loan);
        QLineSeries* line = lines_[loan + 1];
        const QString name = loan < 0 ? QStringLiteral("いまのローン") : OfferTitle(input, loan);
        if (line->name() != name) line->setName(name);
        points.clear();
        points.reserve(static_cast<qsizetype>(rows.size()) * 2 + 1);
        // Steps: each month's payment held until the next month begins.
        for (std::size_t t = 0; t < rows.size(); ++t) {
            const double start = YearOf(input.refinance) + (MonthOf(input.refinance) - 1 + static_cast<double>(t)) / 12.0;
            const double value = static_cast<double>(rows[t].monthlyInForce);
            if (!points.isEmpty() && points.last().y() != value) points << QPointF(start, points.last().y());
            if (points.isEmpty() || points.last().y() != value) points << QPointF(start, value);
            high = std::max(high, value);
        }
        if (!rows.empty())
            points << QPointF(YearOf(input.refinance) + (MonthOf(input.refinance) - 1 + static_cast<double>(rows.size())) / 12.0,
                              points.last().y());
        longest = std::max(longest, static_cast<int>(rows.size()));
        line->replace(points);
        std::size_t top = 0;
        for (std::size_t t = 1; t < rows.size(); ++t)
            if (rows[t].monthlyInForce > rows[top].monthlyInForce) top = t;
        if (!rows.empty())
            highest << QStringLiteral("%1は%2に%3円").arg(name, MonthName(input.refinance + static_cast<int>(top)),
                                                        QLocale(QLocale::English).toString(static_cast<qlonglong>(rows[top].monthlyInForce)));
    }
    const double first = YearOf(input.refinance) + (MonthOf(input.refinance) - 1) / 12.0;
    // What each offer has gained by the end of each month, in 万円, against zero.
    double low = 0, top = 0;
    std::vector<std::int64_t> positions;
    for (int offer = 0; offer < count - 1; ++offer) {
        QLineSeries* line = cumulative_[offer];
        const QString name = QStringLiteral("累計・") + OfferTitle(input, offer);
        if (line->name() != name) line->setName(name);
        points.clear();
        PositionsOf(input, scenario, offer, positions);
        if (!positions.empty()) {
            // Every sixth month and the last: the line's shape without thousands of points,
            // which would slow each recalculation's repaint several times over.
            points.reserve(static_cast<qsizetype>(positions.size() / 6 + 2));
            for (std::size_t t = 0; t < positions.size(); ++t) {
                if (t % 6 != 0 && t + 1 != positions.size()) continue;
                const double value = static_cast<double>(positions[t]) / 10'000.0;
                points << QPointF(first + static_cast<double>(t + 1) / 12.0, value);
                low = std::min(low, value);
                top = std::max(top, value);
            }
        }
        line->replace(points);
        // The month from which the advantage stays at zero or above (the break-even), if any.
        std::size_t from = positions.size();
        while (from > 0 && positions[from - 1] >= 0) --from;
        const QString title = OfferTitle(input, offer);
        if (positions.empty()) continue;
        if (from == positions.size()) turns << QStringLiteral("%1は最後まで得になりません").arg(title);
        else if (from == 0) turns << QStringLiteral("%1は初めから得です").arg(title);
        else turns << QStringLiteral("%1は%2から得に転じます").arg(title, MonthName(input.refinance + static_cast<int>(from)));
    }
    summary_ = QStringLiteral("毎月の返済額の最高：%1。累計の得失：%2。")
                   .arg(highest.join(QStringLiteral("、")), turns.isEmpty() ? QStringLiteral("なし") : turns.join(QStringLiteral("、")));
    const double last = first + std::max(1, longest) / 12.0;
    zero_->replace(QList<QPointF>{{first, 0.0}, {last, 0.0}});
    SetNiceRange(gains_, low, top);
    years_->setRange(first, first + std::max(1, longest) / 12.0);
    years_->setTickAnchor(YearOf(input.refinance));
    SetNiceRange(payments_, 0, std::max(1.0, high * 1.1));
    if (added) styleLines();
}

void PaymentChart::applyLook(const QPalette& palette, const QFont& font) {
    palette_ = palette;
    font_ = font;
    ApplyYearChartLook(chart_, {years_, payments_, gains_}, palette, font, palette.color(QPalette::Text));
    styleLines();
}

int PaymentChart::minimumHeight() const {
    const QFontMetrics metrics(font_);
    QFont bold = font_;
    bold.setBold(true);
    const int titles =
        std::max(metrics.horizontalAdvance(payments_->titleText()), metrics.horizontalAdvance(gains_->titleText()));
    // Above the plot the chart's title; below it the years' labels and their title; around it
    // the chart's margins and the gaps the chart leaves between each (a line's height each).
    const QMargins margins = chart_->margins();
    return titles + QFontMetrics(bold).lineSpacing() + 4 * metrics.lineSpacing() + margins.top() + margins.bottom() +
           metrics.height();
}

namespace {

// Colours told apart by most eyes (Okabe and Ito's set, then a brown and a grey), each with
// its lighter form for a dark background.
constexpr QRgb kOfferColours[] = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0xE69F00, 0x56B4E9, 0x8C564B, 0x7F7F7F};
constexpr int kColourCount = static_cast<int>(std::size(kOfferColours));

QColor OfferColour(int offer, bool dark) {
    const QColor colour = QColor::fromRgb(kOfferColours[offer % kColourCount]);
    return dark ? colour.lighter(140) : colour;
}

// The strokes of the payment lines, one a round of colours: past eight offers the colours
// come back with another stroke, so that no two lines look the same.
QList<qreal> PaymentDashes(int offer) {
    switch ((offer / kColourCount) % 3) {
        case 0: return {};
        case 1: return {6, 2, 1, 2};
        default: return {6, 2, 1, 2, 1, 2};
    }
}

// The cumulative lines, thinner and dashed; past eight offers, dotted.
QList<qreal> GainDashes(int offer) { return (offer / kColourCount) % 2 == 0 ? QList<qreal>{2.5, 1.5} : QList<qreal>{1, 1.5}; }

}  // namespace

void PaymentChart::styleLines() {
    // The current loan as a thick line of the text's colour; each offer in a colour of its own.
    const bool dark = palette_.color(QPalette::Base).lightnessF() < 0.5;
    for (int i = 0; i < lines_.size(); ++i) {
        QPen pen = lines_[i]->pen();
        pen.setWidthF(i == 0 ? 3 : 2);
        pen.setColor(i == 0 ? palette_.color(QPalette::Text) : OfferColour(i - 1, dark));
        const QList<qreal> dashes = i == 0 ? QList<qreal>{} : PaymentDashes(i - 1);
        if (dashes.isEmpty()) pen.setStyle(Qt::SolidLine);
        else pen.setDashPattern(dashes);
        lines_[i]->setPen(pen);
    }
    // Each offer's cumulative line in its payment line's colour, dashed; zero dotted.
    for (int i = 0; i < cumulative_.size(); ++i) {
        QPen pen = cumulative_[i]->pen();
        pen.setWidthF(1.5);
        pen.setColor(OfferColour(i, dark));
        pen.setDashPattern(GainDashes(i));
        cumulative_[i]->setPen(pen);
    }
    QPen zero(palette_.color(QPalette::Text));
    zero.setWidthF(1);
    zero.setStyle(Qt::DotLine);
    zero_->setPen(zero);
}

}  // namespace tavrelo::comparison
