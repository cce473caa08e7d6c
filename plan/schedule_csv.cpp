// The schedule of a plan as CSV bytes.
// SPDX-License-Identifier: MIT
#include "schedule_csv.h"

#include "schedule_columns.h"
#include "values.h"

namespace tavrelo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderStart = "パターン,年,月";
constexpr std::string_view kBonusMark = "○";

void AppendNumber(std::string& out, std::int64_t value) {
    out += ',';
    out += IntToText(value);
}

// Every figure written, whether the month shows it or not: a spreadsheet adds the columns up.
void AppendRow(std::string& out, std::string_view pattern, const ScheduleRow& row, std::int64_t netCost) {
    out += pattern;
    AppendNumber(out, row.when.year);
    AppendNumber(out, row.when.month);
    for (const ScheduleColumn& column : kScheduleColumns) {
        if (!column.inCsv) continue;
        const std::int64_t value = column.value(row, netCost);
        if (!column.mark) {
            AppendNumber(out, value);
        } else {
            out += ',';
            if (value != 0) out += kBonusMark;
        }
    }
    out += kLineEnd;
}

}  // namespace

void AppendCsvComment(std::string& out, std::string_view text) {
    out += "# ";
    out += text;
    out += kLineEnd;
}

void AppendScheduleCsv(std::string& out, const PlanOutcome& outcome) {
    if (outcome.failure) {
        AppendCsvComment(out, outcome.failure->message + " (" +
                                  std::string(PlanFieldName(outcome.failure->field)) + ")");
        return;
    }
    out += kHeaderStart;
    for (const ScheduleColumn& column : kScheduleColumns) {
        if (!column.inCsv) continue;
        out += ',';
        out += column.title;
    }
    out += kLineEnd;
    const std::int64_t netCost = outcome.plan.costs.Net();
    for (const PatternPlan& pattern : outcome.plan.patterns) {
        const std::string_view name = PatternTitle(pattern.pattern);
        for (const ScheduleRow& row : pattern.schedule) AppendRow(out, name, row, netCost);
    }
}

std::string ScheduleCsvFile(const PlanOutcome& outcome) {
    std::string out(kUtf8ByteOrderMark);
    AppendScheduleCsv(out, outcome);
    return out;
}

}  // namespace tavrelo
