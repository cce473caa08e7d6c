// A refinancing plan: from the current loan (contract or statement) and the costs, both
// patterns' result tables, the balance at refinancing, the costs, each pattern's net saving,
// break-even month and schedule. Pure calculation: no window, no clock.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "costs.h"
#include "plan_texts.h"
#include "schedule.h"
#include "sim_result.h"

namespace tavrelo {

struct PatternPlan {
    std::int16_t simType = ReducePayment;  // ReducePayment or ShortenTerm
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
    std::array<PatternPlan, 2> patterns;  // [ReducePayment], [ShortenTerm]

    const PatternPlan& Pattern(std::int16_t simType) const { return patterns[simType == ReducePayment ? 0 : 1]; }
};

struct PlanOutcome {
    PlanTexts written;                   // every text in its normalised form
    std::optional<PlanFailure> failure;  // the first failing check; then plan is empty
    Plan plan;                           // meaningful only without a failure
};

// The pattern's name as the main window's list shows it.
std::string_view PatternName(std::int16_t simType);

// Reads and checks the loan (its way's checks in order), then the costs; on the first failure
// computes nothing. currentYear bounds the contract year (contract way) or the refinancing
// year (statement way) to within 50 years.
PlanOutcome CalculatePlan(const PlanTexts& texts, int currentYear);
// The same into outcome, whose storage (texts, schedules) is reused from plan to plan.
void CalculatePlan(const PlanTexts& texts, int currentYear, PlanOutcome& outcome);

}  // namespace tavrelo
