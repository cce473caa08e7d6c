// A refinancing plan from its texts: the loan, the costs, and both patterns.
// SPDX-License-Identifier: MIT
#include "plan.h"

#include "loan_input.h"

namespace tavrelo {

std::string_view PatternName(std::int16_t simType) {
    return simType == ReducePayment ? "毎回の返済額を軽減！" : "残り返済期間を短縮！";
}

PlanOutcome CalculatePlan(const PlanTexts& texts, int currentYear) {
    PlanOutcome outcome;
    outcome.written = texts;
    Plan& plan = outcome.plan;
    outcome.failure = ReadLoan(texts.way, texts.loan, currentYear, outcome.written.loan, plan.loan);
    if (outcome.failure) return outcome;

    const SimValues& v = plan.loan.values;
    plan.balance = v.RestDebtMon + v.RestDebtBns;
    outcome.failure = ReadCosts(texts.costs, plan.balance, plan.costs, outcome.written.costs);
    if (outcome.failure) {
        plan = Plan{};
        return outcome;
    }

    const std::int64_t netCost = plan.costs.Net();
    for (const std::int16_t simType : {std::int16_t{ReducePayment}, std::int16_t{ShortenTerm}}) {
        PatternPlan& p = plan.patterns[simType == ReducePayment ? 0 : 1];
        p.simType = simType;
        p.result = FormatSimResult(v, simType);
        p.schedule = BuildSchedule(plan.loan, simType);
        // D in the last month is every payment of the current loan less every payment of the
        // new one: the PayAll saving.
        p.saving = p.schedule.empty() ? 0 : p.schedule.back().difference;
        p.netSaving = p.saving - netCost;
        p.breakEven = BreakEvenMonth(p.schedule, netCost);
        p.shortens = simType != ReducePayment && v.NewTrm < v.RestMon;
    }
    return outcome;
}

}  // namespace tavrelo
