// The schedule of a plan as CSV bytes.
// SPDX-License-Identifier: MIT
#include "schedule_csv.h"

#include "values.h"

namespace tavrelo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderStart = "パターン,年,月";
constexpr std::string_view kFigureTitles[kScheduleFigureCount] = {
    "ボーナス月",         "現状の毎月返済額",           "現状のボーナス返済額",
    "借り換え後の毎月返済額", "借り換え後のボーナス返済額", "現状の残高",
    "借り換え後の残高",   "累計差額",
};
constexpr std::string_view kBonusMark = "○";

void AppendNumber(std::string& out, std::int64_t value) {
    out += ',';
    out += IntToText(value);
}

void AppendRow(std::string& out, std::string_view pattern, const ScheduleRow& row) {
    out += pattern;
    AppendNumber(out, row.when.year);
    AppendNumber(out, row.when.month);
    out += ',';
    if (row.bonusMonth) out += kBonusMark;
    AppendNumber(out, row.currentMonthly);
    AppendNumber(out, row.currentBonus);
    AppendNumber(out, row.newMonthly);
    AppendNumber(out, row.newBonus);
    AppendNumber(out, static_cast<std::int64_t>(Floor(row.currentBalance)));
    AppendNumber(out, static_cast<std::int64_t>(Floor(row.newBalance)));
    AppendNumber(out, row.difference);
    out += kLineEnd;
}

}  // namespace

std::string_view ScheduleFigureTitle(ScheduleFigure figure) {
    return kFigureTitles[static_cast<std::size_t>(figure)];
}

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
    for (std::string_view title : kFigureTitles) {
        out += ',';
        out += title;
    }
    out += kLineEnd;
    for (const PatternPlan& pattern : outcome.plan.patterns) {
        const std::string_view name = PatternTitle(pattern.pattern);
        for (const ScheduleRow& row : pattern.schedule) AppendRow(out, name, row);
    }
}

std::string ScheduleCsvFile(const PlanOutcome& outcome) {
    std::string out(kUtf8ByteOrderMark);
    AppendScheduleCsv(out, outcome);
    return out;
}

}  // namespace tavrelo
