// The comparison's result, or a document's failure, as one JSON line.
// SPDX-License-Identifier: MIT
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>

#include "comparison_document.h"
#include "document_warnings.h"
#include "json_writing.h"

namespace tavrelo {

namespace {

using namespace document;

using LineWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void LoanFigures(LineWriter& writer, const LoanOutcome& loan) {
    Integer(writer, "total", loan.total);
    Integer(writer, "final", loan.final);
    Integer(writer, "max_payment", loan.maxPayment);
    Integer(writer, "max_unpaid", loan.maxUnpaid);
    Integer(writer, "credit", loan.credit);
}

std::int64_t CostOf(const Alternative* alternative, std::size_t scenario) {
    return alternative != nullptr && scenario < alternative->costs.size() ? alternative->costs[scenario] : 0;
}

// An alternative of the advice: an offer by its index, an early repayment by its index after the
// offers, staying as null.
void AdviceChoice(LineWriter& writer, const ComparisonResult& result, int alternative) {
    const auto a = static_cast<std::size_t>(alternative);
    if (alternative < 0 || a >= result.alternatives.size()) {
        writer.Null();
        return;
    }
    switch (result.alternatives[a].kind) {
    case AlternativeKind::Staying:
        writer.Null();
        return;
    case AlternativeKind::Offer:
        writer.Int(result.alternatives[a].index);
        return;
    case AlternativeKind::Prepayment:
        writer.Int(static_cast<int>(result.offers.size()) + result.alternatives[a].index);
        return;
    }
}

template <typename Writer>
void BreakEven(Writer& writer, const OfferScenarioOutcome& scenario) {
    String(writer, "break_even");
    if (scenario.breakEven) {
        String(writer, MonthText(*scenario.breakEven));
    } else {
        writer.Null();
    }
}

void Prepayments(LineWriter& writer, const ComparisonInput& input, const ComparisonResult& result) {
    String(writer, "prepayments");
    writer.StartArray();
    for (std::size_t i = 0; i < result.prepayments.size(); ++i) {
        const PrepaymentOutcome& prepayment = result.prepayments[i];
        const auto a = static_cast<std::size_t>(PrepaymentAlternative(result, static_cast<int>(i)));
        const Alternative* alternative = a < result.alternatives.size() ? &result.alternatives[a] : nullptr;
        writer.StartObject();
        Text(writer, "name", i < input.prepayments.size() ? std::string_view(input.prepayments[i].name) : "");
        String(writer, "paid");
        writer.StartObject();
        Integer(writer, "amounts", prepayment.amounts);
        Integer(writer, "fees", prepayment.fees);
        writer.EndObject();
        String(writer, "scenarios");
        writer.StartArray();
        for (std::size_t j = 0; j < prepayment.scenarios.size(); ++j) {
            const PrepaymentScenarioOutcome& scenario = prepayment.scenarios[j];
            writer.StartObject();
            LoanFigures(writer, scenario.outcome.loan);
            Integer(writer, "advantage", scenario.outcome.advantage);
            Integer(writer, "cost", CostOf(alternative, j));
            BreakEven(writer, scenario.outcome);
            Text(writer, "last_month", MonthText(scenario.lastMonth));
            writer.EndObject();
        }
        writer.EndArray();
        Integer(writer, "worst", prepayment.worst);
        Integer(writer, "worst_cost", alternative != nullptr ? alternative->worstCost : 0);
        String(writer, "warnings");
        writer.StartArray();
        for (const PrepaymentWarning& warning : prepayment.warnings) {
            writer.StartObject();
            if (warning.kind == PrepaymentWarning::Kind::TenYear) {
                Text(writer, "kind", "ten_year");
                Integer(writer, "year", warning.year);
                String(writer, "scenarios");
                writer.StartArray();
                for (int scenario : warning.scenarios) writer.Int(scenario);
                writer.EndArray();
            } else {
                Text(writer, "kind", "ten_year_unchecked");
            }
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
}

}  // namespace

void AppendComparisonResultJson(std::string& out, const ComparisonInput& input,
                                const ComparisonResult& result) {
    rapidjson::StringBuffer buffer;
    LineWriter writer(buffer);
    writer.StartObject();
    String(writer, "current");
    writer.StartObject();
    String(writer, "scenarios");
    writer.StartArray();
    const Alternative* staying = result.alternatives.empty() ? nullptr : &result.alternatives[kStaying];
    for (std::size_t j = 0; j < result.current.size(); ++j) {
        writer.StartObject();
        LoanFigures(writer, result.current[j]);
        Integer(writer, "cost", CostOf(staying, j));
        writer.EndObject();
    }
    writer.EndArray();
    Integer(writer, "worst_cost", staying != nullptr ? staying->worstCost : 0);
    writer.EndObject();
    String(writer, "offers");
    writer.StartArray();
    for (std::size_t i = 0; i < result.offers.size(); ++i) {
        const OfferOutcome& offer = result.offers[i];
        const std::size_t a = static_cast<std::size_t>(OfferAlternative(static_cast<int>(i)));
        const Alternative* alternative = a < result.alternatives.size() ? &result.alternatives[a] : nullptr;
        writer.StartObject();
        Text(writer, "name", i < input.offers.size() ? std::string_view(input.offers[i].name) : "");
        Integer(writer, "principal", offer.principal);
        String(writer, "costs");
        writer.StartObject();
        Integer(writer, "handling", offer.costs.handling);
        Integer(writer, "guarantee", offer.costs.guarantee);
        Integer(writer, "registration", offer.costs.registration);
        Integer(writer, "stamp", offer.costs.stamp);
        Integer(writer, "early", offer.costs.early);
        Integer(writer, "refund", offer.costs.refund);
        Integer(writer, "financed", offer.costs.financed);
        Integer(writer, "cash", offer.costs.cash);
        writer.EndObject();
        String(writer, "scenarios");
        writer.StartArray();
        for (std::size_t j = 0; j < offer.scenarios.size(); ++j) {
            const OfferScenarioOutcome& scenario = offer.scenarios[j];
            writer.StartObject();
            LoanFigures(writer, scenario.loan);
            Integer(writer, "advantage", scenario.advantage);
            Integer(writer, "cost", CostOf(alternative, j));
            BreakEven(writer, scenario);
            writer.EndObject();
        }
        writer.EndArray();
        Integer(writer, "worst", offer.worst);
        Integer(writer, "worst_cost", alternative != nullptr ? alternative->worstCost : 0);
        String(writer, "warnings");
        writer.StartArray();
        for (const OfferWarning& warning : offer.warnings) {
            writer.StartObject();
            switch (warning.kind) {
            case WarningKind::Age:
                Text(writer, "kind", "age");
                Integer(writer, "age", warning.value);
                Integer(writer, "age_limit", warning.limit);
                Text(writer, "last_payment", MonthText(warning.month));
                break;
            case WarningKind::Term:
                Text(writer, "kind", "term");
                Integer(writer, "months", warning.value);
                Integer(writer, "max_years", warning.limit);
                break;
            case WarningKind::Ratio:
                Text(writer, "kind", "ratio");
                Integer(writer, "yearly_payments", warning.value);
                Integer(writer, "allowed", warning.limit);
                Rate(writer, "ratio", warning.ratio);
                if (i < input.offers.size()) Rate(writer, "max_ratio", input.offers[i].eligibility.maxRatio);
                break;
            }
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    // A document without early repayments is answered as it was before they existed.
    if (!input.prepayments.empty()) Prepayments(writer, input, result);
    String(writer, "best");
    writer.StartArray();
    for (int best : result.best) writer.Int(best);
    writer.EndArray();
    Integer(writer, "robust", result.robust);
    String(writer, "advice");
    writer.StartObject();
    String(writer, "best");
    writer.StartArray();
    for (int best : result.advice.best) AdviceChoice(writer, result, best);
    writer.EndArray();
    String(writer, "robust");
    AdviceChoice(writer, result, result.advice.robust);
    writer.EndObject();
    if (input.tax) {
        const TaxCredit& tax = *input.tax;
        String(writer, "tax");
        writer.StartObject();
        String(writer, "move_in");
        if (tax.moveInMonth) {
            String(writer, MonthText(*tax.moveInMonth));
        } else {
            writer.Int(tax.moveIn);
        }
        Integer(writer, "limit", tax.limit);
        Integer(writer, "years", tax.years);
        Rate(writer, "rate", tax.rate);
        writer.EndObject();
    }
    const std::vector<DocumentWarning> warnings = DocumentWarnings(input);
    if (!warnings.empty()) {
        String(writer, "warnings");
        writer.StartArray();
        for (const DocumentWarning& warning : warnings) {
            writer.StartObject();
            Text(writer, "kind", warning.kind);
            Text(writer, "field", warning.field);
            Text(writer, "message", warning.message);
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

void AppendDocumentFailureJson(std::string& out, const DocumentFailure& failure) {
    rapidjson::StringBuffer buffer;
    LineWriter writer(buffer);
    writer.StartObject();
    Text(writer, "error", failure.message);
    if (!failure.field.empty()) Text(writer, "field", failure.field);
    writer.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

}  // namespace tavrelo
