// A refinancing plan from its texts: the loan, the costs, and both patterns.
// SPDX-License-Identifier: MIT
#include "plan.h"

#include "loan_input.h"

namespace tavrelo {

std::string_view PatternName(std::int16_t simType) {
    return kSimTypeEntries[simType == ReducePayment ? ReducePayment : ShortenTerm];
}

PlanOutcome CalculatePlan(const PlanTexts& texts, int currentYear) {
    PlanOutcome outcome;
    CalculatePlan(texts, currentYear, outcome);
    return outcome;
}

void CalculatePlan(const PlanTexts& texts, int currentYear, PlanOutcome& outcome) {
    outcome.written = texts;
    Plan& plan = outcome.plan;
    plan.loan = LoanAtRefinancing{};
    outcome.failure = ReadLoan(texts.way, texts.loan, currentYear, outcome.written.loan, plan.loan);
    if (outcome.failure) {
        const LoanAtRefinancing loan = plan.loan;  // what was read of it before the failure
        plan = Plan{};
        plan.loan = loan;
        return;
    }

    const SimValues& v = plan.loan.values;
    plan.balance = v.RestDebtMon + v.RestDebtBns;
    outcome.failure = ReadCosts(texts.costs, plan.balance, plan.costs, outcome.written.costs);
    if (outcome.failure) {
        plan = Plan{};
        return;
    }

    const std::int64_t netCost = plan.costs.Net();
    for (const std::int16_t simType : {std::int16_t{ReducePayment}, std::int16_t{ShortenTerm}}) {
        PatternPlan& p = plan.patterns[simType == ReducePayment ? 0 : 1];
        p.simType = simType;
        p.result = FormatSimResult(v, simType);
        BuildSchedule(plan.loan, simType, p.schedule);
        // D in the last month is every payment of the current loan less every payment of the
        // new one: the PayAll saving.
        p.saving = p.schedule.empty() ? 0 : p.schedule.back().difference;
        p.netSaving = p.saving - netCost;
        p.breakEven = BreakEvenMonth(p.schedule, netCost);
        p.shortens = simType != ReducePayment && v.NewTrm < v.RestMon;
    }
}

}  // namespace tavrelo
