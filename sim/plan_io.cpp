// Reading plan lines and writing plans as JSON or their schedules as CSV.
// SPDX-License-Identifier: MIT
#include "plan_io.h"

#include <array>

#include "json_util.h"
#include "line_fields.h"
#include "scenario_io.h"
#include "schedule_csv.h"
#include "values.h"

namespace tavrelo {

namespace {

std::string YearMonthText(YearMonth when) {
    return IntToText(when.year) + (when.month < 10 ? "-0" : "-") + IntToText(when.month);
}

void Integer(json::Writer& writer, std::string_view key, std::int64_t value) {
    json::String(writer, key);
    writer.Int64(value);
}

void Costs(json::Writer& writer, const PlanCosts& costs) {
    writer.StartObject();
    Integer(writer, PlanFieldName(PlanField::Handling), costs.handling);
    Integer(writer, PlanFieldName(PlanField::Guarantee), costs.guarantee);
    Integer(writer, PlanFieldName(PlanField::Registration), costs.registration);
    Integer(writer, PlanFieldName(PlanField::Stamp), costs.stamp);
    Integer(writer, PlanFieldName(PlanField::Early), costs.early);
    Integer(writer, PlanFieldName(PlanField::Refund), costs.refund);
    Integer(writer, "net", costs.Net());
    writer.EndObject();
}

void Pattern(json::Writer& writer, const PatternPlan& pattern) {
    writer.StartObject();
    writer.Key("result");
    json::ResultRows(writer, pattern.result);
    Integer(writer, "net_saving", pattern.netSaving);
    writer.Key("break_even");
    if (pattern.breakEven) {
        json::String(writer, YearMonthText(*pattern.breakEven));
    } else {
        writer.Null();
    }
    if (pattern.pattern == PlanPattern::ShortenTerm) {
        writer.Key("shortens");
        writer.Bool(pattern.shortens);
    }
    writer.EndObject();
}

std::string LineError(std::size_t lineNumber, std::string_view error) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(error);
}

}  // namespace

bool ParsePlanLine(std::string_view line, LoanWay way, PlanTexts& texts, std::string& error) {
    std::array<std::string_view, kPlanLineFieldCount> fields;
    const std::size_t count = SplitTabFields(line, fields);
    if (count != kPlanLineFieldCount) {
        error = "expected 15 TAB-separated fields (9 loan fields, then 6 costs), found " +
                std::to_string(count);
        return false;
    }
    texts.way = way;
    for (std::size_t i = 0; i < kLoanFieldCount; ++i) texts.loan[i] = fields[i];
    for (std::size_t i = 0; i < kCostFieldCount; ++i) {
        texts.costs.texts[i] = fields[kLoanFieldCount + i];
    }
    texts.costs.handlingUnit = FeeUnit::Yen;  // a trailing "%" makes a fee a percentage
    texts.costs.guaranteeUnit = FeeUnit::Yen;
    return true;
}

namespace {

// The JSON line's object through a writer and buffer whose storage is reused.
void WritePlanJson(std::string& out, const PlanOutcome& outcome, rapidjson::StringBuffer& buffer,
                   json::Writer& writer) {
    buffer.Clear();
    writer.Reset(buffer);
    writer.StartObject();
    writer.Key("texts");
    json::StringArray(writer, outcome.written.loan);
    if (outcome.failure) {
        writer.Key("failure");
        writer.StartObject();
        writer.Key("message");
        json::String(writer, outcome.failure->message);
        writer.Key("field");
        json::String(writer, PlanFieldName(outcome.failure->field));
        writer.EndObject();
    } else {
        const Plan& plan = outcome.plan;
        Integer(writer, "balance", static_cast<std::int64_t>(Floor(plan.balance)));
        writer.Key("costs");
        Costs(writer, plan.costs);
        writer.Key("plans");
        writer.StartArray();
        for (const PatternPlan& pattern : plan.patterns) Pattern(writer, pattern);
        writer.EndArray();
    }
    writer.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

}  // namespace

void AppendPlanOutputStart(std::string& out, PlanMode mode) {
    if (mode.schedule) out += kUtf8ByteOrderMark;
}

void AppendPlanError(std::string& out, std::string_view error, PlanMode mode, bool first) {
    if (mode.schedule) {
        if (!first) out += kCsvScenarioSeparator;
        AppendCsvComment(out, error);
    } else {
        out += ErrorToJson(error);
        out += '\n';
    }
}

bool AppendPlanLine(std::string& out, std::string_view line, std::size_t lineNumber, PlanMode mode,
                    int currentYear, bool first) {
    return PlanLineWriter().Append(out, line, lineNumber, mode, currentYear, first);
}

bool PlanLineWriter::Append(std::string& out, std::string_view line, std::size_t lineNumber,
                            PlanMode mode, int currentYear, bool first) {
    std::string error;  // empty unless the line is malformed: no allocation
    if (!ParsePlanLine(line, mode.way, texts_, error)) {
        AppendPlanError(out, LineError(lineNumber, error), mode, first);
        return false;
    }
    if (mode.schedule && !first) out += kCsvScenarioSeparator;
    // Read, calculated and checked as the plan window does, but for the month: a plan for a
    // month already past is made too.
    CalculatePlan(texts_, PlanToday(currentYear), outcome_);
    if (mode.schedule) {
        AppendScheduleCsv(out, outcome_);
    } else {
        WritePlanJson(out, outcome_, buffer_, writer_);
        out += '\n';
    }
    return true;
}

}  // namespace tavrelo
