// Fuzz target: a comparison document, read, compared and written back, and the driver's
// answers to it as a line.
//
// Input: one line of the --compare mode, any bytes.
//
// Whatever the bytes: no crash and no undefined behaviour; a malformed line is answered with
// an error naming it and no field, a failed check with a field path and a message; a document
// read is written back as a document that reads the same and writes the same again; the
// comparison has one outcome per scenario for the current loan and each offer, best and
// robust name offers; the advice names choices, the cheapest per scenario never an offer that
// does not gain and the robust one with the lowest highest cost, and says so; each early
// repayment has one outcome per scenario too; each loan's ledger pays its principal and
// interest (with what was repaid early), owes nothing at its end and its payments add up to
// the total reported; the driver's JSON answer is one line, its
// CSV answer rows of CRLF lines, one per month of each loan.
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "advice_text.h"
#include "compare_mode.h"
#include "comparison.h"
#include "comparison_document.h"
#include "fuzz_check.h"

namespace tavrelo {
namespace {

void CheckLoan(const ComparisonInput& input, int scenario, int offer, std::int64_t principal,
               const LoanOutcome& outcome, PreparedLoan& run, std::vector<LedgerMonth>& rows) {
    PrepareLoan(input, scenario, offer, run);
    const LedgerTotals totals = RunLedger(run.terms, run.rates, rows);
    Require(totals.total == outcome.total, "the ledger's total is not the one reported");
    Require(totals.final == outcome.final, "the ledger's last payment is not the one reported");
    std::int64_t paid = 0;
    std::int64_t repaid = 0;
    std::int64_t interest = 0;
    std::int64_t early = 0;  // repaid early: unpaid interest first, then principal
    for (const LedgerMonth& row : rows) {
        Require(row.Payment() == row.interest + row.principal, "a payment is not interest and principal");
        Require(row.balance >= 0 && row.unpaid >= 0, "a negative balance or unpaid interest");
        paid += row.Payment();
        repaid += row.principal;
        interest += row.interest;
        early += row.prepaid;
    }
    Require(!rows.empty() && rows.back().Owed() == 0, "something owed at the end");
    Require(repaid <= principal && repaid + early >= principal, "the principal repaid is not what was borrowed");
    Require(totals.maxUnpaid > 0 || repaid + early == principal, "more repaid early than was owed");
    Require(paid == repaid + interest && paid == outcome.total, "payments do not add up");
}

void CheckComparison(const ComparisonInput& input) {
    const ComparisonResult result = Compare(input);
    const std::size_t scenarios = input.scenarios.size();
    Require(result.current.size() == scenarios, "current: one outcome per scenario");
    Require(result.offers.size() == input.offers.size(), "one outcome per offer");
    Require(result.best.size() == scenarios, "one best offer per scenario");
    Require(result.robust >= 0 && static_cast<std::size_t>(result.robust) < input.offers.size(),
            "the robust offer is not an offer");
    PreparedLoan run;
    std::vector<LedgerMonth> rows;
    for (std::size_t j = 0; j < scenarios; ++j) {
        const int s = static_cast<int>(j);
        CheckLoan(input, s, -1, input.current.balance, result.current[j], run, rows);
        Require(result.best[j] >= 0 && static_cast<std::size_t>(result.best[j]) < input.offers.size(),
                "a best offer that is not an offer");
        for (std::size_t i = 0; i < input.offers.size(); ++i) {
            const OfferOutcome& offer = result.offers[i];
            Require(offer.scenarios.size() == scenarios, "offer: one outcome per scenario");
            Require(offer.principal >= input.current.balance, "a principal below the balance");
            const OfferCosts& c = offer.costs;
            Require(offer.principal == input.current.balance + c.financed, "a principal that is not what is borrowed");
            Require(c.handling + c.guarantee + c.registration + c.stamp + c.early == c.financed + c.cash + c.refund,
                    "costs that are neither borrowed nor paid");
            Require(input.offers[i].financed.Any() || c.financed == 0, "a cost borrowed that was to be paid");
            CheckLoan(input, s, static_cast<int>(i), offer.principal, offer.scenarios[j].loan, run, rows);
            Require(offer.worst <= offer.scenarios[j].advantage, "worst is above an advantage");
            Require(offer.scenarios[j].breakEven.has_value() == (offer.scenarios[j].advantage >= 0),
                    "a break-even month without a gain, or a gain without one");
        }
        Require(result.prepayments.size() == input.prepayments.size(), "one outcome per early repayment");
        for (std::size_t p = 0; p < input.prepayments.size(); ++p) {
            const PrepaymentOutcome& prepayment = result.prepayments[p];
            Require(prepayment.scenarios.size() == scenarios, "early repayment: one outcome per scenario");
            const PrepaymentScenarioOutcome& outcome = prepayment.scenarios[j];
            CheckLoan(input, s, static_cast<int>(input.offers.size() + p), input.current.balance, outcome.outcome.loan,
                      run, rows);
            Require(prepayment.worst <= outcome.outcome.advantage, "worst is above an advantage");
            Require(outcome.outcome.breakEven.has_value() == (outcome.outcome.advantage >= 0),
                    "a break-even month without a gain, or a gain without one");
            Require(outcome.outcome.loan.credit <= result.current[j].credit || !input.tax,
                    "an early repayment earns more credit than staying");
        }
    }
    // The advice: staying, each offer and each early repayment, the cheapest per scenario, never
    // a choice that loses or only ties there, and the robust choice's highest cost the lowest;
    // its sentence said.
    Require(result.alternatives.size() == input.offers.size() + input.prepayments.size() + 1,
            "not staying, each offer and each early repayment");
    Require(result.advice.best.size() == scenarios, "one cheapest choice per scenario");
    const auto count = static_cast<int>(result.alternatives.size());
    Require(result.advice.robust >= 0 && result.advice.robust < count, "the robust choice is not a choice");
    for (std::size_t j = 0; j < scenarios; ++j) {
        const int best = result.advice.best[j];
        Require(best >= 0 && best < count, "a cheapest choice that is not a choice");
        for (const Alternative& alternative : result.alternatives)
            Require(result.alternatives[static_cast<std::size_t>(best)].costs[j] <= alternative.costs[j],
                    "the cheapest choice costs more than another");
        if (best != kStaying) {
            const auto b = static_cast<std::size_t>(best - 1);
            const std::int64_t advantage = b < result.offers.size()
                                               ? result.offers[b].scenarios[j].advantage
                                               : result.prepayments[b - result.offers.size()].scenarios[j].outcome.advantage;
            Require(advantage > 0, "a choice advised where it does not gain");
        }
    }
    for (const Alternative& alternative : result.alternatives)
        Require(result.alternatives[static_cast<std::size_t>(result.advice.robust)].worstCost <= alternative.worstCost,
                "the robust choice's highest cost is above another's");
    Require(!AdviceSentence(input, result).empty(), "no sentence for the advice");
}

void CheckAnswers(std::string_view line, DocumentStatus status, const ComparisonInput& input) {
    std::string json;
    AppendCompareLine(json, line, 1, CompareMode{}, true);
    Require(!json.empty() && json.back() == '\n' && json.find('\n') == json.size() - 1,
            "the JSON answer is not one line");
    Require(json.starts_with(status == DocumentStatus::Malformed ? "{\"error\":\"line 1" :
                             status == DocumentStatus::Rejected  ? "{\"error\":\"" : "{\"current\":"),
            "the JSON answer does not match the reading");
    std::string csv;
    AppendCompareLine(csv, line, 1, CompareMode{.schedule = true}, true);
    Require(csv.ends_with("\r\n"), "the CSV answer does not end in CRLF");
    if (status != DocumentStatus::Read) {
        Require(csv.starts_with("# ") && csv.find('\n') == csv.size() - 1,
                "a failure is not one comment line");
        return;
    }
    std::size_t rows = 1;  // the header
    bool plainNames = true;
    for (const RateScenario& scenario : input.scenarios) {
        plainNames &= scenario.name.find_first_of("\r\n") == std::string::npos;
        rows += static_cast<std::size_t>(input.current.months);
        for (const Offer& offer : input.offers) {
            plainNames &= offer.name.find_first_of("\r\n") == std::string::npos;
            rows += static_cast<std::size_t>(offer.months);
        }
    }
    PreparedLoan run;
    std::vector<LedgerMonth> ledger;
    for (std::size_t j = 0; j < input.scenarios.size(); ++j) {
        for (std::size_t p = 0; p < input.prepayments.size(); ++p) {
            plainNames &= input.prepayments[p].name.find_first_of("\r\n") == std::string::npos;
            PrepareLoan(input, static_cast<int>(j), static_cast<int>(input.offers.size() + p), run);
            rows += static_cast<std::size_t>(RunLedger(run.terms, run.rates, ledger).paidOff);
        }
    }
    std::size_t lines = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++lines;
    if (plainNames) Require(lines == rows, "not one CSV row per month of each loan");
}

}  // namespace
}  // namespace tavrelo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string_view::npos) return 0;  // one line, as the driver gives it
    ComparisonInput input;
    DocumentFailure failure;
    const DocumentStatus status = ReadComparisonDocument(line, input, failure);
    Require(!failure.message.empty() || status == DocumentStatus::Read, "a failure without a message");
    Require((status == DocumentStatus::Rejected) == !failure.field.empty() || status == DocumentStatus::Read,
            "a field named for a malformed line, or none for a failed check");
    if (status == DocumentStatus::Read) {
        const std::string written = WriteComparisonDocument(input);
        ComparisonInput back;
        Require(ReadComparisonDocument(written, back, failure) == DocumentStatus::Read,
                "the written document is not read back");
        Require(WriteComparisonDocument(back) == written, "the written document reads differently");
        CheckComparison(input);
    }
    CheckAnswers(line, status, input);
    return 0;
}
