// A refinancing plan from its texts: the loan, the costs, and both patterns.
// SPDX-License-Identifier: MIT
#include "plan.h"

#include "box_texts.h"
#include "loan_input.h"
#include "values.h"

namespace tavrelo {

namespace {

struct ScheduleTotals {
    std::int64_t current = 0;  // every payment of the current loan
    std::int64_t next = 0;     // every payment of the new loan
    int newMonths = 0;         // the months until the new loan's last payment
};

ScheduleTotals TotalsOf(const std::vector<ScheduleRow>& schedule) {
    ScheduleTotals totals;
    for (std::size_t m = 0; m < schedule.size(); ++m) {
        const ScheduleRow& row = schedule[m];
        totals.current += row.currentMonthly + row.currentBonus;
        const std::int64_t paid = row.newMonthly + row.newBonus;
        totals.next += paid;
        if (paid > 0) totals.newMonths = static_cast<int>(m) + 1;
    }
    return totals;
}

// The table as the main window lays it out, its totals those of the ledgers.
ResultCells TableCells(const SimValues& v, PlanPattern pattern, const ScheduleTotals& totals) {
    ResultCells cells = CalcResultCells(v, ToSimType(pattern));
    auto total = [&cells](std::size_t column) -> ResultCell& {
        return cells[static_cast<std::size_t>(ResultRow::PayAll)][column];
    };
    total(0).value = static_cast<double>(totals.current);
    total(1).value = static_cast<double>(totals.next);
    total(2).value = static_cast<double>(totals.current - totals.next);
    return cells;
}

}  // namespace

std::optional<PlanFailure> CheckPlanAgainst(const Plan& plan, std::optional<YearMonth> today) {
    const YearMonth refinancing = plan.loan.refinancing;
    if (today && MakeMonthIndex(refinancing) < MakeMonthIndex(*today)) {
        return PlanFailure{"借り換え予定は今月（" + std::to_string(today->year) + "年" +
                               std::to_string(today->month) + "月）以降の年月で入力してください",
                           refinancing.year < today->year ? PlanField::KariYYYY : PlanField::KariMM};
    }
    const auto balance = static_cast<std::int64_t>(Floor(plan.balance));
    if (plan.costs.refund > balance) {
        return PlanFailure{"保証料の戻りは借り換え時の残高（" + Grouped(balance) +
                               "円）以下で入力してください",
                           PlanField::Refund};
    }
    return std::nullopt;
}

PlanOutcome CalculatePlan(const PlanTexts& texts, PlanToday today) {
    PlanOutcome outcome;
    CalculatePlan(texts, today, outcome);
    return outcome;
}

void CalculatePlan(const PlanTexts& texts, PlanToday today, PlanOutcome& outcome) {
    outcome.written = texts;  // a text refused is kept as typed
    Plan& plan = outcome.plan;
    plan.loan = LoanAtRefinancing{};
    LoanTexts& loanTexts = outcome.written.loan;
    outcome.failure = ReadBoxTexts(texts.way, texts.loan, loanTexts);
    if (!outcome.failure)
        outcome.failure = ReadLoan(texts.way, loanTexts, today.year, loanTexts, plan.loan);
    if (outcome.failure) {
        plan = Plan{};
        return;
    }

    SimValues& v = plan.loan.values;
    plan.balance = static_cast<double>(LedgerStartBalances(plan.loan).Sum());
    outcome.failure = ReadCosts(texts.costs, LedgerStartBalances(plan.loan).Sum(), plan.costs,
                                outcome.written.costs);
    if (!outcome.failure) outcome.failure = CheckPlanAgainst(plan, today.month != 0
                                                                    ? YearMonth{today.year, today.month}
                                                                    : std::optional<YearMonth>());
    if (outcome.failure) {
        plan = Plan{};
        return;
    }

    const std::int64_t netCost = plan.costs.Net();
    BuildSchedules(plan.loan, plan.patterns[0].schedule, plan.patterns[1].schedule);
    for (std::size_t i = 0; i < kPlanPatterns.size(); ++i) {
        const PlanPattern pattern = kPlanPatterns[i];
        PatternPlan& p = plan.patterns[i];
        p.pattern = pattern;
        const ScheduleTotals totals = TotalsOf(p.schedule);
        // The shortened loan's term: the months until both its parts are repaid.
        if (pattern == PlanPattern::ShortenTerm) v.NewTrm = static_cast<std::int16_t>(totals.newMonths);
        p.result = FormatResultCells(TableCells(v, pattern, totals));
        // D in the last month is every payment of the current loan less every payment of the
        // new one: the PayAll saving.
        p.saving = totals.current - totals.next;
        p.netSaving = p.saving - netCost;
        p.breakEven = BreakEvenMonth(p.schedule, netCost);
        p.shortens = pattern == PlanPattern::ShortenTerm && v.NewTrm < v.RestMon;
    }
}

}  // namespace tavrelo
