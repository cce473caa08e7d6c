// A calendar month as one count of months, and where a loan's bonus months fall: the months
// the plan and the comparison put their loans' ledgers on.
// SPDX-License-Identifier: MIT
#pragma once

namespace tavrelo {

// A calendar month as a year and a month of the year.
struct YearMonth {
    int year = 0;
    int month = 0;  // 1-12

    bool operator==(const YearMonth&) const = default;
};

// A calendar month as a count of months from January of year 0: year × 12 + (month − 1).
// Months are added and compared as numbers; years are 0 or later.
using MonthIndex = int;

constexpr MonthIndex MakeMonthIndex(int year, int month) { return year * 12 + (month - 1); }
constexpr MonthIndex MakeMonthIndex(YearMonth month) { return MakeMonthIndex(month.year, month.month); }
constexpr int YearOf(MonthIndex m) { return m / 12; }
constexpr int MonthOf(MonthIndex m) { return m % 12 + 1; }
constexpr YearMonth ToYearMonth(MonthIndex m) { return {YearOf(m), MonthOf(m)}; }

// The first month t ≥ 0, counted from `start` (t = 0), in which a loan whose bonus payments
// fall in `bonusMonth` (1-12) and six months later pays a bonus; −1 for a bonusMonth of 0 (no
// bonus calendar). Always below 6.
constexpr int FirstBonusMonth(MonthIndex start, int bonusMonth) {
    if (bonusMonth == 0) return -1;
    return ((bonusMonth - MonthOf(start)) % 6 + 6) % 6;
}

}  // namespace tavrelo
