// The comparison of offers under rate scenarios.
// SPDX-License-Identifier: MIT
#include "comparison.h"

#include <algorithm>
#include <cstdlib>

#include "eligibility.h"
#include "percentage_fee.h"
#include "refinancing_position.h"
#include "stamp_duty.h"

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

// The months t = 0 … k − 1 the current loan in a fixed period stays at today's rate.
int CurrentFixedMonths(const ComparisonInput& input) {
    return std::clamp(input.current.fixedUntil - input.refinance + 1, 0, std::max(input.current.months, 0));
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
    const PaymentReview rule =
        current.rule == ReviewRuleKind::Recompute ? PaymentReview::OnRateChange : PaymentReview::FiveYear;
    if (current.kind == RateKind::Variable) {
        terms.review = rule;
        if (rule == PaymentReview::OnRateChange) {
            // The statement's payments were set at the current rate: a change in force from the
            // refinancing month (or dated before it) works them out again there.
            terms.rateBefore = current.rate;
        } else {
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
    } else if (current.kind == RateKind::FixedPeriod) {
        // As an offer's fixed period: the payment worked out again the month after it, then
        // reviewed by the rule from there.
        terms.review = rule;
        terms.fixedPeriodEnd = CurrentFixedMonths(input);
        terms.firstReview = terms.fixedPeriodEnd + 60;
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
    // A discount that ends or steps while the rate is fixed: the payment is worked out again
    // over the months left. Once the rate floats, the step is a rate change under the rule.
    const int fixedMonths = offer.kind == RateKind::Fixed          ? terms.months
                            : offer.kind == RateKind::FixedPeriod ? terms.fixedPeriodEnd
                                                                  : 0;
    int boundary = 0;
    for (const Discount& discount : offer.discounts) {
        boundary += discount.months;
        if (boundary >= fixedMonths || boundary >= terms.months) break;
        terms.recompute.push_back(boundary);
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

void CurrentRates(const ComparisonInput& input, const std::vector<Step>& steps, std::vector<MilliPercent>& rates) {
    const CurrentLoan& current = input.current;
    rates.resize(static_cast<std::size_t>(std::max(current.months, 0)));
    if (current.kind == RateKind::Variable) {
        FillFloating(rates, 0, current.rate, 0, steps);
    } else if (current.kind == RateKind::FixedPeriod) {
        const auto fixedEnd = static_cast<std::size_t>(CurrentFixedMonths(input));
        std::fill(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(fixedEnd), Floating(current.rate, 0));
        FillFloating(rates, fixedEnd, current.afterRate, 0, steps);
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
    if (offer.discounts.empty()) {
        std::fill(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(fixedEnd),
                  WithAddOn(Floating(offer.rate, 0), offer.addOn));
        if (fixedEnd < n) FillFloating(rates, fixedEnd, floating, offer.addOn, steps);
        return;
    }
    // A discount comes off the rate in force before the add-on, never below 0.
    std::fill(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(fixedEnd), Floating(offer.rate, 0));
    if (fixedEnd < n) FillFloating(rates, fixedEnd, floating, 0, steps);
    std::size_t t = 0;
    for (const Discount& discount : offer.discounts) {
        const std::size_t end = std::min(n, t + static_cast<std::size_t>(std::max(discount.months, 0)));
        for (; t < end; ++t) rates[t] = std::max<MilliPercent>(rates[t] - discount.less, 0);
    }
    for (MilliPercent& rate : rates) rate = WithAddOn(rate, offer.addOn);
}

std::int64_t FeeYen(const Fee& fee, std::int64_t balance) {
    return fee.percent ? MilliPercentOf(balance, fee.milliPercent) : fee.yen;
}

std::int64_t Stamp(std::int64_t amount) { return StampDuty(static_cast<double>(amount)); }

// The credit of one year on a year-end balance, 100 円未満切捨て, at most the tax to credit.
// `year` counts from 0 in the year moved in: years 11–13 of a credit at 10 % consumption tax
// take at most 2 % of the building's price ÷ 3 as well.
std::int64_t CreditOfYear(std::int64_t base, const TaxCredit& tax, int year) {
    const std::int64_t counted = std::min(base, tax.limit);
    std::int64_t credit = counted * tax.rate / 10'000'000 * 100;
    if (tax.laterYearsByPrice && year >= 10 && tax.house && tax.house->buildingPrice) {
        credit = std::min(credit, LaterYearsCeiling(*tax.house->buildingPrice, tax.limit));
    }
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
struct ScenarioLedger {
    std::vector<LedgerMonth> rows;
    std::vector<std::int64_t> credits;  // per December of the term, the first first
    LoanOutcome outcome;
};

// The credit of the December at month t of a loan's rows.
std::int64_t DecemberCredit(const std::vector<LedgerMonth>& rows, std::size_t t, MonthIndex refinance,
                            const CreditBasis& basis) {
    const int year = YearOf(refinance + static_cast<int>(t));
    if (basis.tax == nullptr || year < basis.tax->moveIn || year > basis.tax->moveIn + basis.tax->years - 1) return 0;
    std::int64_t base = rows[t].balance;
    if (basis.principal > basis.balanceBefore && basis.principal > 0) {
        base = base * basis.balanceBefore / basis.principal;
    }
    return CreditOfYear(base, *basis.tax, year - basis.tax->moveIn);
}

// The credit of each December of a loan's ledger; none from the year `endsFrom` on.
void CountCredits(MonthIndex refinance, const CreditBasis& basis, ScenarioLedger& run, int endsFrom = 1 << 30) {
    run.credits.clear();
    const std::size_t n = run.rows.size();
    for (std::size_t t = FirstDecember(refinance); t < n; t += 12) {
        const int year = YearOf(refinance + static_cast<int>(t));
        const std::int64_t credit = year < endsFrom ? DecemberCredit(run.rows, t, refinance, basis) : 0;
        run.credits.push_back(credit);
        run.outcome.credit += credit;
    }
}

// A loan's figures from its ledger; the payment in force at month `first` (or the last month).
LoanOutcome OutcomeOf(const LedgerTotals& totals, const std::vector<LedgerMonth>& rows, std::size_t first = 0) {
    const std::int64_t firstPayment = rows.empty() ? 0 : rows[std::min(first, rows.size() - 1)].monthlyInForce;
    return LoanOutcome{totals.total, totals.final, totals.maxPayment, totals.maxUnpaid, 0, firstPayment};
}

void RunLoan(const LoanTerms& terms, const std::vector<MilliPercent>& rates, MonthIndex refinance,
             const CreditBasis& basis, ScenarioLedger& run) {
    const LedgerTotals totals = RunLedger(terms, rates, run.rows);
    run.outcome = OutcomeOf(totals, run.rows);
    CountCredits(refinance, basis, run);
}

// The position of refinancing month by month: its advantage at the end and its break-even.
// outlays[t], when given, is cash paid after month t's payments besides the cash at the start.
void Position(const ScenarioLedger& current, const ScenarioLedger& offer, std::int64_t cash, MonthIndex refinance,
              OfferScenarioOutcome& out, std::vector<std::int64_t>* positions = nullptr,
              const std::vector<std::int64_t>* outlays = nullptr) {
    const std::size_t december = FirstDecember(refinance);
    if (positions != nullptr) positions->resize(std::max(current.rows.size(), offer.rows.size()));
    // Credits and outlays after month t.
    const auto gains = [&](std::size_t t) {
        std::int64_t gain = 0;
        if (outlays != nullptr && t < outlays->size()) gain -= (*outlays)[t];
        if (t >= december && (t - december) % 12 == 0) {
            const std::size_t year = (t - december) / 12;
            if (year < offer.credits.size()) gain += offer.credits[year];
            if (year < current.credits.size()) gain -= current.credits[year];
        }
        return gain;
    };
    const auto each = [&](std::size_t t, std::int64_t position) {
        if (positions != nullptr) (*positions)[t] = position;
    };
    const BreakEven breakEven = RefinancingPositions(current.rows, offer.rows, cash, gains, each);
    out.advantage = breakEven.Last();
    const std::optional<std::size_t> month = breakEven.Month();
    if (month) {
        out.breakEven = refinance + static_cast<MonthIndex>(*month);
    } else {
        out.breakEven.reset();
    }
}

// Storage one thread keeps between comparisons.
struct Scratch {
    std::vector<std::vector<Step>> steps;                              // per scenario
    std::vector<std::vector<MilliPercent>> currentRates, offerRates;  // per scenario
    std::vector<ScenarioLedger> currentRuns, offerRuns;                           // per scenario
    std::vector<int> currentRun, offerRun;  // per scenario: the scenario whose run it shares
    ScenarioLedger prepaymentRun;
    std::vector<PrepaymentApplied> applied;
    std::vector<int> endYears;  // per scenario, the year the ten-year rule ends the credit from
    std::vector<std::int64_t> outlays;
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


// A year later than any: the credit is not ended.
constexpr int kNoYear = 1 << 30;

// The current loan kept, with an early repayment `times` times.
LoanTerms PrepaymentTerms(const ComparisonInput& input, const Prepayment& prepayment) {
    LoanTerms terms = CurrentTerms(input);
    const int times = std::max(prepayment.times, 1);
    terms.prepayments.reserve(static_cast<std::size_t>(times));
    for (int k = 0; k < times; ++k) {
        terms.prepayments.push_back({k * std::max(prepayment.every, 0), prepayment.amount, prepayment.kind});
    }
    return terms;
}

// The cash paid after each month t's payments: the amount and the fee of each repayment.
void PrepaymentOutlays(const LoanTerms& terms, const Prepayment& prepayment, std::vector<std::int64_t>& outlays) {
    outlays.assign(static_cast<std::size_t>(std::max(terms.months, 0)), 0);
    for (const LedgerPrepayment& repayment : terms.prepayments) {
        if (repayment.month >= 0 && static_cast<std::size_t>(repayment.month) < outlays.size()) {
            outlays[static_cast<std::size_t>(repayment.month)] += repayment.amount + prepayment.fee;
        }
    }
}

// The years the credit is counted in.
bool CreditYear(const ComparisonInput& input, int year) {
    return input.tax && year >= input.tax->moveIn && year <= input.tax->moveIn + input.tax->years - 1;
}

// The year from which the ten-year rule ends the credit: that of the first shortening after
// which the term from the first payment to the last is under ten years, when the term was ten
// years or more before it and the credit still runs then; kNoYear otherwise.
int CreditEndYear(const ComparisonInput& input, const Prepayment& prepayment, const LoanTerms& terms,
                  const std::vector<PrepaymentApplied>& applied) {
    if (!input.tax || !input.current.firstPayment || prepayment.kind != PrepaymentKind::Shorten) return kNoYear;
    const MonthIndex first = *input.current.firstPayment;
    if (input.refinance + input.current.months - first < kCreditMonths) return kNoYear;
    for (std::size_t k = 0; k < applied.size() && k < terms.prepayments.size(); ++k) {
        if (input.refinance + applied[k].lastMonth - first + 1 < kCreditMonths) {
            const int year = YearOf(input.refinance + terms.prepayments[k].month);
            return year <= input.tax->moveIn + input.tax->years - 1 ? year : kNoYear;
        }
    }
    return kNoYear;
}

// Each early repayment as an alternative to refinancing, scenario by scenario, against the
// current loan's runs (already in scratch).
void ComparePrepayments(const ComparisonInput& input, const std::vector<RateScenario>& scenarios,
                        Scratch& scratch, ComparisonResult& result) {
    const std::size_t count = scenarios.size();
    const CreditBasis basis = CurrentCreditBasis(input);
    result.prepayments.resize(input.prepayments.size());
    for (std::size_t p = 0; p < input.prepayments.size(); ++p) {
        const Prepayment& prepayment = input.prepayments[p];
        PrepaymentOutcome& out = result.prepayments[p];
        const std::int64_t times = std::max(prepayment.times, 1);
        out.amounts = prepayment.amount * times;
        out.fees = prepayment.fee * times;
        out.warnings.clear();
        const LoanTerms terms = PrepaymentTerms(input, prepayment);
        PrepaymentOutlays(terms, prepayment, scratch.outlays);
        out.scenarios.resize(count);
        std::vector<std::pair<int, int>> endYears;  // (year, scenario)
        scratch.endYears.assign(count, kNoYear);
        for (std::size_t s = 0; s < count; ++s) {
            // A scenario with the current loan's rates of an earlier one: the same outcome.
            const auto same = static_cast<std::size_t>(scratch.currentRun[s]);
            if (same < s) {
                out.scenarios[s] = out.scenarios[same];
                scratch.endYears[s] = scratch.endYears[same];
                if (scratch.endYears[s] != kNoYear) endYears.emplace_back(scratch.endYears[s], static_cast<int>(s));
                continue;
            }
            ScenarioLedger& run = scratch.prepaymentRun;
            const LedgerTotals totals = RunLedger(terms, scratch.currentRates[s], run.rows, &scratch.applied);
            run.outcome = OutcomeOf(totals, run.rows, 1);
            const int endYear = CreditEndYear(input, prepayment, terms, scratch.applied);
            scratch.endYears[s] = endYear;
            if (endYear != kNoYear) endYears.emplace_back(endYear, static_cast<int>(s));
            CountCredits(input.refinance, basis, run, endYear);
            PrepaymentScenarioOutcome& scenarioOut = out.scenarios[s];
            scenarioOut.outcome.loan = run.outcome;
            scenarioOut.lastMonth = input.refinance + std::max(totals.paidOff - 1, 0);
            Position(scratch.currentRuns[static_cast<std::size_t>(scratch.currentRun[s])], run, 0, input.refinance,
                     scenarioOut.outcome, nullptr, &scratch.outlays);
        }
        std::sort(endYears.begin(), endYears.end());
        for (const auto& [year, scenario] : endYears) {
            if (out.warnings.empty() || out.warnings.back().year != year) {
                out.warnings.push_back({PrepaymentWarning::Kind::TenYear, year, {}});
            }
            out.warnings.back().scenarios.push_back(scenario);
        }
        if (input.tax && !input.current.firstPayment && prepayment.kind == PrepaymentKind::Shorten) {
            bool during = false;
            for (const LedgerPrepayment& repayment : terms.prepayments) {
                during = during || CreditYear(input, YearOf(input.refinance + repayment.month));
            }
            if (during) out.warnings.push_back({PrepaymentWarning::Kind::TenYearUnchecked, 0, {}});
        }
        out.worst = out.scenarios.empty() ? 0 : out.scenarios.front().outcome.advantage;
        for (const PrepaymentScenarioOutcome& scenarioOut : out.scenarios) {
            out.worst = std::min(out.worst, scenarioOut.outcome.advantage);
        }
    }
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

void PrepareLoan(const ComparisonInput& input, int scenario, int offer, PreparedLoan& run) {
    const std::vector<RateScenario>& scenarios = ScenariosOf(input);
    const RateScenario& chosen = scenarios[static_cast<std::size_t>(std::clamp<int>(
        scenario, 0, static_cast<int>(scenarios.size()) - 1))];
    std::vector<Step> steps;
    if (offer < 0) {
        run.terms = CurrentTerms(input);
        RateSteps(chosen, input.refinance, run.terms.months, steps);
        CurrentRates(input, steps, run.rates);
        return;
    }
    if (static_cast<std::size_t>(offer) >= input.offers.size()) {
        run.terms = PrepaymentTerms(input, input.prepayments[static_cast<std::size_t>(offer) - input.offers.size()]);
        RateSteps(chosen, input.refinance, run.terms.months, steps);
        CurrentRates(input, steps, run.rates);
        return;
    }
    const Offer& chosenOffer = input.offers[static_cast<std::size_t>(offer)];
    std::int64_t principal = 0;
    CostsOf(input, chosenOffer, principal);
    run.terms = OfferTerms(input, chosenOffer, principal);
    RateSteps(chosen, input.refinance, run.terms.months, steps);
    OfferRates(chosenOffer, run.terms.months, steps, run.rates);
}

void MonthlyCredits(const ComparisonInput& input, int offer, const PreparedLoan& run, const std::vector<LedgerMonth>& rows,
                    std::vector<std::int64_t>& credits) {
    CreditBasis basis = CurrentCreditBasis(input);
    int endsFrom = kNoYear;
    if (static_cast<std::size_t>(offer) >= input.offers.size() && offer >= 0) {
        // An early repayment: the current loan's credit, ended from the year the ten-year rule says.
        std::vector<LedgerMonth> again;
        std::vector<PrepaymentApplied> applied;
        RunLedger(run.terms, run.rates, again, &applied);
        endsFrom = CreditEndYear(input, input.prepayments[static_cast<std::size_t>(offer) - input.offers.size()],
                                 run.terms, applied);
    } else if (offer >= 0) {
        std::int64_t principal = 0;
        CostsOf(input, input.offers[static_cast<std::size_t>(offer)], principal);
        basis = OfferCreditBasis(input, static_cast<int>(rows.size()), principal);
    }
    credits.assign(rows.size(), 0);
    for (std::size_t t = FirstDecember(input.refinance); t < rows.size(); t += 12) {
        if (YearOf(input.refinance + static_cast<int>(t)) < endsFrom) credits[t] = DecemberCredit(rows, t, input.refinance, basis);
    }
}

void PositionsOf(const ComparisonInput& input, int scenario, int offer, std::vector<std::int64_t>& positions) {
    if (static_cast<std::size_t>(offer) >= input.offers.size()) {
        const Prepayment& prepayment = input.prepayments[static_cast<std::size_t>(offer) - input.offers.size()];
        PreparedLoan current, kept;
        PrepareLoan(input, scenario, -1, current);
        PrepareLoan(input, scenario, offer, kept);
        ScenarioLedger currentRun, keptRun;
        RunLoan(current.terms, current.rates, input.refinance, CurrentCreditBasis(input), currentRun);
        std::vector<PrepaymentApplied> applied;
        RunLedger(kept.terms, kept.rates, keptRun.rows, &applied);
        CountCredits(input.refinance, CurrentCreditBasis(input), keptRun,
                     CreditEndYear(input, prepayment, kept.terms, applied));
        std::vector<std::int64_t> outlays;
        PrepaymentOutlays(kept.terms, prepayment, outlays);
        OfferScenarioOutcome out;
        Position(currentRun, keptRun, 0, input.refinance, out, &positions, &outlays);
        return;
    }
    const Offer& chosen = input.offers[static_cast<std::size_t>(offer)];
    PreparedLoan current, proposed;
    PrepareLoan(input, scenario, -1, current);
    PrepareLoan(input, scenario, offer, proposed);
    std::int64_t principal = 0;
    const OfferCosts costs = CostsOf(input, chosen, principal);
    ScenarioLedger currentRun, offerRun;
    RunLoan(current.terms, current.rates, input.refinance, CurrentCreditBasis(input), currentRun);
    RunLoan(proposed.terms, proposed.rates, input.refinance, OfferCreditBasis(input, proposed.terms.months, principal),
            offerRun);
    OfferScenarioOutcome out;
    Position(currentRun, offerRun, costs.cash, input.refinance, out, &positions);
}

PrepaymentCheck CheckPrepayment(const ComparisonInput& input, const Prepayment& prepayment) {
    PrepaymentCheck check;
    const LoanTerms terms = PrepaymentTerms(input, prepayment);
    const std::vector<RateScenario>& scenarios = ScenariosOf(input);
    std::vector<Step> steps;
    std::vector<MilliPercent> rates;
    std::vector<LedgerMonth> rows;
    std::vector<PrepaymentApplied> applied;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        RateSteps(scenarios[s], input.refinance, terms.months, steps);
        CurrentRates(input, steps, rates);
        RunLedger(terms, rates, rows, &applied);
        for (std::size_t k = 0; k < applied.size(); ++k) {
            if (check.repetition >= 0 && static_cast<int>(k) >= check.repetition) break;
            const bool ended = applied[k].owed == 0 || terms.prepayments[k].month >= terms.months;
            if (ended || prepayment.amount > applied[k].owed) {
                check = {static_cast<int>(k), ended, applied[k].owed, static_cast<int>(s),
                         input.refinance + terms.prepayments[k].month};
                break;
            }
        }
    }
    return check;
}

OfferCosts CostsOf(const ComparisonInput& input, const Offer& offer, std::int64_t& principal) {
    ContractStatus status = ContractStatus::Settled;
    return CostsOf(input, offer, principal, status);
}

OfferCosts CostsOf(const ComparisonInput& input, const Offer& offer, std::int64_t& principal,
                   ContractStatus& status) {
    const std::int64_t balance = input.current.balance;
    OfferCosts costs;
    costs.registration = offer.registration;
    costs.early = input.costs.early;
    costs.refund = input.costs.refund;
    status = ContractStatus::Settled;
    const BorrowedCosts borrowed = offer.financed;
    // The fees on a base: the balance, or the contract amount once any cost is borrowed. Of
    // them, `all` in all and `lent` borrowed.
    std::int64_t all = 0, lent = 0;
    const auto feesOn = [&](std::int64_t base) {
        costs.handling = FeeYen(offer.handling, base);
        costs.guarantee = FeeYen(offer.guarantee, base);
        costs.stamp = offer.stamp ? *offer.stamp : Stamp(base);
        const std::int64_t items[kCostItems] = {costs.handling, costs.guarantee, costs.registration, costs.stamp,
                                                costs.early};
        all = lent = 0;
        for (int i = 0; i < kCostItems; ++i) {
            all += items[i];
            if (borrowed.Has(static_cast<CostItem>(i))) lent += items[i];
        }
    };
    if (!borrowed.Any()) {
        feesOn(balance);
    } else {
        // The contract amount P borrows the borrowed costs, its own percentage fees and stamp
        // among them, and every percentage fee (paid or borrowed) and the stamp are on it: the
        // least P = B + borrowed(P). From B and the borrowed costs given in yen, each step
        // P <- B + borrowed(P) only grows, and stops at that least P. Borrowed percentage fees
        // adding up to 100 % or more leave P − 1 or more of P to borrow again: past a first P
        // that settles at once (a balance of 1 yen, no cost in yen, each fee under 100 %), none
        // ever does.
        const auto lentPercent = [&](const Fee& fee, CostItem item) {
            return fee.percent && borrowed.Has(item) ? std::int64_t{fee.milliPercent} : 0;
        };
        const auto lentYen = [&](const Fee& fee, CostItem item) {
            return !fee.percent && borrowed.Has(item) ? fee.yen : 0;
        };
        const std::int64_t percents =
            lentPercent(offer.handling, CostItem::Handling) + lentPercent(offer.guarantee, CostItem::Guarantee);
        std::int64_t contract = balance + lentYen(offer.handling, CostItem::Handling) +
                                lentYen(offer.guarantee, CostItem::Guarantee) +
                                (borrowed.Has(CostItem::Registration) ? costs.registration : 0) +
                                (offer.stamp && borrowed.Has(CostItem::Stamp) ? *offer.stamp : 0) +
                                (borrowed.Has(CostItem::Early) ? costs.early : 0);
        for (;;) {
            if (contract > kMaxContract) {
                status = ContractStatus::TooLarge;
                break;
            }
            feesOn(contract);
            const std::int64_t next = balance + lent;
            if (next == contract) break;
            if (percents >= 100'000) {
                status = ContractStatus::NeverSettles;
                contract = next;
                break;
            }
            contract = next;
        }
        if (status != ContractStatus::Settled) {
            all += contract - balance - lent;
            lent = contract - balance;
        }
    }
    costs.financed = lent;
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
        CurrentRates(input, scratch.steps[si], scratch.currentRates[si]);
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
        EligibilityWarnings(input, offer, out.principal, out.warnings);
        out.worst = out.scenarios.empty() ? 0 : out.scenarios.front().advantage;
        for (const OfferScenarioOutcome& scenarioOut : out.scenarios) out.worst = std::min(out.worst, scenarioOut.advantage);
    }

    ComparePrepayments(input, scenarios, scratch, result);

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

    // The alternatives: staying, then each offer, then each early repayment.
    result.alternatives.resize(1 + result.offers.size() + result.prepayments.size());
    Alternative& staying = result.alternatives[kStaying];
    staying.kind = AlternativeKind::Staying;
    staying.index = 0;
    staying.costs.resize(count);
    for (std::size_t s = 0; s < count; ++s) staying.costs[s] = result.current[s].total - result.current[s].credit;
    for (std::size_t o = 0; o < result.offers.size(); ++o) {
        Alternative& alternative = result.alternatives[static_cast<std::size_t>(OfferAlternative(static_cast<int>(o)))];
        alternative.kind = AlternativeKind::Offer;
        alternative.index = static_cast<int>(o);
        alternative.costs.resize(count);
        for (std::size_t s = 0; s < count; ++s) {
            alternative.costs[s] = staying.costs[s] - result.offers[o].scenarios[s].advantage;
        }
    }
    for (std::size_t p = 0; p < result.prepayments.size(); ++p) {
        Alternative& alternative = result.alternatives[1 + result.offers.size() + p];
        alternative.kind = AlternativeKind::Prepayment;
        alternative.index = static_cast<int>(p);
        alternative.costs.resize(count);
        for (std::size_t s = 0; s < count; ++s) {
            alternative.costs[s] = staying.costs[s] - result.prepayments[p].scenarios[s].outcome.advantage;
        }
    }
    for (Alternative& alternative : result.alternatives) {
        alternative.worstCost = alternative.costs.empty()
                                    ? 0
                                    : *std::max_element(alternative.costs.begin(), alternative.costs.end());
    }
    ChooseAdvice(result.alternatives, count, result.advice);
}

void ChooseAdvice(const std::vector<Alternative>& alternatives, std::size_t scenarios, Advice& advice) {
    advice.best.assign(scenarios, kStaying);
    advice.robust = kStaying;
    for (std::size_t a = 1; a < alternatives.size(); ++a) {
        for (std::size_t s = 0; s < scenarios; ++s) {
            const auto best = static_cast<std::size_t>(advice.best[s]);
            if (alternatives[a].costs[s] < alternatives[best].costs[s]) advice.best[s] = static_cast<int>(a);
        }
        if (alternatives[a].worstCost < alternatives[static_cast<std::size_t>(advice.robust)].worstCost) {
            advice.robust = static_cast<int>(a);
        }
    }
}

}  // namespace tavrelo
