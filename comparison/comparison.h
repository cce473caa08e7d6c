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
struct PreparedLoan {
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
void PrepareLoan(const ComparisonInput& input, int scenario, int offer, PreparedLoan& run);

// The largest contract amount a financed offer may reach.
inline constexpr std::int64_t kMaxContract = 999'999'999;

// Whether a financed offer's contract amount settled within kMaxContract.
enum class ContractStatus {
    Settled,
    TooLarge,      // it passed kMaxContract (principal is the first amount past it)
    NeverSettles,  // its borrowed percentage fees add up to 100 % or more: it would grow without end
};

// The costs of an offer and its principal (the balance plus what is borrowed). An offer that
// borrows none of its costs has its percentage fees and stamp on the balance; one that borrows
// any has every percentage fee and the stamp on its contract amount, paid or borrowed. Where the contract does not settle, status says so and the
// costs are those of the amount it stopped at.
OfferCosts CostsOf(const ComparisonInput& input, const Offer& offer, std::int64_t& principal);
OfferCosts CostsOf(const ComparisonInput& input, const Offer& offer, std::int64_t& principal,
                   ContractStatus& status);

// The advice over the alternatives' costs: per scenario the one that costs least, and the one
// whose highest cost is lowest; ties go to the earlier alternative (staying first).
void ChooseAdvice(const std::vector<Alternative>& alternatives, std::size_t scenarios, Advice& advice);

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

// The tax credit each month of a loan's rows earns: its December's credit, 0 in the other
// months (the current loan's, offer < 0, offer `offer`'s or, from offers.size() on, an early
// repayment's rows, from PrepareLoan's run and RunLedger). They add up to the loan's credit.
void MonthlyCredits(const ComparisonInput& input, int offer, const PreparedLoan& run, const std::vector<LedgerMonth>& rows,
                    std::vector<std::int64_t>& credits);

ComparisonResult Compare(const ComparisonInput& input);
// The same into result, reusing its storage and that of this thread's scratch ledgers.
void Compare(const ComparisonInput& input, ComparisonResult& result);

}  // namespace tavrelo
