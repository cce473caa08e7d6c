// The plan window's and the report's wording of the results: yen amounts, terms, the
// break-even month, the summary line, the names of the patterns and of the result rows.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "plan.h"

namespace tavrelo::plan {

// "1,234,567円"; negative amounts with "-".
QString Yen(std::int64_t yen);
// Whole yen of an unrounded amount (floored), as Yen().
QString FlooredYen(double yen);
// 「2004年8月」.
QString MonthText(YearMonth month);
// 「2004年8月に諸費用を回収」 or 「諸費用を回収できません」.
QString BreakEvenText(const std::optional<YearMonth>& month);
// The net saving, "-1,234円（損）" when below zero.
QString NetSavingText(std::int64_t netSaving);

// The pattern whose net saving is the larger; `tie` when both are the same.
PlanPattern RecommendedPattern(const Plan& plan, PlanPattern tie);

// One line saying which pattern saves more after the costs and by how much.
QString SummaryText(const Plan& plan);

// The rows of the side-by-side results, and their texts for the current loan (column 0) and
// each pattern (columns 1 and 2).
enum class ResultLine {
    Monthly, Bonus, Term, Total, Saving, Costs, NetSaving, BreakEven,
};
inline constexpr int kResultLineCount = 8;
QString ResultLineCaption(ResultLine line);
QString ResultLineText(const Plan& plan, ResultLine line, int column);

// The six costs with their captions, in the core's order, as the plan charges them.
struct CostLine {
    QString caption;
    std::int64_t yen;
};
QList<CostLine> CostLines(const PlanCosts& costs);

// The chart in words, for a screen reader: the month each loan's balance reaches 0, the new
// loan's regular monthly payment in each pattern, and the month each makes up the costs (the
// break-even).
QString ChartDescription(const Plan& plan);

// The warning beside the guarantee refund when it is larger than the other five costs
// together; empty otherwise.
QString RefundNotice(const PlanCosts& costs);

}  // namespace tavrelo::plan
