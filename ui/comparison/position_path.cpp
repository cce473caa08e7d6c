// The comparison's position month by month, for the chart.
// SPDX-License-Identifier: MIT
#include "position_path.h"

#include <algorithm>

#include "comparison.h"
#include "loan_ledger.h"

namespace tavrelo::comparison {
namespace {

// The credit counted in each December of the loan's term, the first first.
std::vector<std::int64_t> Credits(const ComparisonInput& input, const std::vector<LedgerMonth>& rows, bool earns,
                                  std::int64_t principal) {
    std::vector<std::int64_t> credits;
    const std::size_t firstDecember = static_cast<std::size_t>(12 - MonthOf(input.refinance));
    for (std::size_t t = firstDecember; t < rows.size(); t += 12) {
        std::int64_t credit = 0;
        const int year = YearOf(input.refinance + static_cast<int>(t));
        const TaxCredit* tax = input.tax && earns ? &*input.tax : nullptr;
        if (tax && year >= tax->moveIn && year <= tax->moveIn + tax->years - 1) {
            std::int64_t base = rows[t].balance;
            // Costs borrowed earn no credit: the balance scaled by the balance before over the principal.
            if (principal > input.current.balance && principal > 0) base = base * input.current.balance / principal;
            credit = std::min(base, tax->limit) * tax->rate / 10'000'000 * 100;
            if (tax->cap) credit = std::min(credit, *tax->cap);
            credit = std::max<std::int64_t>(credit, 0);
        }
        credits.push_back(credit);
    }
    return credits;
}

std::vector<LedgerMonth> Rows(const ComparisonInput& input, int scenario, int offer) {
    LoanRun run;
    PrepareLoan(input, scenario, offer, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    return rows;
}

}  // namespace

bool PositionPath(const ComparisonInput& input, const ComparisonResult& result, int scenario, int offer,
                  std::vector<std::int64_t>& positions) {
    positions.clear();
    if (offer < 0 || offer >= static_cast<int>(result.offers.size()) || scenario < 0 ||
        scenario >= static_cast<int>(result.offers[offer].scenarios.size()))
        return false;
    const std::vector<LedgerMonth> current = Rows(input, scenario, -1);
    const std::vector<LedgerMonth> next = Rows(input, scenario, offer);
    const OfferOutcome& outcome = result.offers[offer];
    const std::vector<std::int64_t> currentCredits = Credits(input, current, true, input.current.balance);
    const std::vector<std::int64_t> offerCredits =
        Credits(input, next, input.offers[offer].months >= 120, outcome.principal);
    const std::size_t months = std::max(current.size(), next.size());
    std::int64_t flow = -outcome.costs.cash;
    std::size_t december = static_cast<std::size_t>(12 - MonthOf(input.refinance));
    std::size_t year = 0;
    positions.resize(months);
    for (std::size_t t = 0; t < months; ++t) {
        std::int64_t owed = 0;
        if (t < current.size()) {
            flow += current[t].Payment();
            owed += current[t].Owed();
        }
        if (t < next.size()) {
            flow -= next[t].Payment();
            owed -= next[t].Owed();
        }
        if (t == december) {
            if (year < offerCredits.size()) flow += offerCredits[year];
            if (year < currentCredits.size()) flow -= currentCredits[year];
            ++year;
            december += 12;
        }
        positions[t] = flow + owed;
    }
    if (positions.empty() || positions.back() != outcome.scenarios[scenario].advantage) {
        positions.clear();
        return false;
    }
    return true;
}

}  // namespace tavrelo::comparison
