// The figures of a plan's schedule, one table of them: what each is called and what it is in a
// month. The CSV, the plan window's schedule and its report all take their columns from it.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "schedule.h"

namespace tavrelo {

// The schedule's figures, in the order the window shows them after the month and the CSV
// writes them after the pattern, year and month.
enum class ScheduleFigure {
    BonusMonth, CurrentMonthly, CurrentBonus, NewMonthly, NewBonus, CurrentBalance, NewBalance,
    Difference, Position,
};

struct ScheduleColumn {
    ScheduleFigure figure;
    // The title, the same in the CSV's header, the window's table and the report; where a
    // table's header breaks it in two it holds a "\n" (otherwise after the first 「の」).
    std::string_view title;
    // The figure in the month: whole yen, or for the bonus month 1 (a bonus payment) or 0.
    // netCost is the costs less the refund, which the position counts.
    std::int64_t (*value)(const ScheduleRow& row, std::int64_t netCost);
    bool mark = false;       // shown as 「○」 or nothing, not as yen
    bool bonusOnly = false;  // a bonus payment: shown only in the months that have one
    bool inCsv = true;       // the CSV leaves out the position, which depends on the costs
};

inline constexpr std::array<ScheduleColumn, 9> kScheduleColumns = {{
    {ScheduleFigure::BonusMonth, "ボーナス月",
     [](const ScheduleRow& r, std::int64_t) -> std::int64_t { return r.bonusMonth ? 1 : 0; }, true},
    {ScheduleFigure::CurrentMonthly, "現状の毎月返済額",
     [](const ScheduleRow& r, std::int64_t) { return r.currentMonthly; }},
    {ScheduleFigure::CurrentBonus, "現状のボーナス返済額",
     [](const ScheduleRow& r, std::int64_t) { return r.currentBonus; }, false, true},
    {ScheduleFigure::NewMonthly, "借り換え後の毎月返済額",
     [](const ScheduleRow& r, std::int64_t) { return r.newMonthly; }},
    {ScheduleFigure::NewBonus, "借り換え後のボーナス返済額",
     [](const ScheduleRow& r, std::int64_t) { return r.newBonus; }, false, true},
    {ScheduleFigure::CurrentBalance, "現状の残高",
     [](const ScheduleRow& r, std::int64_t) { return r.currentBalance; }},
    {ScheduleFigure::NewBalance, "借り換え後の残高",
     [](const ScheduleRow& r, std::int64_t) { return r.newBalance; }},
    {ScheduleFigure::Difference, "累計差額",
     [](const ScheduleRow& r, std::int64_t) { return r.difference; }},
    {ScheduleFigure::Position, "この月に完済\nした場合の得",
     [](const ScheduleRow& r, std::int64_t netCost) { return Position(r, netCost); }, false, false, false},
}};

constexpr const ScheduleColumn& ColumnOf(ScheduleFigure figure) {
    return kScheduleColumns[static_cast<std::size_t>(figure)];
}

// Whether the month shows the figure: a bonus payment only in the months that have one (or
// that pay one).
inline bool Shown(const ScheduleColumn& column, const ScheduleRow& row) {
    return !column.bonusOnly || row.bonusMonth || column.value(row, 0) != 0;
}

}  // namespace tavrelo
