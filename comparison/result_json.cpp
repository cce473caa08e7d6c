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
    for (const LoanOutcome& loan : result.current) {
        writer.StartObject();
        LoanFigures(writer, loan);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    String(writer, "offers");
    writer.StartArray();
    for (std::size_t i = 0; i < result.offers.size(); ++i) {
        const OfferOutcome& offer = result.offers[i];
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
        for (const OfferScenarioOutcome& scenario : offer.scenarios) {
            writer.StartObject();
            LoanFigures(writer, scenario.loan);
            Integer(writer, "advantage", scenario.advantage);
            String(writer, "break_even");
            if (scenario.breakEven) {
                String(writer, MonthText(*scenario.breakEven));
            } else {
                writer.Null();
            }
            writer.EndObject();
        }
        writer.EndArray();
        Integer(writer, "worst", offer.worst);
        writer.EndObject();
    }
    writer.EndArray();
    String(writer, "best");
    writer.StartArray();
    for (int best : result.best) writer.Int(best);
    writer.EndArray();
    Integer(writer, "robust", result.robust);
    writer.EndObject();
    out.append(buffer.GetString(), buffer.GetSize() - 1);  // the object continues
    AppendDocumentWarningsJson(out, input);
    out += '}';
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
