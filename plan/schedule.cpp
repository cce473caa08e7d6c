// The month-by-month schedule of one pattern, from the ledgers of the current loan and the new
// one, and the break-even month it gives against the net cost.
// SPDX-License-Identifier: MIT
#include "schedule.h"

#include <algorithm>
#include <cmath>

#include "loan_ledger.h"
#include "refinancing_position.h"
#include "values.h"

namespace tavrelo {

namespace {

std::int64_t WholeYen(double money) { return static_cast<std::int64_t>(Floor(money)); }

// The ledger of each loan under a rate that holds from the refinancing month to its end, and
// the rate of each month, kept by each thread from one schedule to the next.
struct LedgerScratch {
    std::vector<MilliPercent> currentRates, newRates;
    std::vector<LedgerMonth> current, next;
};

// A loan of the plan at the refinancing month: both parts from their floored balances, each
// with the payment given, the bonus months on the loan's calendar.
LoanTerms Terms(const LoanAtRefinancing& loan, std::int64_t monthlyPayment, std::int64_t bonusPayment,
                bool newLoan) {
    LoanTerms terms;
    terms.months = loan.values.RestMon;
    terms.monthly = {LedgerStartBalances(loan).monthly, monthlyPayment};
    terms.bonus = {LedgerStartBalances(loan).bonus, bonusPayment};
    terms.firstBonus = FirstBonusMonth(MakeMonthIndex(loan.refinancing), loan.bonusMonth);
    terms.newLoan = newLoan;
    return terms;
}

}  // namespace

MilliPercent ToMilliPercent(double percent) {
    return static_cast<MilliPercent>(std::llround(percent * 1000));
}

PartBalances LedgerStartBalances(const LoanAtRefinancing& loan) {
    return {WholeYen(loan.values.RestDebtMon), WholeYen(loan.values.RestDebtBns)};
}

std::vector<ScheduleRow> BuildSchedule(const LoanAtRefinancing& loan, PlanPattern pattern) {
    std::vector<ScheduleRow> rows;
    BuildSchedule(loan, pattern, rows);
    return rows;
}

namespace {

// The current loan's ledger in scratch.current, the rates of both loans in scratch.
void RunCurrentLoan(const LoanAtRefinancing& loan, LedgerScratch& scratch) {
    const LoanTerms current = Terms(loan, WholeYen(loan.values.MonPay), WholeYen(loan.values.BnsPay), false);
    const std::size_t length = static_cast<std::size_t>(std::max(current.months, 0));
    scratch.currentRates.assign(length, ToMilliPercent(loan.kinri));
    scratch.newRates.assign(length, ToMilliPercent(loan.kinri2));
    RunLedger(current, scratch.currentRates, scratch.current);
}

// The new loan of the pattern beside the current one's ledger, into rows.
void RunPattern(const LoanAtRefinancing& loan, PlanPattern pattern, LedgerScratch& scratch,
                std::vector<ScheduleRow>& rows) {
    const SimValues& v = loan.values;
    // The lower payments, or the current ones kept: each part then ends with the payment that
    // repays it, and the new loan's term is the months until both are repaid.
    const LoanTerms next = pattern == PlanPattern::ReducePayment
                               ? Terms(loan, WholeYen(v.NewMonPay), WholeYen(v.NewBnsPay), true)
                               : Terms(loan, WholeYen(v.MonPay), WholeYen(v.BnsPay), true);
    RunLedger(next, scratch.newRates, scratch.next);

    const std::size_t length = scratch.current.size();
    rows.resize(length);
    const MonthIndex start = MakeMonthIndex(loan.refinancing);
    std::int64_t difference = 0;
    for (std::size_t m = 0; m < length; ++m) {
        const LedgerMonth& now = scratch.current[m];
        const LedgerMonth& then = scratch.next[m];
        ScheduleRow& row = rows[m];
        row.when = ToYearMonth(start + static_cast<MonthIndex>(m));
        row.currentMonthly = now.monthlyPayment;
        row.currentBonus = now.bonusPayment;
        row.newMonthly = then.monthlyPayment;
        row.newBonus = then.bonusPayment;
        // A loan without a bonus part has bonus months on its calendar but pays nothing in them.
        row.bonusMonth = row.currentBonus > 0 || row.newBonus > 0;
        row.currentBalance = now.Owed();
        row.newBalance = then.Owed();
        difference += now.Payment() - then.Payment();
        row.difference = difference;
    }
}

}  // namespace

void BuildSchedule(const LoanAtRefinancing& loan, PlanPattern pattern, std::vector<ScheduleRow>& rows) {
    thread_local LedgerScratch scratch;
    RunCurrentLoan(loan, scratch);
    RunPattern(loan, pattern, scratch, rows);
}

void BuildSchedules(const LoanAtRefinancing& loan, std::vector<ScheduleRow>& reduce,
                    std::vector<ScheduleRow>& shorten) {
    thread_local LedgerScratch scratch;
    RunCurrentLoan(loan, scratch);
    RunPattern(loan, PlanPattern::ReducePayment, scratch, reduce);
    RunPattern(loan, PlanPattern::ShortenTerm, scratch, shorten);
}

std::int64_t Position(const ScheduleRow& row, std::int64_t netCost) {
    return PositionAfter(row.difference - netCost, row.currentBalance, row.newBalance);
}

std::optional<YearMonth> BreakEvenMonth(const std::vector<ScheduleRow>& schedule,
                                        std::int64_t netCost) {
    BreakEven breakEven;
    for (const ScheduleRow& row : schedule) breakEven.Add(Position(row, netCost));
    const std::optional<std::size_t> month = breakEven.Month();
    if (!month) return std::nullopt;
    return schedule[*month].when;
}

}  // namespace tavrelo
