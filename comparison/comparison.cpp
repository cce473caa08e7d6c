// The comparison of offers under rate scenarios.
// SPDX-License-Identifier: MIT
#include "comparison.h"

#include <algorithm>
#include <cstdlib>

#include "costs.h"

namespace tavrelo {
namespace {

// The term of an offer: its own, or the current loan's payments left.
int MonthsOf(const ComparisonInput& input, const Offer& offer) {
    return offer.months > 0 ? offer.months : input.current.months;
}

// The scenarios the comparison runs: those given, or one in which nothing changes.
const std::vector<RateScenario>& ScenariosOf(const ComparisonInput& input) {
    static const std::vector<RateScenario> kNoChange(1);
    return input.scenarios.empty() ? kNoChange : input.scenarios;
}

// A scenario's changes as steps over the months t = 0 … months − 1 of the comparison: from
// month `from` on (ascending, the first 0) the rate has moved by `change` in all.
struct Step {
    int from = 0;
    std::int64_t change = 0;
};

void RateSteps(const RateScenario& scenario, MonthIndex refinance, int months, std::vector<Step>& steps) {
    steps.clear();
    steps.push_back({0, 0});
    for (const RateChange& change : scenario.changes) {
        const std::int64_t t = std::max<std::int64_t>(std::int64_t{change.from} - refinance, 0);
        if (t < months) steps.push_back({static_cast<int>(t), change.delta});
    }
    std::sort(steps.begin() + 1, steps.end(), [](const Step& a, const Step& b) { return a.from < b.from; });
    // Changes of the same month merge; each step carries the sum of all up to it.
    std::size_t kept = 0;
    for (std::size_t k = 1; k < steps.size(); ++k) {
        const std::int64_t change = steps[kept].change + steps[k].change;
        if (steps[k].from != steps[kept].from) ++kept;
        steps[kept] = {steps[k].from, change};
    }
    steps.resize(kept + 1);
}

MilliPercent Floating(MilliPercent base, std::int64_t change) {
    return static_cast<MilliPercent>(std::clamp<std::int64_t>(base + change, 0, kMaxRateInForce));
}

MilliPercent WithAddOn(MilliPercent rate, MilliPercent addOn) {
    return static_cast<MilliPercent>(std::min<std::int64_t>(std::int64_t{rate} + addOn, kMaxRateInForce));
}

// The first month t (0…5) of the current bonus months, −1 without a bonus part.
int FirstBonus(const ComparisonInput& input) {
    const CurrentLoan& current = input.current;
    if (current.bonusBalance <= 0 || current.bonusMonth < 1 || current.bonusMonth > 12) return -1;
    return ((current.bonusMonth - MonthOf(input.refinance)) % 6 + 6) % 6;
}

LoanTerms CurrentTerms(const ComparisonInput& input) {
    const CurrentLoan& current = input.current;
    LoanTerms terms;
    terms.months = current.months;
    terms.monthly.balance = current.balance - current.bonusBalance;
    terms.monthly.payment = current.payment;
    terms.bonus.balance = current.bonusBalance;
    terms.bonus.payment = current.bonusPayment;
    terms.firstBonus = FirstBonus(input);
    terms.newLoan = false;
    if (current.kind == RateKind::Variable) {
        if (current.rule == ReviewRuleKind::Recompute) {
            terms.review = PaymentReview::OnRateChange;
            // The statement's payments were set at the current rate: a change in force from the
            // refinancing month (or dated before it) works them out again there.
            terms.rateBefore = current.rate;
        } else {
            terms.review = PaymentReview::FiveYear;
            terms.firstReview = current.reset ? std::max(*current.reset - input.refinance, 1) : 60;
            // The payments in force were set at the current rate and hold until the review: a
            // scenario's change in the refinancing month (or dated before it) moves the rate,
            // not the payments left out of the statement.
            if (!terms.monthly.payment) {
                terms.monthly.payment = LevelPayment(terms.monthly.balance, current.rate, current.months, 12);
            }
            if (!terms.bonus.payment && terms.firstBonus >= 0) {
                terms.bonus.payment = LevelPayment(terms.bonus.balance, current.rate,
                                                   BonusPaymentCount(terms.firstBonus, current.months), 2);
            }
        }
    }
    return terms;
}

LoanTerms OfferTerms(const ComparisonInput& input, const Offer& offer, std::int64_t principal) {
    LoanTerms terms;
    terms.months = MonthsOf(input, offer);
    terms.monthly.balance = principal - input.current.bonusBalance;
    terms.bonus.balance = input.current.bonusBalance;
    terms.firstBonus = FirstBonus(input);
    terms.newLoan = true;
    const PaymentReview rule =
        offer.rule == ReviewRuleKind::Recompute ? PaymentReview::OnRateChange : PaymentReview::FiveYear;
    switch (offer.kind) {
    case RateKind::Fixed:
        break;
    case RateKind::Variable:
        terms.review = rule;
        terms.firstReview = 60;
        break;
    case RateKind::FixedPeriod:
        terms.review = rule;
        terms.fixedPeriodEnd = 12 * offer.fixedYears;
        terms.firstReview = terms.fixedPeriodEnd + 60;
        break;
    }
    return terms;
}

// rates[t] for t = begin … rates.size() − 1: base moved by the scenario's steps, floored at
// 0, then the add-on.
void FillFloating(std::vector<MilliPercent>& rates, std::size_t begin, MilliPercent base, MilliPercent addOn,
                  const std::vector<Step>& steps) {
    const std::size_t n = rates.size();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const std::size_t from = std::max(begin, static_cast<std::size_t>(steps[k].from));
        const std::size_t to = k + 1 < steps.size() ? std::min(n, static_cast<std::size_t>(steps[k + 1].from)) : n;
        if (from >= to) continue;
        std::fill(rates.begin() + static_cast<std::ptrdiff_t>(from), rates.begin() + static_cast<std::ptrdiff_t>(to),
                  WithAddOn(Floating(base, steps[k].change), addOn));
    }
}

void CurrentRates(const CurrentLoan& current, const std::vector<Step>& steps, std::vector<MilliPercent>& rates) {
    rates.resize(static_cast<std::size_t>(std::max(current.months, 0)));
    if (current.kind == RateKind::Variable) {
        FillFloating(rates, 0, current.rate, 0, steps);
    } else {
        std::fill(rates.begin(), rates.end(), Floating(current.rate, 0));
    }
}

void OfferRates(const Offer& offer, int months, const std::vector<Step>& steps, std::vector<MilliPercent>& rates) {
    const auto n = static_cast<std::size_t>(std::max(months, 0));
    rates.resize(n);
    // The months at the offer's own rate: all of a fixed loan's, a fixed period's; none of a
    // variable loan's. From there on the rate follows the scenario.
    std::size_t fixedEnd = n;
    MilliPercent floating = offer.rate;
    if (offer.kind == RateKind::Variable) {
        fixedEnd = 0;
    } else if (offer.kind == RateKind::FixedPeriod) {
        fixedEnd = std::min(n, static_cast<std::size_t>(std::max(12 * offer.fixedYears, 0)));
        floating = offer.afterRate;
    }
    std::fill(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(fixedEnd),
              WithAddOn(Floating(offer.rate, 0), offer.addOn));
    if (fixedEnd < n) FillFloating(rates, fixedEnd, floating, offer.addOn, steps);
}

std::int64_t FeeYen(const Fee& fee, std::int64_t balance) {
    return fee.percent ? balance * fee.milliPercent / 100'000 : fee.yen;
}

std::int64_t Stamp(std::int64_t amount) { return StampDuty(static_cast<double>(amount)); }

// The credit of one year on a year-end balance, 100 円未満切捨て, at most the tax to credit.
std::int64_t CreditOfYear(std::int64_t base, const TaxCredit& tax) {
    const std::int64_t counted = std::min(base, tax.limit);
    std::int64_t credit = counted * tax.rate / 10'000'000 * 100;
    if (tax.cap) credit = std::min(credit, *tax.cap);
    return std::max<std::int64_t>(credit, 0);
}

// What the credit counts of a loan: none (no tax credit, or a new loan under ten years), or
// its year-end balances scaled by contract / principal when costs were borrowed.
struct CreditBasis {
    const TaxCredit* tax = nullptr;
    std::int64_t balanceBefore = 0;  // the current loan's balance at refinancing (A/B: A)
    std::int64_t principal = 0;      // the loan's principal (A/B: B)
};

// A new loan earns the credit only if it runs ten years or more.
constexpr int kCreditMonths = 120;

CreditBasis CurrentCreditBasis(const ComparisonInput& input) {
    return {input.tax ? &*input.tax : nullptr, input.current.balance, input.current.balance};
}

CreditBasis OfferCreditBasis(const ComparisonInput& input, int months, std::int64_t principal) {
    return {input.tax && months >= kCreditMonths ? &*input.tax : nullptr, input.current.balance, principal};
}

// The month t of the first December from the refinancing month on.
std::size_t FirstDecember(MonthIndex refinance) { return static_cast<std::size_t>(12 - MonthOf(refinance)); }

// One loan under one scenario: its ledger, the credit counted in each December of its term,
// and its figures.
struct Run {
    std::vector<LedgerMonth> rows;
    std::vector<std::int64_t> credits;  // per December of the term, the first first
    LoanOutcome outcome;
};

void RunLoan(const LoanTerms& terms, const std::vector<MilliPercent>& rates, MonthIndex refinance,
             const CreditBasis& basis, Run& run) {
    const LedgerTotals totals = RunLedger(terms, rates, run.rows);
    run.outcome = LoanOutcome{totals.total, totals.final, totals.maxPayment, totals.maxUnpaid, 0};
    run.credits.clear();
    const std::size_t n = run.rows.size();
    for (std::size_t t = FirstDecember(refinance); t < n; t += 12) {
        std::int64_t credit = 0;
        const int year = YearOf(refinance + static_cast<int>(t));
        if (basis.tax != nullptr && year >= basis.tax->moveIn && year <= basis.tax->moveIn + basis.tax->years - 1) {
            std::int64_t base = run.rows[t].balance;
            if (basis.principal > basis.balanceBefore && basis.principal > 0) {
                base = base * basis.balanceBefore / basis.principal;
            }
            credit = CreditOfYear(base, *basis.tax);
        }
        run.credits.push_back(credit);
        run.outcome.credit += credit;
    }
}

// The position of refinancing month by month: its advantage at the end and its break-even.
void Position(const Run& current, const Run& offer, std::int64_t cash, MonthIndex refinance,
              OfferScenarioOutcome& out, std::vector<std::int64_t>* positions = nullptr) {
    const std::size_t currentMonths = current.rows.size();
    const std::size_t offerMonths = offer.rows.size();
    const std::size_t months = std::max(currentMonths, offerMonths);
    std::int64_t flow = -cash;  // payments saved and credits gained, less the cash paid
    std::int64_t position = flow;
    std::ptrdiff_t lastBelow = -1;
    std::size_t december = FirstDecember(refinance);
    std::size_t year = 0;
    if (positions != nullptr) positions->resize(months);
    for (std::size_t t = 0; t < months; ++t) {
        std::int64_t owed = 0;
        if (t < currentMonths) {
            flow += current.rows[t].Payment();
            owed += current.rows[t].Owed();
        }
        if (t < offerMonths) {
            flow -= offer.rows[t].Payment();
            owed -= offer.rows[t].Owed();
        }
        if (t == december) {
            if (year < offer.credits.size()) flow += offer.credits[year];
            if (year < current.credits.size()) flow -= current.credits[year];
            ++year;
            december += 12;
        }
        position = flow + owed;
        if (position < 0) lastBelow = static_cast<std::ptrdiff_t>(t);
        if (positions != nullptr) (*positions)[t] = position;
    }
    out.advantage = position;
    if (months > 0 && position >= 0) {
        out.breakEven = refinance + static_cast<MonthIndex>(lastBelow + 1);
    } else {
        out.breakEven.reset();
    }
}

// Storage one thread keeps between comparisons.
struct Scratch {
    std::vector<std::vector<Step>> steps;                              // per scenario
    std::vector<std::vector<MilliPercent>> currentRates, offerRates;  // per scenario
    std::vector<Run> currentRuns, offerRuns;                           // per scenario
    std::vector<int> currentRun, offerRun;  // per scenario: the scenario whose run it shares
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// The first earlier scenario with the same rates, or s itself.
int SameRun(const std::vector<std::vector<MilliPercent>>& rates, const std::vector<int>& run, int s) {
    for (int earlier = 0; earlier < s; ++earlier) {
        if (run[static_cast<std::size_t>(earlier)] == earlier &&
            rates[static_cast<std::size_t>(earlier)] == rates[static_cast<std::size_t>(s)]) {
            return earlier;
        }
    }
    return s;
}

}  // namespace

int FirstChangeBeyondLimit(const RateScenario& scenario) {
    std::int64_t moved = 0;
    for (std::size_t k = 0; k < scenario.changes.size(); ++k) {
        moved += std::llabs(scenario.changes[k].delta);
        if (moved > kMaxRateChangeTotal) return static_cast<int>(k);
    }
    return -1;
}

void PrepareLoan(const ComparisonInput& input, int scenario, int offer, LoanRun& run) {
    const std::vector<RateScenario>& scenarios = ScenariosOf(input);
    const RateScenario& chosen = scenarios[static_cast<std::size_t>(std::clamp<int>(
        scenario, 0, static_cast<int>(scenarios.size()) - 1))];
    std::vector<Step> steps;
    if (offer < 0) {
        run.terms = CurrentTerms(input);
        RateSteps(chosen, input.refinance, run.terms.months, steps);
        CurrentRates(input.current, steps, run.rates);
        return;
    }
    const Offer& chosenOffer = input.offers[static_cast<std::size_t>(offer)];
    std::int64_t principal = 0;
    CostsOf(input, chosenOffer, principal);
    run.terms = OfferTerms(input, chosenOffer, principal);
    RateSteps(chosen, input.refinance, run.terms.months, steps);
    OfferRates(chosenOffer, run.terms.months, steps, run.rates);
}

void PositionsOf(const ComparisonInput& input, int scenario, int offer, std::vector<std::int64_t>& positions) {
    const Offer& chosen = input.offers[static_cast<std::size_t>(offer)];
    LoanRun current, proposed;
    PrepareLoan(input, scenario, -1, current);
    PrepareLoan(input, scenario, offer, proposed);
    std::int64_t principal = 0;
    const OfferCosts costs = CostsOf(input, chosen, principal);
    Run currentRun, offerRun;
    RunLoan(current.terms, current.rates, input.refinance, CurrentCreditBasis(input), currentRun);
    RunLoan(proposed.terms, proposed.rates, input.refinance, OfferCreditBasis(input, proposed.terms.months, principal),
            offerRun);
    OfferScenarioOutcome out;
    Position(currentRun, offerRun, costs.cash, input.refinance, out, &positions);
}

OfferCosts CostsOf(const ComparisonInput& input, const Offer& offer, std::int64_t& principal) {
    const std::int64_t balance = input.current.balance;
    OfferCosts costs;
    costs.handling = FeeYen(offer.handling, balance);
    costs.guarantee = FeeYen(offer.guarantee, balance);
    costs.registration = offer.registration;
    costs.early = input.costs.early;
    costs.refund = input.costs.refund;
    if (offer.stamp) {
        costs.stamp = *offer.stamp;
    } else if (offer.financed) {
        // The contract is for the balance and the borrowed costs, the duty itself among them.
        const std::int64_t before = balance + costs.handling + costs.guarantee + costs.registration + costs.early;
        costs.stamp = Stamp(before + Stamp(before));
    } else {
        costs.stamp = Stamp(balance);
    }
    const std::int64_t all = costs.handling + costs.guarantee + costs.registration + costs.stamp + costs.early;
    costs.financed = offer.financed ? all : 0;
    costs.cash = all - costs.refund - costs.financed;
    principal = balance + costs.financed;
    return costs;
}

ComparisonResult Compare(const ComparisonInput& input) {
    ComparisonResult result;
    Compare(input, result);
    return result;
}

void Compare(const ComparisonInput& input, ComparisonResult& result) {
    Scratch& scratch = ThreadScratch();
    const std::vector<RateScenario>& scenarios = ScenariosOf(input);
    const int scenarioCount = static_cast<int>(scenarios.size());
    const auto count = static_cast<std::size_t>(scenarioCount);
    const MonthIndex refinance = input.refinance;

    int longest = std::max(input.current.months, 0);
    for (const Offer& offer : input.offers) longest = std::max(longest, MonthsOf(input, offer));

    for (auto* rates : {&scratch.currentRates, &scratch.offerRates}) {
        if (rates->size() < count) rates->resize(count);
    }
    for (auto* runs : {&scratch.currentRuns, &scratch.offerRuns}) {
        if (runs->size() < count) runs->resize(count);
    }
    if (scratch.steps.size() < count) scratch.steps.resize(count);
    scratch.currentRun.assign(count, 0);
    scratch.offerRun.assign(count, 0);
    for (std::size_t s = 0; s < count; ++s) {
        RateSteps(scenarios[s], refinance, longest, scratch.steps[s]);
    }

    // The current loan: one ledger per distinct rate path.
    const LoanTerms currentTerms = CurrentTerms(input);
    const CreditBasis currentBasis = CurrentCreditBasis(input);
    result.current.resize(count);
    for (int s = 0; s < scenarioCount; ++s) {
        const auto si = static_cast<std::size_t>(s);
        CurrentRates(input.current, scratch.steps[si], scratch.currentRates[si]);
        const int same = SameRun(scratch.currentRates, scratch.currentRun, s);
        scratch.currentRun[si] = same;
        if (same == s) RunLoan(currentTerms, scratch.currentRates[si], refinance, currentBasis, scratch.currentRuns[si]);
        result.current[si] = scratch.currentRuns[static_cast<std::size_t>(same)].outcome;
    }

    // Each offer: its costs, then one ledger per distinct rate path and one position per
    // distinct pair of paths.
    result.offers.resize(input.offers.size());
    for (std::size_t o = 0; o < input.offers.size(); ++o) {
        const Offer& offer = input.offers[o];
        OfferOutcome& out = result.offers[o];
        out.costs = CostsOf(input, offer, out.principal);
        const LoanTerms terms = OfferTerms(input, offer, out.principal);
        const CreditBasis basis = OfferCreditBasis(input, terms.months, out.principal);
        out.scenarios.resize(count);
        for (int s = 0; s < scenarioCount; ++s) {
            const auto si = static_cast<std::size_t>(s);
            OfferRates(offer, terms.months, scratch.steps[si], scratch.offerRates[si]);
            const int same = SameRun(scratch.offerRates, scratch.offerRun, s);
            scratch.offerRun[si] = same;
            if (same == s) RunLoan(terms, scratch.offerRates[si], refinance, basis, scratch.offerRuns[si]);
            OfferScenarioOutcome& scenarioOut = out.scenarios[si];
            // An earlier scenario with both the same offer run and the same current run.
            int twin = -1;
            for (int earlier = 0; earlier < s && twin < 0; ++earlier) {
                const auto ei = static_cast<std::size_t>(earlier);
                if (scratch.offerRun[ei] == same && scratch.currentRun[ei] == scratch.currentRun[si]) twin = earlier;
            }
            if (twin >= 0) {
                scenarioOut = out.scenarios[static_cast<std::size_t>(twin)];
                continue;
            }
            scenarioOut.loan = scratch.offerRuns[static_cast<std::size_t>(same)].outcome;
            Position(scratch.currentRuns[static_cast<std::size_t>(scratch.currentRun[si])],
                     scratch.offerRuns[static_cast<std::size_t>(same)], out.costs.cash, refinance, scenarioOut);
        }
        out.worst = out.scenarios.empty() ? 0 : out.scenarios.front().advantage;
        for (const OfferScenarioOutcome& scenarioOut : out.scenarios) out.worst = std::min(out.worst, scenarioOut.advantage);
    }

    // The best offer of each scenario and the most robust one; ties go to the lower index.
    result.best.assign(count, input.offers.empty() ? -1 : 0);
    for (std::size_t s = 0; s < count; ++s) {
        for (std::size_t o = 1; o < result.offers.size(); ++o) {
            const auto best = static_cast<std::size_t>(result.best[s]);
            if (result.offers[o].scenarios[s].advantage > result.offers[best].scenarios[s].advantage) {
                result.best[s] = static_cast<int>(o);
            }
        }
    }
    result.robust = input.offers.empty() ? -1 : 0;
    for (std::size_t o = 1; o < result.offers.size(); ++o) {
        if (result.offers[o].worst > result.offers[static_cast<std::size_t>(result.robust)].worst) {
            result.robust = static_cast<int>(o);
        }
    }
}

}  // namespace tavrelo
