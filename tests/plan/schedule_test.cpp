// Schedules and break-even months: bonus rows, a shortened term that comes out longer, and the
// break-even rule (never, in the first month, falling back near the end).
// SPDX-License-Identifier: MIT
#include "schedule.h"

#include <gtest/gtest.h>

#include <numeric>

#include "plan.h"
#include "plan_cases.h"

namespace tavrelo {
namespace {

// The main window's "new rate just below the current one" case, refinanced in January 2002 at
// 5.699 %: RestMon 128, RestBns 22, NewTrm 130.
PlanTexts LongerShortenedTerm(std::string registration) {
    PlanTexts t = WorkedPlanTexts();
    t.loan[static_cast<std::size_t>(InputField::KariMM)] = "1";
    t.loan[static_cast<std::size_t>(InputField::Kinri2)] = "5.699";
    t.costs.texts = {"", "", registration, "0", "", ""};
    return t;
}

TEST(ScheduleTest, ShortenedTermThatComesOutLonger) {
    const PlanOutcome o = CalculatePlan(LongerShortenedTerm("0"), 2002);
    ASSERT_FALSE(o.failure);
    const PatternPlan& s = Shorten(o);
    EXPECT_FALSE(s.shortens);
    // The schedule runs to the new loan's last payment, two months past the current one's.
    ASSERT_EQ(s.schedule.size(), 130u);
    EXPECT_EQ(s.schedule.back().when, (YearMonth{2012, 10}));
    // The bonus months are February and August; the current loan pays 22 bonuses, the new one
    // 130 \ 6 = 21, so D is 0 until the current loan's last bonus in August 2012 and then
    // falls by the new loan's two extra monthly payments.
    const ScheduleRow& august2012 = s.schedule[127];
    EXPECT_EQ(august2012.when, (YearMonth{2012, 8}));
    EXPECT_TRUE(august2012.bonusMonth);
    EXPECT_EQ(august2012.currentBonus, 168878);
    EXPECT_EQ(august2012.newBonus, 0);
    EXPECT_EQ(august2012.difference, 168878);
    EXPECT_EQ(august2012.currentBalance, 0);
    EXPECT_GT(august2012.newBalance, 0);
    for (std::size_t m = 0; m < 127; ++m) EXPECT_EQ(s.schedule[m].difference, 0) << m;
    EXPECT_EQ(s.schedule[128].currentMonthly, 0);
    EXPECT_EQ(s.schedule[128].newMonthly, 27969);
    EXPECT_EQ(s.schedule.back().difference, 112940);
    EXPECT_EQ(s.saving, 112940);
    EXPECT_EQ(s.schedule.back().newBalance, 0);
}

struct BreakEvenCase {
    const char* name;
    std::string registration;  // the only cost: the net cost
    std::optional<YearMonth> reduce;
    std::optional<YearMonth> shorten;
    friend void PrintTo(const BreakEvenCase& c, std::ostream* os) { *os << c.name; }
};

class BreakEvenTest : public testing::TestWithParam<BreakEvenCase> {};

// In the shorten pattern D is 0 up to July 2012, 168,878 in August 2012 and 112,940 in the
// last two months (see above).
TEST_P(BreakEvenTest, EarliestMonthFromWhichDStaysAtOrAboveTheNetCost) {
    const PlanOutcome o = CalculatePlan(LongerShortenedTerm(GetParam().registration), 2002);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(Shorten(o).breakEven, GetParam().shorten);
    if (GetParam().reduce) {
        EXPECT_EQ(Reduce(o).breakEven, GetParam().reduce);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, BreakEvenTest,
    testing::Values(
        // No cost: D is never below 0, so the refinancing month itself.
        BreakEvenCase{"NothingToMakeUp", "0", YearMonth{2002, 1}, YearMonth{2002, 1}},
        BreakEvenCase{"ReachedInTheLastBonusAndKept", "112940", std::nullopt, YearMonth{2012, 8}},
        // Reached in August 2012, lost again before the end: never.
        BreakEvenCase{"FallsBackNearTheEnd", "112941", std::nullopt, std::nullopt},
        BreakEvenCase{"AboveEveryD", "168879", std::nullopt, std::nullopt},
        BreakEvenCase{"Unreachable", "999999999", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<BreakEvenCase>& info) { return std::string(info.param.name); });

struct BonusMarkCase {
    const char* name;
    PlanTexts texts;
    int currentYear;
    int reduceMarks;   // months in which either loan pays a bonus
    int shortenMarks;
    friend void PrintTo(const BonusMarkCase& c, std::ostream* os) { *os << c.name; }
};

class BonusMarkTest : public testing::TestWithParam<BonusMarkCase> {};

// A month is a bonus month of the schedule only where a loan pays a bonus in it: a loan
// without a bonus part still has bonus months on its calendar, but none is marked.
TEST_P(BonusMarkTest, MarksOnlyMonthsWithABonusPayment) {
    const PlanOutcome o = CalculatePlan(GetParam().texts, GetParam().currentYear);
    ASSERT_FALSE(o.failure) << o.failure->message;
    for (const PatternPlan* pattern : {&Reduce(o), &Shorten(o)}) {
        int marks = 0;
        for (const ScheduleRow& row : pattern->schedule) {
            EXPECT_EQ(row.bonusMonth, row.currentBonus > 0 || row.newBonus > 0)
                << row.when.year << "-" << row.when.month;
            marks += row.bonusMonth;
        }
        EXPECT_EQ(marks, pattern == &Reduce(o) ? GetParam().reduceMarks : GetParam().shortenMarks);
    }
}

PlanTexts WithLoanText(PlanTexts t, std::size_t field, std::string text) {
    t.loan[field] = std::move(text);
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, BonusMarkTest,
    testing::Values(
        // August 2002 to August 2012: 21 bonuses in both patterns (the new loan's 102 months
        // pay 17 of them, within the current loan's).
        BonusMarkCase{"WorkedExample", WorkedPlanTexts(), 2002, 21, 21},
        BonusMarkCase{"ContractWithoutBonusPart",
                      WithLoanText(WorkedPlanTexts(), static_cast<std::size_t>(InputField::DebtBns), "0"),
                      2002, 0, 0},
        // A bonus month on the statement but no bonus part.
        BonusMarkCase{"StatementWithoutBonusPart",
                      WithLoanText(StatementPlanTexts(), static_cast<std::size_t>(StatementField::BnsMM), "6"),
                      2025, 0, 0}),
    [](const testing::TestParamInfo<BonusMarkCase>& info) { return std::string(info.param.name); });

TEST(BreakEvenMonthTest, RefundLargerThanTheCostsBreaksEvenAtOnce) {
    PlanTexts t = WorkedPlanTexts();
    t.costs.texts = {"", "", "", "0", "", "100000"};
    const PlanOutcome o = CalculatePlan(t, 2002);
    ASSERT_FALSE(o.failure);
    EXPECT_EQ(o.plan.costs.Net(), -100000);
    EXPECT_EQ(Reduce(o).breakEven, (YearMonth{2002, 8}));
    EXPECT_EQ(Shorten(o).breakEven, (YearMonth{2002, 8}));
    EXPECT_EQ(Reduce(o).netSaving, 1038816 + 100000);
}

TEST(BreakEvenMonthTest, DirectRule) {
    auto rows = [](std::initializer_list<std::int64_t> ds) {
        std::vector<ScheduleRow> r;
        int month = 1;
        for (std::int64_t d : ds) {
            ScheduleRow row;
            row.when = {2030, month++};
            row.difference = d;
            r.push_back(row);
        }
        return r;
    };
    EXPECT_EQ(BreakEvenMonth(rows({5, 10, 20}), 10), (YearMonth{2030, 2}));
    EXPECT_EQ(BreakEvenMonth(rows({5, 10, 20}), 5), (YearMonth{2030, 1}));
    EXPECT_EQ(BreakEvenMonth(rows({5, 10, 20}), 21), std::nullopt);
    EXPECT_EQ(BreakEvenMonth(rows({15, 5, 20, 12}), 10), (YearMonth{2030, 3}));
    EXPECT_EQ(BreakEvenMonth(rows({15, 20, 9}), 10), std::nullopt);
    EXPECT_EQ(BreakEvenMonth({}, 0), std::nullopt);
}

TEST(ScheduleTest, StatementBonusRowsFollowTheGivenMonth) {
    // 10 years left from April 2025, bonuses in June and December: 20 of them.
    PlanTexts t = StatementPlanTexts();
    t.loan = {"20000000", "6000000", "10", "0", "1.5", "12", "2025", "4", "0.6"};
    const PlanOutcome o = CalculatePlan(t, 2025);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(o.plan.loan.values.RestBns, 20);
    const auto& rows = Reduce(o).schedule;
    ASSERT_EQ(rows.size(), 120u);
    int bonuses = 0;
    for (const ScheduleRow& r : rows) {
        EXPECT_EQ(r.bonusMonth, r.when.month == 6 || r.when.month == 12);
        EXPECT_EQ(r.currentBonus > 0, r.bonusMonth);
        EXPECT_EQ(r.newBonus > 0, r.bonusMonth);
        bonuses += r.bonusMonth;
    }
    EXPECT_EQ(bonuses, 20);
    EXPECT_EQ(rows.front().when, (YearMonth{2025, 4}));
    EXPECT_TRUE(rows[2].bonusMonth);
    EXPECT_EQ(rows.back().currentBalance, 0);
    EXPECT_EQ(rows.back().newBalance, 0);
    // The balances owed fall month by month, the bonus part only in bonus months.
    for (std::size_t m = 1; m < rows.size(); ++m) EXPECT_LT(rows[m].currentBalance, rows[m - 1].currentBalance);
}

}  // namespace
}  // namespace tavrelo
