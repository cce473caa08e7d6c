// What a comparison gives: for the current loan and each offer, under each scenario, the
// totals of its ledger, the tax credit it earns and, for an offer, what refinancing to it gains
// after its costs (its advantage) and from when it stays ahead (its break-even month); per
// scenario the best offer, and the offer whose worst case is the best (the robust choice).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "comparison_input.h"

namespace tavrelo {

struct LoanOutcome {
    std::int64_t total = 0;       // all payments
    std::int64_t final = 0;       // the last month's payment, both parts
    std::int64_t maxPayment = 0;  // the highest monthly payment paid before the last month
    std::int64_t maxUnpaid = 0;   // the highest unpaid interest carried
    std::int64_t credit = 0;      // the tax credit earned over the years counted
};

struct OfferScenarioOutcome {
    LoanOutcome loan;
    std::int64_t advantage = 0;             // the position at the end
    std::optional<MonthIndex> breakEven;    // none when the advantage is a loss
};

struct OfferCosts {
    std::int64_t handling = 0;
    std::int64_t guarantee = 0;
    std::int64_t registration = 0;
    std::int64_t stamp = 0;
    std::int64_t early = 0;
    std::int64_t refund = 0;
    std::int64_t financed = 0;  // of the costs, borrowed in the new loan
    std::int64_t cash = 0;      // paid now: the costs less the refund less what is borrowed
};

struct OfferOutcome {
    std::int64_t principal = 0;  // the new loan: the balance plus the borrowed costs
    OfferCosts costs;
    std::vector<OfferScenarioOutcome> scenarios;  // one per scenario, in order
    std::int64_t worst = 0;                       // the lowest advantage over the scenarios
};

struct ComparisonResult {
    std::vector<LoanOutcome> current;  // the current loan, one per scenario
    std::vector<OfferOutcome> offers;
    std::vector<int> best;  // per scenario, the offer with the highest advantage (ties: the lower index)
    int robust = 0;         // the offer with the highest worst advantage (ties: the lower index)
};

}  // namespace tavrelo
