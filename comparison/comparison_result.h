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
    std::int64_t maxPayment = 0;  // the highest monthly payment paid before the last month
    std::int64_t maxUnpaid = 0;   // the highest unpaid interest carried
    std::int64_t credit = 0;      // the tax credit earned over the years counted
    // The monthly payment in force in the first month; for the current loan repaid early, in
    // the month after the first repayment (which comes in the first month), when there is one.
    std::int64_t firstPayment = 0;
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

// Why a lender may not grant an offer (a warning, never a refusal), with the figures that
// crossed its limit.
enum class WarningKind { Age, Term, Ratio };

struct OfferWarning {
    WarningKind kind = WarningKind::Age;
    // Age: the age at the last payment, and the lender's limit (years);
    // Term: the offer's months, and the lender's longest term (years);
    // Ratio: the yearly payments at the screening rate, and the most the lender allows of the
    // income (yen, floored).
    std::int64_t value = 0;
    std::int64_t limit = 0;
    MonthIndex month = 0;     // Age: the month of the last payment
    MilliPercent ratio = 0;   // Ratio: the payments' share of the income, rounded up
};

struct OfferOutcome {
    std::int64_t principal = 0;  // the new loan: the balance plus the borrowed costs
    OfferCosts costs;
    std::vector<OfferScenarioOutcome> scenarios;  // one per scenario, in order
    std::int64_t worst = 0;                       // the lowest advantage over the scenarios
    std::vector<OfferWarning> warnings;           // age, term, ratio, in that order
};

// Why an early repayment's credit may be less than its balances earn.
struct PrepaymentWarning {
    enum class Kind {
        TenYear,          // the term from the first payment fell under ten years: no credit from `year` on
        TenYearUnchecked  // a shortening during the credit years, without the first payment's month
    };
    Kind kind = Kind::TenYear;
    int year = 0;
    std::vector<int> scenarios;  // TenYear: the scenarios in which it happens
};

struct PrepaymentScenarioOutcome {
    OfferScenarioOutcome outcome;  // its loan's figures count the regular payments only
    MonthIndex lastMonth = 0;      // the month of the last payment
};

struct PrepaymentOutcome {
    std::int64_t amounts = 0;  // repaid early, all the times
    std::int64_t fees = 0;     // the lender's fees, all the times
    std::vector<PrepaymentScenarioOutcome> scenarios;  // one per scenario, in order
    std::int64_t worst = 0;                            // the lowest advantage over the scenarios
    std::vector<PrepaymentWarning> warnings;
};

// A choice the homeowner has. Staying comes first, then each offer in order, then each early
// repayment of the current loan.
enum class AlternativeKind { Staying, Offer, Prepayment };

struct Alternative {
    AlternativeKind kind = AlternativeKind::Staying;
    int index = 0;  // Offer: the offer's index; Prepayment: the early repayment's
    // Per scenario, what the homeowner pays from the refinancing month to the end, net of the
    // tax credit: staying's payments less its credit; an offer's or an early repayment's,
    // staying's cost less its advantage (its cash costs, the refund, its credit and what is
    // still owed counted so).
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
    std::vector<PrepaymentOutcome> prepayments;  // one per early repayment of the input
    std::vector<int> best;  // per scenario, the offer with the highest advantage (ties: the lower index)
    int robust = 0;         // the offer with the highest worst advantage (ties: the lower index)
    // Staying (kStaying), then offer i at OfferAlternative(i), then early repayment p at
    // 1 + offers.size() + p.
    std::vector<Alternative> alternatives;
    Advice advice;  // indices into alternatives; ties go to staying, then the lower index
};

inline constexpr int kStaying = 0;
inline constexpr int OfferAlternative(int offer) { return offer + 1; }
inline int PrepaymentAlternative(const ComparisonResult& result, int prepayment) {
    return 1 + static_cast<int>(result.offers.size()) + prepayment;
}

}  // namespace tavrelo
