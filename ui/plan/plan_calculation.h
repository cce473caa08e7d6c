// The plan window's inputs as the plan core reads them, and the box a failing check names.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "plan.h"
#include "plan_inputs.h"

namespace tavrelo::plan {

PlanTexts ToPlanTexts(const PlanInputs& inputs);

// The key of the box that shows `field` in `way`.
QString BoxKey(LoanWay way, PlanField field);

// One recalculation of everything the window shows: every loan box read whole, the plan core's
// checks and figures, then the checks against `today`'s month and the balance.
PlanOutcome Recalculate(const PlanInputs& inputs, YearMonth today);

// Fills the statement way's boxes with the loan `plan` computed from the contract way: its
// balances at refinancing, remaining term, rate and bonus month, so that both ways describe
// the same loan.
void SetStatementFromPlan(PlanInputs& inputs, const Plan& plan);

}  // namespace tavrelo::plan
