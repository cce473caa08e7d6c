// What a plan window's loan boxes must hold before the plan reads them: each text read whole,
// as a whole number, a decimal or an amount, or named with a message saying what is accepted;
// and the checks that need the plan's figures or today's month.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "plan.h"
#include "plan_texts.h"
#include "schedule.h"

namespace tavrelo {

// How a box's text is read.
enum class BoxKind {
    Whole,      // a whole number: years, months, the term
    Rate,       // a decimal with "." as its point, a trailing "%" allowed
    ManYen,     // an amount in 10,000 yen: a decimal, digits grouped by "," allowed, "万円" allowed
    Yen,        // whole yen: digits grouped by "," allowed, a trailing "円" allowed
};

struct BoxRule {
    BoxKind kind;
    std::string_view name;     // what the message calls the box
    bool emptyAllowed = false; // an empty box is read as 0 (the bonus month without a bonus part)
    bool zeroForNone = false;  // the message of an empty box says that none is 0 (a bonus part)
};

// The rule of the way's field at `index` (InputField order or StatementField order).
const BoxRule& LoanBoxRule(LoanWay way, std::size_t index);

// Reads every text of the way in field order. Each accepted text is written to `plain` in the
// form the plan core reads (ASCII digits, no grouping, no unit); the first text that is not
// read whole gives its failure, with a message naming what the box accepts.
std::optional<PlanFailure> ReadBoxTexts(LoanWay way, const LoanTexts& typed, LoanTexts& plain);

// The checks on a plan that passed the core's: the refinancing month is this month or later;
// the guarantee refund is at most the balance at refinancing.
std::optional<PlanFailure> CheckPlanAgainst(const Plan& plan, YearMonth today);

// The refund is larger than the five costs it is counted against: the net cost is negative.
bool RefundAboveCosts(const PlanCosts& costs);

}  // namespace tavrelo
