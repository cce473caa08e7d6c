// The month-by-month schedule of one pattern: what the current loan and the new loan pay in
// each calendar month from the refinancing month on, what each still owes, and the running
// difference, all from each loan's ledger; and the break-even month it gives against the net
// cost.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calendar_month.h"
#include "level_payment.h"
#include "plan_pattern.h"
#include "sim_input.h"
#include "sim_result.h"

namespace tavrelo {

struct ScheduleRow {
    YearMonth when;
    bool bonusMonth = false;     // a month in which either loan makes a bonus payment
    std::int64_t currentMonthly = 0;  // whole yen the current loan pays this month
    std::int64_t currentBonus = 0;
    std::int64_t newMonthly = 0;      // whole yen the new loan pays this month
    std::int64_t newBonus = 0;
    std::int64_t currentBalance = 0;  // whole yen the current loan still owes after this month
    std::int64_t newBalance = 0;      // the same for the new loan
    std::int64_t difference = 0; // D: all the current loan paid so far less all the new loan paid
};

// The current loan at the refinancing month, however it was described.
struct LoanAtRefinancing {
    SimValues values;          // the nine values
    double kinri = 0;          // current annual rate, percent
    double kinri2 = 0;         // new annual rate, percent
    YearMonth refinancing;     // the first month of the schedule
    // A month of the year (1-12) in which the loan pays a bonus, the other six months later;
    // 0 when the loan has no bonus calendar (a statement without a bonus part or month).
    int bonusMonth = 0;
};

// The rate of a ledger: a percentage typed with at most three decimals, in thousandths.
MilliPercent ToMilliPercent(double percent);

// Where the ledgers of a plan start: each part's balance at the refinancing month, floored to
// the yen. The balance a plan shows, and its costs are reckoned on, is their sum.
struct PartBalances {
    std::int64_t monthly = 0;
    std::int64_t bonus = 0;

    std::int64_t Sum() const { return monthly + bonus; }
};
PartBalances LedgerStartBalances(const LoanAtRefinancing& loan);

// Both patterns' schedules run the current loan's remaining months from the refinancing month,
// each loan as its lender runs it: interest floored each payment, the bonus part apart, each
// part's last payment settling what is left. The new loan's payments are the lower ones
// (ReducePayment) or the current ones until each part is repaid (ShortenTerm), so the new
// loan never outlasts the current one. Their payment totals are the plan's PayAll figures.
std::vector<ScheduleRow> BuildSchedule(const LoanAtRefinancing& loan, PlanPattern pattern);
// The same into rows, whose storage is reused, as is this thread's scratch for the balances:
// no allocation once the storage is large enough.
void BuildSchedule(const LoanAtRefinancing& loan, PlanPattern pattern, std::vector<ScheduleRow>& rows);
// Both patterns' schedules at once, the current loan's ledger run once for both.
void BuildSchedules(const LoanAtRefinancing& loan, std::vector<ScheduleRow>& reduce,
                    std::vector<ScheduleRow>& shorten);

// Where the homeowner stands after the row's month against not refinancing: D less the net
// cost, plus what the current loan would still owe less what the new one owes. Repaying both
// then (selling, moving) leaves this much ahead.
std::int64_t Position(const ScheduleRow& row, std::int64_t netCost);

// The earliest month from which the position stays at or above zero to the schedule's end;
// none when the last month's position (the net saving) is below zero.
std::optional<YearMonth> BreakEvenMonth(const std::vector<ScheduleRow>& schedule,
                                        std::int64_t netCost);

}  // namespace tavrelo
