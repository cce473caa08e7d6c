// What a plan's loan boxes must hold before the plan reads them: each text read whole, as a
// whole number, a rate or an amount, rates at most in thousandths of a percent, or the box
// named with a message saying what is accepted.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "amount_text.h"
#include "plan_texts.h"

namespace tavrelo {

struct BoxRule {
    TextKind kind;             // Count, Percent, ManYen or Yen
    std::string_view name;     // what the message calls the box
    bool emptyAllowed = false; // an empty box is read as 0 (the bonus month without a bonus part)
    bool zeroForNone = false;  // the message of an empty box says that none is 0 (a bonus part)
    std::string_view stepName = {};  // what a rate's step message calls it, when not name
};

// The rule of the way's field at `index` (InputField order or StatementField order).
const BoxRule& LoanBoxRule(LoanWay way, std::size_t index);

// Reads every text of the way in field order. Each accepted text is written to `plain` in the
// form the plan core reads (ASCII digits, no grouping, no unit); the first text that is not
// read whole gives its failure, with a message naming what the box accepts, and leaves `plain`
// as it was. Once every text is read, `plain` holds them, and the first rate with more than
// three decimals (trailing zeros not counted) gives its failure.
std::optional<PlanFailure> ReadBoxTexts(LoanWay way, const LoanTexts& typed, LoanTexts& plain);

}  // namespace tavrelo
