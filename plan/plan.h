// A refinancing plan: from the current loan (contract or statement) and the costs, both
// patterns' result tables, the balance at refinancing, the costs, each pattern's net saving,
// break-even month and schedule. Pure calculation: no window, no clock.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "costs.h"
#include "plan_pattern.h"
#include "plan_texts.h"
#include "schedule.h"
#include "sim_result.h"

namespace tavrelo {

struct PatternPlan {
    PlanPattern pattern = PlanPattern::ReducePayment;
    SimResult result;                      // the fifteen texts, as the main window shows them
    std::int64_t saving = 0;               // the PayAll saving (column 2) as a number, yen
    std::int64_t netSaving = 0;            // saving less the net cost
    std::optional<YearMonth> breakEven;    // none: the costs are never made up
    // The new term is shorter than the current one. Always false in the reduce pattern; false in
    // the shorten pattern when the new rate is so close that the term comes out as long or longer.
    bool shortens = false;
    std::vector<ScheduleRow> schedule;
};

struct Plan {
    // The nine values and the calendar the schedules follow; NewTrm is the shortened loan's
    // term as its ledger runs it.
    LoanAtRefinancing loan;
    // B: the two parts' balances at refinancing, each floored to the yen, added (whole yen);
    // where the ledgers start and what percentage fees and stamp duty are reckoned on.
    double balance = 0;
    PlanCosts costs;
    std::array<PatternPlan, 2> patterns;  // in the order of kPlanPatterns

    const PatternPlan& Pattern(PlanPattern pattern) const {
        return patterns[pattern == PlanPattern::ReducePayment ? 0 : 1];
    }
};

struct PlanOutcome {
    PlanTexts written;                   // every text in its normalised form
    std::optional<PlanFailure> failure;  // the first failing check; then plan is empty
    Plan plan;                           // meaningful only without a failure
};

// The day a plan is made on, as far as its checks need it.
struct PlanToday {
    PlanToday(int year, int month = 0) : year(year), month(month) {}

    // Bounds the contract year (contract way) or the refinancing year (statement way) to
    // within 50 years.
    int year;
    // 1-12: a refinancing month before this one is refused (the plan window, where a plan is
    // made to be carried out); 0: not checked, a past month is planned too (the driver, where
    // a plan may replay one made earlier).
    int month;
};

// The checks on a plan whose loan and costs were read: the refinancing month is this month or
// later (when today is given); the guarantee refund is at most the balance at refinancing.
std::optional<PlanFailure> CheckPlanAgainst(const Plan& plan, std::optional<YearMonth> today);

// The one way into a plan, for the window and the driver alike: reads every loan box whole
// (ReadBoxTexts), checks the loan (its way's checks in order), reads the costs, then checks
// the refinancing month against today and the guarantee refund against the balance at
// refinancing (CheckPlanAgainst); on the first failure the plan is empty.
PlanOutcome CalculatePlan(const PlanTexts& texts, PlanToday today);
// The same into outcome, whose storage (texts, schedules) is reused from plan to plan.
void CalculatePlan(const PlanTexts& texts, PlanToday today, PlanOutcome& outcome);

}  // namespace tavrelo
