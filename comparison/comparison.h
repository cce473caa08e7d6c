// The comparison itself: each loan's ledger under each scenario's rate path, the costs of each
// offer, the tax credit, the position month by month and what it gives (advantage, break-even,
// best per scenario, the robust choice). Pure calculation: no window, no clock, no parsing.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"
#include "loan_ledger.h"

namespace tavrelo {

// One loan ready to run: its terms and its rate in each month t = 0 … terms.months − 1
// (calendar month refinance + t).
struct LoanRun {
    LoanTerms terms;
    std::vector<MilliPercent> rates;
};

// The highest rate a month's rate path may reach (1,000 % a year): a scenario whose changes
// add up to more is held there, which keeps every figure of the ledgers defined. Rates are at
// most 22 % before the changes, so only a scenario whose changes move the rate by more than
// kMaxRateChangeTotal in all can reach it: FirstChangeBeyondLimit names the change at which a
// scenario does, for the reader of a document to refuse it rather than have it held.
inline constexpr MilliPercent kMaxRateInForce = 1'000'000;
inline constexpr std::int64_t kMaxRateChangeTotal = kMaxRateInForce - 22'000;

// The index of the first change after which the scenario's changes, their sizes added up,
// move the rate by more than kMaxRateChangeTotal; −1 when none does.
int FirstChangeBeyondLimit(const RateScenario& scenario);

// The current loan's run (offer < 0), offer `offer`'s or, from offer = input.offers.size() on,
// early repayment offer − offers.size()'s, under scenario `scenario`.
void PrepareLoan(const ComparisonInput& input, int scenario, int offer, LoanRun& run);

// The costs of an offer and its principal (the balance plus what is borrowed).
OfferCosts CostsOf(const ComparisonInput& input, const Offer& offer, std::int64_t& principal);

// The first repetition of an early repayment that is more than is owed then, or falls after the
// loan has ended (or beyond its term), in any scenario; repetition −1 when there is none.
struct PrepaymentCheck {
    int repetition = -1;     // from 0
    bool ended = false;      // the loan had ended by then
    std::int64_t owed = 0;   // otherwise: what was owed then, after that month's payments
    int scenario = 0;
    MonthIndex month = 0;
};
PrepaymentCheck CheckPrepayment(const ComparisonInput& input, const Prepayment& prepayment);

// What refinancing to offer `offer` (or early repayment offer − offers.size()) has gained under scenario `scenario` after each month
// t = 0 … max(current months, offer months) − 1 were the loan repaid then: the cash paid, the
// payments saved, the credits gained and what is owed less on each loan. Its last value is the
// offer's advantage; from its break-even month on it stays at 0 or above.
void PositionsOf(const ComparisonInput& input, int scenario, int offer, std::vector<std::int64_t>& positions);

// The alternative with the highest advantage in a scenario, counting the offers and then the
// early repayments (offers.size() + p); ties go to the lower index, −1 when there is none.
int BestAlternative(const ComparisonResult& result, std::size_t scenario);
// An alternative's outcome in a scenario, by that same index.
const OfferScenarioOutcome& AlternativeOutcome(const ComparisonResult& result, std::size_t alternative,
                                               std::size_t scenario);

ComparisonResult Compare(const ComparisonInput& input);
// The same into result, reusing its storage and that of this thread's scratch ledgers.
void Compare(const ComparisonInput& input, ComparisonResult& result);

}  // namespace tavrelo
