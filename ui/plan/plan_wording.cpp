// The plan window's and the report's wording of the results.
// SPDX-License-Identifier: MIT
#include "plan_wording.h"

#include <optional>
#include <vector>

#include "qt_text.h"
#include "schedule_csv.h"
#include "values.h"

namespace tavrelo::plan {
namespace {

// The figure arrives as text, so callers add only the unit. `column` is cast to an unsigned index,
// so it must not be negative; ResultLineText passes 0 or 1.
QString TableText(const SimResult& result, ResultRow row, int column) {
    return ToQString(result.Text(row, static_cast<std::size_t>(column)));
}

// Years and months sit in two separate rows of the same table column. Both go into one arg() call,
// which fills the places in a single pass.
QString TermText(const SimResult& result, int column) {
    return QStringLiteral("%1年%2か月")
        .arg(TableText(result, ResultRow::PayTrmYer, column),
             TableText(result, ResultRow::PayTrmMon, column));
}

// For figures that are already text; amounts held as integers go through Yen(), which groups the
// digits itself.
QString WithYen(const QString& figure) { return figure + QStringLiteral("円"); }

}  // namespace

QString Yen(std::int64_t yen) { return ToQString(Grouped(yen)) + QStringLiteral("円"); }

// Floor comes before the cast because a cast alone cuts toward zero, which differs from flooring
// for negative amounts.
QString FlooredYen(double yen) { return Yen(static_cast<std::int64_t>(Floor(yen))); }

QString MonthText(YearMonth month) { return QStringLiteral("%1年%2月").arg(month.year).arg(month.month); }

QString BreakEvenText(const std::optional<YearMonth>& month) {
    if (!month) return QStringLiteral("諸費用を回収できません");
    return MonthText(*month) + QStringLiteral("に諸費用を回収");
}

QString ChartDescription(const Plan& plan) {
    // What the lines show: when each loan's balance reaches 0 (its last payment), then the new
    // loan's regular payment (the first, not the last, which settles what flooring left over)
    // and when the cumulative difference first makes up the costs.
    const auto paysIn = [](const ScheduleRow& row, bool current) {
        // A month with only a bonus payment still counts as paid in, so either amount above 0 is
        // enough.
        return current ? row.currentMonthly > 0 || row.currentBonus > 0 : row.newMonthly > 0 || row.newBonus > 0;
    };
    // Each row carries both loans, so the shorter one has rows without payments at the end.
    // Searching backwards skips them: if the new loan pays in rows 1 to 100 of 120, the search
    // passes 20 rows and returns the month of row 100. Empty when the loan pays in no row.
    const auto lastPayment = [&](const std::vector<ScheduleRow>& schedule, bool current) -> std::optional<YearMonth> {
        for (auto row = schedule.rbegin(); row != schedule.rend(); ++row)
            if (paysIn(*row, current)) return row->when;
        return std::nullopt;
    };
    QStringList ends, payments, breakEven;
    for (const PatternPlan& pattern : plan.patterns) {
        // Also guards the front() call below, which needs at least one row.
        if (pattern.schedule.empty()) continue;
        // The current loan is named once, from the first schedule that has rows. This has to run
        // before the pattern's own entry is added, since an empty `ends` is what marks the loan as
        // not yet named.
        if (ends.isEmpty())
            if (const auto end = lastPayment(pattern.schedule, true))
                ends << QStringLiteral("いまのローンは%1").arg(MonthText(*end));
        const QString title = QStringLiteral("「%1」").arg(ToQString(PatternTitle(pattern.pattern)));
        if (const auto end = lastPayment(pattern.schedule, false)) ends << title + QStringLiteral("は") + MonthText(*end);
        payments << QStringLiteral("%1は%2").arg(title, Yen(pattern.schedule.front().newMonthly));
        breakEven << title + QStringLiteral("は") + BreakEvenText(pattern.breakEven);
    }
    // Every schedule with rows adds a payment, so an empty list means there was nothing to
    // describe.
    if (payments.isEmpty()) return {};
    return QStringLiteral("残高を返し終わる月：%1。借り換え後の毎月の返済額：%2。損益分岐：%3。")
        .arg(ends.join(QStringLiteral("、")), payments.join(QStringLiteral("、")), breakEven.join(QStringLiteral("、")));
}

// -1234 becomes 「-1,234円（損）」. ResultsPanel::figuresText matches exactly this form, minus sign and
// suffix included, to copy the bare number; a change here has to be made in its pattern too.
QString NetSavingText(std::int64_t netSaving) {
    if (netSaving < 0) return Yen(netSaving) + QStringLiteral("（損）");
    return Yen(netSaving);
}

namespace {

// 「1,234円の得」, 「1,234円の損」 or 「得も損もなし」.
QString Outcome(std::int64_t netSaving) {
    if (netSaving > 0) return Yen(netSaving) + QStringLiteral("の得");
    // Negated because the word already says it is a loss: -1234 gives 「1,234円の損」.
    if (netSaving < 0) return Yen(-netSaving) + QStringLiteral("の損");
    return QStringLiteral("得も損もなし");
}

// From when each pattern is ahead, and whether the one that saves more is ahead later.
QString AheadSentence(const PatternPlan& better, const PatternPlan& other) {
    const QString b = ToQString(PatternTitle(better.pattern));
    const QString o = ToQString(PatternTitle(other.pattern));
    // The result is appended to a finished sentence, so an empty string simply leaves the summary
    // without this part.
    if (!better.breakEven) return {};
    if (!other.breakEven)
        return QStringLiteral("「%1」は%2から得になります（「%3」は諸費用を回収できません）。")
            .arg(b, MonthText(*better.breakEven), o);
    // Month indexes put year and month into one order. Here the pattern that saves more gets ahead
    // later, so the other one is named first.
    if (MakeMonthIndex(*better.breakEven) > MakeMonthIndex(*other.breakEven))
        return QStringLiteral("ただし、得になるのは「%1」のほうが早く、%2からです（「%3」は%4から）。")
            .arg(o, MonthText(*other.breakEven), b, MonthText(*better.breakEven));
    if (*better.breakEven == *other.breakEven)
        return QStringLiteral("どちらも%1から得になります。").arg(MonthText(*better.breakEven));
    // What remains is `better` being ahead first as well, so both advantages go to the same
    // pattern.
    return QStringLiteral("得になるのも「%1」のほうが早く、%2からです（「%3」は%4から）。")
        .arg(b, MonthText(*better.breakEven), o, MonthText(*other.breakEven));
}

}  // namespace

// Only the net savings count, even when both are losses: -5,000 against -8,000 picks the first,
// the smaller loss.
PlanPattern RecommendedPattern(const Plan& plan, PlanPattern tie) {
    const std::int64_t reduce = plan.Pattern(PlanPattern::ReducePayment).netSaving;
    const std::int64_t shorten = plan.Pattern(PlanPattern::ShortenTerm).netSaving;
    if (reduce == shorten) return tie;
    return reduce > shorten ? PlanPattern::ReducePayment : PlanPattern::ShortenTerm;
}

// Equal savings are dealt with first, so that below one pattern is strictly better. The sign of
// the better saving then chooses between a loss, neither gain nor loss, and a gain.
QString SummaryText(const Plan& plan) {
    const PatternPlan& reduce = plan.Pattern(PlanPattern::ReducePayment);
    const PatternPlan& shorten = plan.Pattern(PlanPattern::ShortenTerm);
    // A loss is said as a loss of so many yen, never as a negative figure.
    if (reduce.netSaving == shorten.netSaving) {
        if (reduce.netSaving < 0)
            return QStringLiteral("諸費用を差し引くと、どちらのパターンでも%1の損になります。")
                .arg(Yen(-reduce.netSaving));
        if (reduce.netSaving == 0)
            return QStringLiteral("諸費用を差し引くと、どちらのパターンでも得も損もありません。");
        // Equal in the end; the one ahead sooner is named.
        const PatternPlan& sooner = reduce.breakEven && shorten.breakEven &&
                                            MakeMonthIndex(*shorten.breakEven) < MakeMonthIndex(*reduce.breakEven)
                                        ? shorten
                                        : reduce;
        return QStringLiteral("諸費用を差し引いた節約額は、どちらのパターンも%1で同じです。")
                   .arg(Yen(reduce.netSaving)) +
               AheadSentence(sooner, &sooner == &reduce ? shorten : reduce);
    }
    const PatternPlan& better = reduce.netSaving > shorten.netSaving ? reduce : shorten;
    // `better` refers to one of the two plans rather than copying it, so comparing addresses tells
    // which one is left.
    const PatternPlan& other = &better == &reduce ? shorten : reduce;
    // Above 0 here, and larger than the better saving when the other pattern loses: 300,000
    // against -20,000 gives a margin of 320,000, with the two figures worded as a gain and a loss.
    const std::int64_t margin = better.netSaving - other.netSaving;
    if (better.netSaving < 0)
        return QStringLiteral("諸費用を差し引くと、どちらのパターンでも得になりません。"
                              "損が少ないのは「%1」で、%2の損です。")
            .arg(ToQString(PatternTitle(better.pattern)), Yen(-better.netSaving));
    // The other pattern is below 0 here, so only the better one can be said to break even.
    if (better.netSaving == 0)
        return QStringLiteral("諸費用を差し引くと、どちらのパターンでも得になりません。"
                              "「%1」なら得も損もありません。")
            .arg(ToQString(PatternTitle(better.pattern)));
    return QStringLiteral("諸費用を差し引くと、最後までに「%1」のほうが%2多く得になります"
                          "（「%1」は%3、「%4」は%5）。")
               .arg(ToQString(PatternTitle(better.pattern)), Yen(margin), Outcome(better.netSaving),
                    ToQString(PatternTitle(other.pattern)), Outcome(other.netSaving)) +
           AheadSentence(better, other);
}

// The switch has no default, so a compiler that checks enum switches can report a line added
// without a caption. The final return covers values outside the enum.
QString ResultLineCaption(ResultLine line) {
    switch (line) {
        case ResultLine::Monthly: return QStringLiteral("毎月の返済額");
        case ResultLine::Bonus: return QStringLiteral("ボーナス時の返済額");
        case ResultLine::Term: return QStringLiteral("残り返済期間");
        case ResultLine::Total: return QStringLiteral("残り返済合計");
        case ResultLine::Saving: return QStringLiteral("返済合計の減る額");
        case ResultLine::Costs: return QStringLiteral("諸費用");
        case ResultLine::NetSaving: return QStringLiteral("諸費用を引いた節約額");
        case ResultLine::BreakEven: return QStringLiteral("損益分岐");
    }
    return {};
}

// The first switch reads the loan table, which has figures for the current loan too; the second
// reads values that exist only for a pattern.
QString ResultLineText(const Plan& plan, ResultLine line, int column) {
    // Column 0 is the current loan, the same in both tables; its saving and cost rows are empty.
    const PatternPlan& pattern = plan.Pattern(column == 2 ? PlanPattern::ShortenTerm : PlanPattern::ReducePayment);
    const SimResult& result = pattern.result;
    // Each pattern's table holds the current loan in column 0 and the new loan in column 1. Panel
    // column 2 therefore reads column 1 of the ShortenTerm table.
    const int tableColumn = column == 0 ? 0 : 1;
    switch (line) {
        case ResultLine::Monthly: return WithYen(TableText(result, ResultRow::PayMon, tableColumn));
        case ResultLine::Bonus: return WithYen(TableText(result, ResultRow::PayBns, tableColumn));
        case ResultLine::Term: return TermText(result, tableColumn);
        case ResultLine::Total: return WithYen(TableText(result, ResultRow::PayAll, tableColumn));
        default: break;
    }
    // Has to stay between the switches: earlier it would blank the current loan's payments, later
    // it would show a pattern's saving as the current loan's.
    if (column == 0) return QStringLiteral("—");
    switch (line) {
        case ResultLine::Saving: return Yen(pattern.saving);
        case ResultLine::Costs: return Yen(plan.costs.Net());
        case ResultLine::NetSaving: return NetSavingText(pattern.netSaving);
        case ResultLine::BreakEven: return BreakEvenText(pattern.breakEven);
        default: return {};
    }
}

QString RefundNotice(const PlanCosts& costs) {
    // A refund that exactly equals the other costs gives a net of 0 and no notice.
    if (costs.Net() >= 0) return {};
    // The net already has the refund taken off, so adding it back gives the other costs. With a
    // refund of 100,000 and a net of -30,000, the others are 70,000 and the excess shown is
    // 30,000.
    return QStringLiteral("保証料の戻りが、ほかの諸費用の合計（%1）を上回っています。戻る額をお確かめください"
                          "（上回る%2を得として計算しています）。")
        .arg(Yen(costs.refund + costs.Net()), Yen(-costs.Net()));
}

// The refund is negated so that the listed amounts add up to the net total that the results panel
// prints after them.
QList<CostLine> CostLines(const PlanCosts& costs) {
    return {
        {QStringLiteral("事務手数料"), costs.handling},
        {QStringLiteral("保証料"), costs.guarantee},
        {QStringLiteral("登記費用"), costs.registration},
        {QStringLiteral("印紙税"), costs.stamp},
        {QStringLiteral("繰上返済手数料"), costs.early},
        {QStringLiteral("保証料の戻り"), -costs.refund},
    };
}

}  // namespace tavrelo::plan
