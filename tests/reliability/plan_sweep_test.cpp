// The plan over the valid domain sweep: with the contract inside the main window's ranges it
// gives exactly CalcSimResult's tables for both patterns, and each schedule adds up to its
// table: payment totals equal PayAll, the bonus rows number RestBns (NewTrm \ 6 for the new
// loan in the shorten pattern), the schedule runs to the later last payment, and both loans
// owe nothing at its end.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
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
    int currentBonuses = 0, nextBonuses = 0;
};

Totals Add(const std::vector<ScheduleRow>& rows) {
    Totals t;
    for (const ScheduleRow& r : rows) {
        t.current += r.currentMonthly + r.currentBonus;
        t.next += r.newMonthly + r.newBonus;
        t.currentBonuses += r.currentBonus > 0;
        t.nextBonuses += r.newBonus > 0;
    }
    return t;
}

std::string ScheduleProblem(const SimValues& v, const PatternPlan& p) {
    const bool reduce = p.simType == ReducePayment;
    const Totals t = Add(p.schedule);
    const std::int64_t payAll[3] = {FigureValue(p.result.Text(ResultRow::PayAll, 0)),
                                    FigureValue(p.result.Text(ResultRow::PayAll, 1)),
                                    FigureValue(p.result.Text(ResultRow::PayAll, 2))};
    if (t.current != payAll[0]) return "current total " + std::to_string(t.current);
    if (t.next != payAll[1]) return "new total " + std::to_string(t.next);
    if (p.saving != payAll[2] || p.schedule.back().difference != payAll[2]) return "saving";
    const bool bonusPart = v.BnsPay >= 1;
    if (bonusPart && t.currentBonuses != v.RestBns) {
        return "current bonus rows " + std::to_string(t.currentBonuses);
    }
    const int newBonuses = reduce ? v.RestBns : v.NewTrm / 6;
    if (bonusPart && t.nextBonuses != newBonuses) return "new bonus rows " + std::to_string(t.nextBonuses);
    const std::size_t length = reduce ? v.RestMon : std::max(v.RestMon, v.NewTrm);
    if (p.schedule.size() != length) return "length " + std::to_string(p.schedule.size());
    for (const ScheduleRow& r : p.schedule) {
        if (!std::isfinite(r.currentBalance) || !std::isfinite(r.newBalance) || r.currentBalance < 0 ||
            r.newBalance < 0) {
            return "balance " + std::to_string(r.currentBalance) + " / " + std::to_string(r.newBalance);
        }
    }
    if (p.schedule.back().currentBalance != 0 || p.schedule.back().newBalance != 0) {
        return "something owed at the end";
    }
    if (p.shortens != (!reduce && v.NewTrm < v.RestMon)) return "shortens flag";
    return {};
}

TEST(PlanSweep, TablesAsCalcSimResultAndSchedulesThatAddUp) {
    std::size_t visited = 0;
    std::size_t rows = 0;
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
        const SimValues v = CalcSimValues(in);
        for (const std::int16_t pattern : {std::int16_t{ReducePayment}, std::int16_t{ShortenTerm}}) {
            in.SimType = pattern;
            const PatternPlan& p = o.plan.Pattern(pattern);
            rows += p.schedule.size();
            if (p.result.texts != CalcSimResult(in).texts) {
                report(in, "pattern " + std::to_string(pattern) + ": another table");
            } else if (std::string problem = ScheduleProblem(v, p); !problem.empty()) {
                report(in, "pattern " + std::to_string(pattern) + ": " + problem);
            }
        }
    });
    EXPECT_EQ(visited, SweepSize());
    EXPECT_EQ(reported, 0) << "inputs with a problem";
    std::cout << "plan sweep: " << visited << " plans, " << rows << " schedule rows\n";
}

}  // namespace
}  // namespace tavrelo
