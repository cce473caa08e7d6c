#pragma once
// The Calculate and Clear commands, run on the main window through its form operations.
// SPDX-License-Identifier: MIT

#include "form_ops.h"
#include "sim_input.h"
#include "values.h"

namespace tavrelo {

using DateSource = Date (*)();

// Reads the nine boxes and the pattern, writes the boxes back normalised, then either shows
// the first failing check (results untouched) or writes the fifteen result labels.
// today is asked for the current year when the checks run.
void DoSimulation(FormOps& form, DateSource today = Today);

// Shows the failure's message and selects the whole text of the box it names.
void ShowInputFailure(FormOps& form, const InputFailure& failure);

// Empties the nine boxes, selects the first pattern, sets every result label to "0" and puts
// the focus into txtDebt.
void ClearForm(FormOps& form);

}  // namespace tavrelo
