// Plans the tests share: the worked example with the costs of a typical refinancing, and a
// statement as a lender prints it today.
// SPDX-License-Identifier: MIT
#pragma once

#include "plan.h"

namespace tavrelo {

// The main window's worked example, refinanced in August 2002: 55,000 yen handling fee,
// 150,000 yen registration, the stamp duty from the table, nothing else.
inline PlanTexts WorkedPlanTexts() {
    PlanTexts t;
    t.way = LoanWay::Contract;
    t.loan = {"800", "400", "5.7", "20", "1992", "8", "2002", "8", "2.375"};
    t.costs.texts = {"55000", "0", "150000", "", "", ""};
    return t;
}

// 25,304,369 yen still owed, no bonus part, 23 years 3 months left, 1.5 % now, 0.6 % offered
// from April 2025; a 2.2 % handling fee, 300,000 yen registration, 33,000 yen early-repayment
// fee, the stamp duty from the table.
inline PlanTexts StatementPlanTexts() {
    PlanTexts t;
    t.way = LoanWay::Statement;
    t.loan = {"25,304,369", "0", "23", "3", "1.5", "", "2025", "4", "0.6"};
    t.costs.texts = {"2.2", "", "300000", "", "33000", ""};
    t.costs.handlingUnit = FeeUnit::Percent;
    return t;
}

inline const PatternPlan& Reduce(const PlanOutcome& o) { return o.plan.Pattern(PlanPattern::ReducePayment); }
inline const PatternPlan& Shorten(const PlanOutcome& o) { return o.plan.Pattern(PlanPattern::ShortenTerm); }

}  // namespace tavrelo
