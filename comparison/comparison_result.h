// What a comparison gives: for the current loan and each offer, under each scenario, the
// totals of its ledger, the tax credit it earns and, for an offer, what refinancing to it gains
// after its costs (its advantage) and from when it stays ahead (its break-even month); per
// scenario the best offer, and the offer whose worst case is the best; and the advice: what
// each alternative (staying, each offer) costs, the cheapest per scenario and the robust one.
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
    std::int64_t maxPayment = 0;  // the highest monthly payment in force before the last month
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

// A choice the homeowner has. Staying comes first, then each offer in order; choices added
// later (an early repayment, …) come after the offers, with a kind of their own.
enum class AlternativeKind { Staying, Offer };

struct Alternative {
    AlternativeKind kind = AlternativeKind::Staying;
    int index = 0;  // Offer: the offer's index
    // Per scenario, what the homeowner pays from the refinancing month to the end, net of the
    // tax credit: staying's payments less its credit; an offer's, staying's cost less its
    // advantage (its cash costs, the refund, its credit and what is still owed counted so).
    std::vector<std::int64_t> costs;
    std::int64_t worstCost = 0;  // the highest of costs
};

struct Advice {
    std::vector<int> best;  // per scenario, the alternative that costs least
    int robust = 0;         // the alternative whose highest cost is the lowest
};

struct ComparisonResult {
    std::vector<LoanOutcome> current;  // the current loan, one per scenario
    std::vector<OfferOutcome> offers;
    std::vector<int> best;  // per scenario, the offer with the highest advantage (ties: the lower index)
    int robust = 0;         // the offer with the highest worst advantage (ties: the lower index)
    // Staying (kStaying), then offer i at OfferAlternative(i).
    std::vector<Alternative> alternatives;
    Advice advice;  // indices into alternatives; ties go to staying, then the lower index
};

inline constexpr int kStaying = 0;
inline constexpr int OfferAlternative(int offer) { return offer + 1; }

}  // namespace tavrelo
