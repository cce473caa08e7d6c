// The plan over the valid domain sweep: each loan runs as its ledger, so every schedule adds up
// to its table (payment totals are PayAll, the last D the saving), each loan owes nothing at
// its end, each month's fall in what is owed is the payment less an interest no larger than
// the month can carry, the shortened loan is never longer than the months left, and the
// payments shown are the main window's.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>

#include "plan.h"
#include "result_checks.h"
#include "sim_result.h"
#include "valid_domain.h"

namespace tavrelo {
namespace {

constexpr int kReportLimit = 10;

struct Totals {
    std::int64_t current = 0, next = 0;
    int currentBonuses = 0;
    int newMonths = 0;  // the new loan's last payment's month + 1
};

Totals Add(const std::vector<ScheduleRow>& rows) {
    Totals t;
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const ScheduleRow& r = rows[m];
        t.current += r.currentMonthly + r.currentBonus;
        t.next += r.newMonthly + r.newBonus;
        t.currentBonuses += r.currentBonus > 0;
        if (r.newMonthly + r.newBonus > 0) t.newMonths = static_cast<int>(m) + 1;
    }
    return t;
}

// The fall in what a loan owes over one month is its payment less that month's interest, which
// is at most six months' on the whole balance (a bonus payment's) and never negative.
std::string BalanceProblem(double before, double after, std::int64_t paid, MilliPercent rate) {
    const auto owedBefore = static_cast<std::int64_t>(before);
    const auto owedAfter = static_cast<std::int64_t>(after);
    const std::int64_t interest = paid - (owedBefore - owedAfter);
    if (owedAfter < 0 || interest < 0 || interest * 1'200'000 > owedBefore * rate * 6) {
        return "owed " + std::to_string(owedBefore) + " → " + std::to_string(owedAfter) + " paying " +
               std::to_string(paid);
    }
    return {};
}

std::string ScheduleProblem(const Plan& plan, const PatternPlan& p, const SimResult& window) {
    const SimValues& v = plan.loan.values;
    const bool reduce = p.pattern == PlanPattern::ReducePayment;
    const Totals t = Add(p.schedule);
    const std::int64_t payAll[3] = {FigureValue(p.result.Text(ResultRow::PayAll, 0)),
                                    FigureValue(p.result.Text(ResultRow::PayAll, 1)),
                                    FigureValue(p.result.Text(ResultRow::PayAll, 2))};
    if (t.current != payAll[0]) return "current total " + std::to_string(t.current);
    if (t.next != payAll[1]) return "new total " + std::to_string(t.next);
    if (p.saving != payAll[2] || p.schedule.back().difference != payAll[2]) return "saving";
    // The payments, and the terms of every column but the shortened one, are the main window's.
    for (const ResultRow row : {ResultRow::PayMon, ResultRow::PayBns}) {
        if (p.result.texts[static_cast<std::size_t>(row)] != window.texts[static_cast<std::size_t>(row)]) {
            return "payments unlike the main window's";
        }
    }
    for (const ResultRow row : {ResultRow::PayTrmYer, ResultRow::PayTrmMon}) {
        const bool lowerTermDiffers = reduce && p.result.Text(row, 1) != window.Text(row, 1);
        if (p.result.Text(row, 0) != window.Text(row, 0) || lowerTermDiffers) {
            return "term unlike the main window's";
        }
    }
    if (v.BnsPay >= 1 && t.currentBonuses != v.RestBns) {
        return "current bonus rows " + std::to_string(t.currentBonuses);
    }
    if (p.schedule.size() != static_cast<std::size_t>(v.RestMon)) {
        return "length " + std::to_string(p.schedule.size());
    }
    // The shortened loan: its term is the months until its last payment, never above those left.
    const int newTerm = static_cast<int>(FigureValue(p.result.Text(ResultRow::PayTrmYer, 1)) * 12 +
                                         FigureValue(p.result.Text(ResultRow::PayTrmMon, 1)));
    if (!reduce && (newTerm != t.newMonths || newTerm > v.RestMon)) {
        return "new term " + std::to_string(newTerm);
    }
    if (p.shortens != (!reduce && newTerm < v.RestMon)) return "shortens flag";

    const MilliPercent currentRate = ToMilliPercent(plan.loan.kinri);
    const MilliPercent newRate = ToMilliPercent(plan.loan.kinri2);
    double currentBefore = plan.balance;
    double newBefore = plan.balance;
    for (const ScheduleRow& r : p.schedule) {
        std::string problem = BalanceProblem(currentBefore, r.currentBalance,
                                             r.currentMonthly + r.currentBonus, currentRate);
        if (problem.empty()) {
            problem = BalanceProblem(newBefore, r.newBalance, r.newMonthly + r.newBonus, newRate);
        }
        if (!problem.empty()) {
            return std::to_string(r.when.year) + "-" + std::to_string(r.when.month) + ": " + problem;
        }
        currentBefore = r.currentBalance;
        newBefore = r.newBalance;
    }
    if (p.schedule.back().currentBalance != 0 || p.schedule.back().newBalance != 0) {
        return "something owed at the end";
    }
    return {};
}

TEST(PlanSweep, LedgersThatAddUpToTheTables) {
    std::size_t visited = 0;
    std::size_t rows = 0;
    std::size_t shortened = 0;
    int reported = 0;
    auto report = [&reported](const SimInput& in, const std::string& problem) {
        if (++reported <= kReportLimit) ADD_FAILURE() << Describe(in) << ": " << problem;
    };
    ForEachSweepInput([&](SimInput in) {
        ++visited;
        PlanTexts texts;
        texts.loan = NormalisedTexts(in);
        const PlanOutcome o = CalculatePlan(texts, kSweepYear);
        if (o.failure) {
            report(in, "refused: " + o.failure->message);
            return;
        }
        for (const PlanPattern pattern : kPlanPatterns) {
            in.SimType = ToSimType(pattern);
            const PatternPlan& p = o.plan.Pattern(pattern);
            rows += p.schedule.size();
            shortened += p.shortens;
            if (std::string problem = ScheduleProblem(o.plan, p, CalcSimResult(in)); !problem.empty()) {
                report(in, "pattern " + std::to_string(in.SimType) + ": " + problem);
            }
        }
    });
    EXPECT_EQ(visited, SweepSize());
    EXPECT_EQ(reported, 0) << "inputs with a problem";
    std::cout << "plan sweep: " << visited << " plans, " << rows << " schedule rows, " << shortened
              << " shortened\n";
}

}  // namespace
}  // namespace tavrelo
