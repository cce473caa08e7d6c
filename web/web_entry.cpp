// The comparison page's entry points into the core, called from the page's script: a form or
// a document in (UTF-8 bytes the script placed in the module's memory), JSON or CSV out (a
// NUL-terminated UTF-8 text that stays valid until the next call). One comparison is kept
// between calls, for its chart, its document and its CSV.
// SPDX-License-Identifier: MIT

#include <emscripten/emscripten.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>
#include <vector>

#include "advice_text.h"
#include "comparison.h"
#include "comparison_csv.h"
#include "comparison_document.h"
#include "document_texts.h"
#include "failure_words.h"
#include "form_document.h"
#include "loan_ledger.h"
#include "offer_warnings.h"
#include "scenario_presets.h"
#include "schedule_csv.h"
#include "tax_credit_rules.h"
#include "typed_texts.h"

namespace tavrelo::web {
namespace {

struct Kept {
    bool read = false;  // whether input holds a comparison that passed its checks
    ComparisonInput input;
    ComparisonResult result;
    std::string out;
};

Kept& State() {
    static Kept kept;
    return kept;
}

const char* Answer(std::string text) {
    State().out = std::move(text);
    return State().out.c_str();
}

// {"error":…,"field":…} as the driver writes a document's failure, then what the page shows:
// "words", the failure in the homeowner's words (rows counted from 1, no key of the file), and
// "box", the name those words give the box at their start ("" when none), for the page to put
// its own label in its place.
std::string FailureJson(const DocumentFailure& failure, const std::string& words) {
    std::string out;
    AppendDocumentFailureJson(out, failure);
    out.pop_back();  // the object's closing brace
    rapidjson::StringBuffer more;
    rapidjson::Writer<rapidjson::StringBuffer> writer(more);
    const std::string box = FailureBoxInWords(DocumentFailure{DocumentFieldPath(failure.field), {}, failure.problem});
    writer.StartObject();
    writer.Key("words");
    writer.String(words.c_str(), static_cast<rapidjson::SizeType>(words.size()));
    writer.Key("box");
    writer.String(box.c_str(), static_cast<rapidjson::SizeType>(box.size()));
    writer.EndObject();
    out += ',';
    out.append(more.GetString() + 1, more.GetSize() - 1);
    return out;
}

// Reads the document into the kept comparison: the failure's JSON, or empty when it was read.
// A form's scenario changes are named by their rows in the form (`rows`), blank ones counted.
std::string ReadKept(std::string_view document, const ChangeRows* rows = nullptr) {
    Kept& kept = State();
    DocumentFailure failure;
    kept.read = ReadComparisonDocument(document, kept.input, failure) == DocumentStatus::Read;
    if (kept.read) return std::string();
    if (rows != nullptr) failure.field = ChangeAsShown(failure.field, *rows);
    return FailureJson(failure, FailureInWords(failure));
}

// The kept comparison computed: "\"sentence\":…,\"warnings\":[[…],…],\"result\":{…}", the
// advice in words, each offer's warnings and the driver's result line, the result last (the
// page takes it from there as it is).
std::string ResultMembers() {
    Kept& kept = State();
    Compare(kept.input, kept.result);
    rapidjson::StringBuffer sentence;
    rapidjson::Writer<rapidjson::StringBuffer> sentenceWriter(sentence);
    const std::string advice = AdviceSentence(kept.input, kept.result);
    sentenceWriter.String(advice.c_str(), static_cast<rapidjson::SizeType>(advice.size()));
    rapidjson::StringBuffer warnings;
    rapidjson::Writer<rapidjson::StringBuffer> writer(warnings);
    writer.StartArray();
    for (int offer = 0; offer < static_cast<int>(kept.input.offers.size()); ++offer) {
        writer.StartArray();
        for (const std::string& warning : OfferWarnings(kept.input, kept.result, offer)) {
            writer.String(warning.c_str(), static_cast<rapidjson::SizeType>(warning.size()));
        }
        writer.EndArray();
    }
    writer.EndArray();
    std::string out = "\"sentence\":";
    out.append(sentence.GetString(), sentence.GetSize());
    out += ",\"warnings\":";
    out.append(warnings.GetString(), warnings.GetSize());
    out += ",\"result\":";
    AppendComparisonResultJson(out, kept.input, kept.result);
    return out;
}

// Each scenario's changes as a box shows them: [["+0.25","-0.1"],…].
std::string ChangeTexts(const ComparisonInput& input) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const RateScenario& scenario : input.scenarios) {
        writer.StartArray();
        for (const RateChange& change : scenario.changes) {
            const std::string text = RateChangeText(change.delta);
            writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        }
        writer.EndArray();
    }
    writer.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void AppendNumbers(std::string& out, const std::vector<std::int64_t>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(values[i]);
    }
    out += ']';
}

}  // namespace
}  // namespace tavrelo::web

using namespace tavrelo;
using namespace tavrelo::web;

extern "C" {

// The length in bytes of the last answer (a CSV is taken as bytes, its byte-order mark kept).
EMSCRIPTEN_KEEPALIVE std::size_t tavrelo_answer_length() { return State().out.size(); }

// The form's comparison: {"sentence":…,"warnings":…,"result":…} (the result the driver's
// line) or a failure, the failing box's path in "field".
EMSCRIPTEN_KEEPALIVE const char* tavrelo_compare_form(const char* form, std::size_t length) {
    std::string document;
    DocumentFailure failure;
    ChangeRows rows;
    if (!FormDocument(std::string_view(form, length), document, failure, &rows)) {
        State().read = false;
        return Answer(FailureJson(failure, failure.message));
    }
    std::string failed = ReadKept(document, &rows);
    if (!failed.empty()) return Answer(std::move(failed));
    return Answer("{" + ResultMembers() + "}");
}

// A saved document's comparison (a file opened, a link's fragment):
// {"document":…,"change_texts":[["+0.25",…],…],"sentence":…,"warnings":…,"result":…},
// the document as the writer writes it (every default spelled out), each scenario's changes
// as their boxes show them (RateChangeText, the desktop's one text of a change), or a failure.
EMSCRIPTEN_KEEPALIVE const char* tavrelo_compare_document(const char* text, std::size_t length) {
    std::string failed = ReadKept(std::string_view(text, length));
    if (!failed.empty()) return Answer(std::move(failed));
    const std::string members = ResultMembers();
    return Answer("{\"document\":" + WriteComparisonDocument(State().input) + ",\"change_texts\":" +
                  ChangeTexts(State().input) + "," + members + "}");
}

// The kept comparison as a document to save, pretty-printed; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* tavrelo_document() {
    return Answer(State().read ? WriteComparisonDocument(State().input) : std::string());
}

// The kept comparison's schedules as the driver's --compare --schedule writes them for one
// document: a byte-order mark, the header and every loan's rows.
EMSCRIPTEN_KEEPALIVE const char* tavrelo_csv() {
    if (!State().read) return Answer(std::string());
    std::string out(kUtf8ByteOrderMark);
    ComparisonCsvScratch scratch;
    AppendComparisonCsv(out, State().input, scratch);
    return Answer(std::move(out));
}

// The chart of the kept comparison under one scenario: each loan's monthly payment in force
// month by month (the current loan first) and, for each offer, what refinancing has gained by
// the end of each month. {"payments":[[…],…],"positions":[[…],…]}
EMSCRIPTEN_KEEPALIVE const char* tavrelo_chart(int scenario) {
    const Kept& kept = State();
    if (!kept.read || scenario < 0 || scenario >= static_cast<int>(kept.input.scenarios.size())) {
        return Answer("{}");
    }
    std::string out = "{\"payments\":[";
    PreparedLoan run;
    std::vector<LedgerMonth> rows;
    std::vector<std::int64_t> values;
    for (int loan = -1; loan < static_cast<int>(kept.input.offers.size()); ++loan) {
        PrepareLoan(kept.input, scenario, loan, run);
        RunLedger(run.terms, run.rates, rows);
        values.clear();
        for (const LedgerMonth& row : rows) values.push_back(row.monthlyInForce);
        if (loan >= 0) out += ',';
        AppendNumbers(out, values);
    }
    out += "],\"positions\":[";
    for (int offer = 0; offer < static_cast<int>(kept.input.offers.size()); ++offer) {
        PositionsOf(kept.input, scenario, offer, values);
        if (offer > 0) out += ',';
        AppendNumbers(out, values);
    }
    out += "]}";
    return Answer(std::move(out));
}

// The tax credit's kinds of house and households, as the document writes them and the core
// names them: {"houses":[["new_certified","認定住宅（新築）"],…],"households":[…]}.
EMSCRIPTEN_KEEPALIVE const char* tavrelo_tax_kinds() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const auto pair = [&](std::string_view word, std::string_view title) {
        writer.StartArray();
        writer.String(word.data(), static_cast<rapidjson::SizeType>(word.size()));
        writer.String(title.data(), static_cast<rapidjson::SizeType>(title.size()));
        writer.EndArray();
    };
    writer.StartObject();
    writer.Key("houses");
    writer.StartArray();
    for (int i = 0; i < kHouseKindCount; ++i) {
        pair(kHouseKindWords[static_cast<std::size_t>(i)], HouseKindTitle(static_cast<HouseKind>(i)));
    }
    writer.EndArray();
    writer.Key("households");
    writer.StartArray();
    for (std::size_t i = 0; i < kHouseholdWords.size(); ++i) {
        pair(kHouseholdWords[i], HouseholdTitle(static_cast<Household>(i)));
    }
    writer.EndArray();
    writer.EndObject();
    return Answer(std::string(buffer.GetString(), buffer.GetSize()));
}

// The scenarios to start from, dated from the refinancing month typed (「2027-01」 or any form
// a box takes; today's example month when it does not read as one):
// [{"name":"毎年 +0.25 %（8年）","changes":[["2027-07","+0.25"],…]},…], the changes as a box
// shows them.
EMSCRIPTEN_KEEPALIVE const char* tavrelo_scenario_presets(const char* refinance, std::size_t length) {
    const MonthIndex from = TypedMonth(std::string_view(refinance, length)).value_or(MakeMonthIndex(2027, 1));
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const auto text = [&](const std::string& value) {
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    writer.StartArray();
    for (const RateScenario& preset : ScenarioPresets(from)) {
        writer.StartObject();
        writer.Key("name");
        text(preset.name);
        writer.Key("changes");
        writer.StartArray();
        for (const RateChange& change : preset.changes) {
            writer.StartArray();
            text(MonthBoxText(change.from));
            text(RateChangeText(change.delta));
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    return Answer(std::string(buffer.GetString(), buffer.GetSize()));
}

}  // extern "C"
