// The month-by-month schedule of one pattern: what the current loan and the new loan pay in
// each calendar month from the refinancing month on, what each still owes, and the running
// difference; and the break-even month it gives against the net cost.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim_input.h"
#include "sim_result.h"

namespace tavrelo {

struct YearMonth {
    int year = 0;
    int month = 0;  // 1-12

    bool operator==(const YearMonth&) const = default;
};

struct ScheduleRow {
    YearMonth when;
    bool bonusMonth = false;     // a month in which either loan makes a bonus payment
    std::int64_t currentMonthly = 0;  // whole yen the current loan pays this month
    std::int64_t currentBonus = 0;
    std::int64_t newMonthly = 0;      // whole yen the new loan pays this month
    std::int64_t newBonus = 0;
    double currentBalance = 0;   // principal the current loan still owes after this month, yen
    double newBalance = 0;       // the same for the new loan
    std::int64_t difference = 0; // D: all the current loan paid so far less all the new loan paid
};

// The current loan at the refinancing month, however it was described.
struct LoanAtRefinancing {
    SimValues values;          // the nine values
    double kinri = 0;          // current annual rate, percent
    double kinri2 = 0;         // new annual rate, percent
    YearMonth refinancing;     // the first month of the schedule
    // Month indexes (year × 12 + month) of bonus months are congruent to this modulo 6; none
    // when the loan has no bonus calendar (a statement without a bonus part or month).
    std::optional<int> bonusPhase;
};

// Both patterns' schedules run from the refinancing month to the later of the two loans'
// last payments. Their payment totals are the result table's PayAll figures.
std::vector<ScheduleRow> BuildSchedule(const LoanAtRefinancing& loan, std::int16_t simType);
// The same into rows, whose storage is reused, as is this thread's scratch for the balances:
// no allocation once the storage is large enough.
void BuildSchedule(const LoanAtRefinancing& loan, std::int16_t simType, std::vector<ScheduleRow>& rows);

// The earliest month from which D stays at or above the net cost to the schedule's end; none
// when the last month's D is below it.
std::optional<YearMonth> BreakEvenMonth(const std::vector<ScheduleRow>& schedule,
                                        std::int64_t netCost);

}  // namespace tavrelo
