// Fuzz target: a whole refinancing plan and its schedule CSV on arbitrary texts.
//
// Input: the first byte chooses the way the loan is described ('s' or 'S' the statement, any
// other byte the contract) and, when 'S' or 'C', that both fees are meant as percentages;
// after it the fields of a plan line, separated by TAB: nine loan texts, then six costs.
// Missing fields are empty; anything after a fifteenth TAB is ignored.
//
// Whatever the bytes: no crash and no undefined behaviour; a failure names a field of its own
// way or a cost; a plan has well-formed, consistent tables, schedules whose payments add up to
// PayAll, balances that are finite, not negative and zero at the end, a new loan no longer
// than the months left, a break-even month that keeps the rule (the position, what is still
// owed counted, stays at or above zero from it on), and CSV bytes with CRLF lines, one per
// month and pattern; and the texts written back give the same outcome again.
// SPDX-License-Identifier: MIT

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "plan.h"
#include "result_checks.h"
#include "schedule_csv.h"

namespace tavrelo {
namespace {

constexpr int kFuzzYear = 2025;

PlanTexts Split(std::string_view bytes) {
    PlanTexts t;
    if (bytes.empty()) return t;
    const char way = bytes.front();
    bytes.remove_prefix(1);
    t.way = way == 's' || way == 'S' ? LoanWay::Statement : LoanWay::Contract;
    if (way == 'S' || way == 'C') t.costs.handlingUnit = t.costs.guaranteeUnit = FeeUnit::Percent;
    for (std::size_t field = 0; field < kLoanFieldCount + kCostFieldCount; ++field) {
        const std::size_t tab = bytes.find('\t');
        const std::string text(bytes.substr(0, tab));
        if (field < kLoanFieldCount) {
            t.loan[field] = text;
        } else {
            t.costs.texts[field - kLoanFieldCount] = text;
        }
        if (tab == std::string_view::npos) break;
        bytes.remove_prefix(tab + 1);
    }
    return t;
}

bool FieldOfWay(PlanField field, LoanWay way) {
    if (field >= PlanField::Handling) return true;
    const bool shared = field == PlanField::Kinri || field == PlanField::KariYYYY ||
                        field == PlanField::KariMM || field == PlanField::Kinri2;
    const bool contract = field < PlanField::RestDebt;
    return shared || (way == LoanWay::Contract) == contract;
}

void CheckPattern(const Plan& plan, const PatternPlan& p) {
    const std::string problem = ResultTableProblem(p.result, p.pattern == PlanPattern::ReducePayment);
    if (!problem.empty()) InvariantFailed("result table: " + problem);
    Require(!p.schedule.empty(), "an empty schedule");
    std::int64_t current = 0;
    std::int64_t next = 0;
    for (const ScheduleRow& r : p.schedule) {
        current += r.currentMonthly + r.currentBonus;
        next += r.newMonthly + r.newBonus;
        Require(r.difference == current - next, "D is not the running difference");
        Require(r.currentBalance >= 0 && r.newBalance >= 0, "a negative balance");
        Require(r.when.month >= 1 && r.when.month <= 12, "a month outside 1-12");
    }
    Require(current == FigureValue(p.result.Text(ResultRow::PayAll, 0)), "current total is not PayAll");
    Require(next == FigureValue(p.result.Text(ResultRow::PayAll, 1)), "new total is not PayAll");
    Require(p.saving == current - next, "saving is not the last D");
    Require(p.schedule.back().currentBalance == 0 && p.schedule.back().newBalance == 0,
            "something owed at the schedule's end");
    Require(p.netSaving == p.saving - plan.costs.Net(), "net saving");
    Require(p.schedule.size() == static_cast<std::size_t>(plan.loan.values.RestMon),
            "the schedule does not run the months left");
    const std::int64_t newTerm = FigureValue(p.result.Text(ResultRow::PayTrmYer, 1)) * 12 +
                                 FigureValue(p.result.Text(ResultRow::PayTrmMon, 1));
    Require(newTerm <= plan.loan.values.RestMon, "the new loan outlasts the months left");

    const std::int64_t cost = plan.costs.Net();
    if (p.breakEven) {
        bool reached = false;
        bool shortBefore = true;  // the month before the break-even falls short
        for (const ScheduleRow& r : p.schedule) {
            if (r.when == *p.breakEven) reached = true;
            if (reached) Require(Position(r, cost) >= 0, "behind after the break-even");
            if (!reached) shortBefore = Position(r, cost) < 0;
        }
        Require(reached, "the break-even month is not in the schedule");
        Require(p.schedule.front().when == *p.breakEven || shortBefore,
                "the break-even month is not the earliest");
    } else {
        Require(p.netSaving < 0, "no break-even although the plan ends ahead");
    }
}

void CheckCsv(const PlanOutcome& o) {
    const std::string csv = ScheduleCsvFile(o);
    Require(std::string_view(csv).starts_with(kUtf8ByteOrderMark), "no byte-order mark");
    std::size_t lines = 0;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        if (csv[i] == '\n') {
            Require(i > 0 && csv[i - 1] == '\r', "a line without CRLF");
            ++lines;
        }
    }
    Require(csv.ends_with("\r\n"), "the last line has no CRLF");
    if (o.failure) {
        Require(lines == 1 && csv.substr(kUtf8ByteOrderMark.size()).starts_with("# "),
                "a failure is not one comment line");
    } else {
        Require(lines == 1 + o.plan.patterns[0].schedule.size() + o.plan.patterns[1].schedule.size(),
                "not one line per month and pattern");
    }
}

void CheckPlan(const PlanTexts& texts) {
    const PlanOutcome o = CalculatePlan(texts, kFuzzYear);
    if (o.failure) {
        Require(FieldOfWay(o.failure->field, texts.way), "the failure names a field of the other way");
        Require(!o.failure->message.empty(), "a failure without a message");
    } else {
        Require(std::isfinite(o.plan.balance) && o.plan.balance > 0, "balance");
        for (const PatternPlan& p : o.plan.patterns) CheckPattern(o.plan, p);
    }
    CheckCsv(o);

    const PlanOutcome again = CalculatePlan(o.written, kFuzzYear);
    Require(again.written == o.written, "the written-back texts are not a fixed point");
    Require(again.failure == o.failure, "a second calculation fails differently");
    Require(o.failure ||
                (again.plan.costs == o.plan.costs &&
                 again.plan.patterns[0].result.texts == o.plan.patterns[0].result.texts &&
                 again.plan.patterns[1].result.texts == o.plan.patterns[1].result.texts),
            "a second calculation gives another plan");
}

}  // namespace
}  // namespace tavrelo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tavrelo::CheckPlan(tavrelo::Split(bytes));
    return 0;
}
