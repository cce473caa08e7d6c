// Schedules and break-even months: bonus rows, a shortened loan that keeps its term, and the
// break-even rule (never, in the first month, falling back, what is still owed counted).
// SPDX-License-Identifier: MIT
#include "schedule.h"

#include <gtest/gtest.h>

#include <numeric>

#include "plan.h"
#include "plan_cases.h"

namespace tavrelo {
namespace {

// The main window's "new rate just below the current one" case, refinanced in January 2002 at
// 5.699 %: 128 months left, the bonus months February and August.
PlanTexts NearlyEqualRates(std::string registration) {
    PlanTexts t = WorkedPlanTexts();
    t.loan[static_cast<std::size_t>(InputField::KariMM)] = "1";
    t.loan[static_cast<std::size_t>(InputField::Kinri2)] = "5.699";
    t.costs.texts = {"", "", registration, "0", "", ""};
    return t;
}

// Kept at a rate 0.001 % lower, the current payments repay the loan in the same 128 months,
// the last ones smaller; the merged monthly equivalent would have needed 130.
TEST(ScheduleTest, NearlyEqualRatesKeepTheTermAndSettleTheLastMonth) {
    const PlanOutcome o = CalculatePlan(NearlyEqualRates("0"), 2002);
    ASSERT_FALSE(o.failure);
    const PatternPlan& s = Shorten(o);
    EXPECT_FALSE(s.shortens);
    EXPECT_EQ(s.result.Text(ResultRow::PayTrmYer, 2), "0");
    EXPECT_EQ(s.result.Text(ResultRow::PayTrmMon, 2), "0");
    ASSERT_EQ(s.schedule.size(), 128u);
    const ScheduleRow& last = s.schedule.back();
    EXPECT_EQ(last.when, (YearMonth{2012, 8}));
    EXPECT_TRUE(last.bonusMonth);
    EXPECT_EQ(last.currentMonthly, 27924);
    EXPECT_EQ(last.currentBonus, 168880);
    EXPECT_EQ(last.newMonthly, 27693);
    EXPECT_EQ(last.newBonus, 74987);
    EXPECT_EQ(last.currentBalance, 0);
    EXPECT_EQ(last.newBalance, 0);
    // Same payments up to July 2012: nothing saved in cash until the last month.
    for (std::size_t m = 0; m + 1 < s.schedule.size(); ++m) EXPECT_EQ(s.schedule[m].difference, 0) << m;
    EXPECT_EQ(s.saving, 94124);
    EXPECT_EQ(Reduce(o).saving, 93964);
}

struct BreakEvenCase {
    const char* name;
    std::string registration;  // the only cost: the net cost
    std::optional<YearMonth> reduce;
    std::optional<YearMonth> shorten;
    friend void PrintTo(const BreakEvenCase& c, std::ostream* os) { *os << c.name; }
};

class BreakEvenTest : public testing::TestWithParam<BreakEvenCase> {};

// What the new loan owes less counts from its first month: its first bonus, in February 2002,
// carries two months' interest instead of six, so both patterns are 51,922 ahead then. The
// lower payments' position falls by a yen a month from 88,850 in August 2011 to 88,849 until
// January 2012, and ends at 93,964; the shortened loan's rises to 94,124.
TEST_P(BreakEvenTest, EarliestMonthFromWhichThePositionStaysAtOrAboveZero) {
    const PlanOutcome o = CalculatePlan(NearlyEqualRates(GetParam().registration), 2002);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(Shorten(o).breakEven, GetParam().shorten);
    EXPECT_EQ(Reduce(o).breakEven, GetParam().reduce);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, BreakEvenTest,
    testing::Values(
        BreakEvenCase{"NothingToMakeUp", "0", YearMonth{2002, 1}, YearMonth{2002, 1}},
        BreakEvenCase{"ReachedAtTheFirstBonus", "51922", YearMonth{2002, 2}, YearMonth{2002, 2}},
        // Reached in August 2011 by both, lost again by the lower payments until February 2012.
        BreakEvenCase{"FallsBackAndRecovers", "88850", YearMonth{2012, 2}, YearMonth{2011, 8}},
        BreakEvenCase{"ReachedInTheLastMonth", "94124", std::nullopt, YearMonth{2012, 8}},
        BreakEvenCase{"OneYenShort", "94125", std::nullopt, std::nullopt},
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
        // August 2002 to August 2012: 21 bonuses in both patterns (the new loan's 103 months
        // pay 18 of them, within the current loan's).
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
    EXPECT_EQ(Reduce(o).netSaving, 1071896 + 100000);
}

ScheduleRow Row(int month, std::int64_t difference, double currentOwed = 0, double newOwed = 0) {
    ScheduleRow row;
    row.when = {2030, month};
    row.difference = difference;
    row.currentBalance = currentOwed;
    row.newBalance = newOwed;
    return row;
}

TEST(BreakEvenMonthTest, DirectRule) {
    auto rows = [](std::initializer_list<std::int64_t> ds) {
        std::vector<ScheduleRow> r;
        int month = 1;
        for (std::int64_t d : ds) r.push_back(Row(month++, d));
        return r;
    };
    EXPECT_EQ(BreakEvenMonth(rows({5, 10, 20}), 10), (YearMonth{2030, 2}));
    EXPECT_EQ(BreakEvenMonth(rows({5, 10, 20}), 5), (YearMonth{2030, 1}));
    EXPECT_EQ(BreakEvenMonth(rows({5, 10, 20}), 21), std::nullopt);
    EXPECT_EQ(BreakEvenMonth(rows({15, 5, 20, 12}), 10), (YearMonth{2030, 3}));
    EXPECT_EQ(BreakEvenMonth(rows({15, 20, 9}), 10), std::nullopt);
    EXPECT_EQ(BreakEvenMonth({}, 0), std::nullopt);
}

// Nothing saved in cash until the end, but the new loan owes less: the homeowner who repays
// both loans in the second month (selling, moving) is already 40 ahead of a cost of 60.
TEST(BreakEvenMonthTest, CountsWhatIsStillOwed) {
    const std::vector<ScheduleRow> rows = {Row(1, 0, 1000, 950), Row(2, 0, 900, 800), Row(3, 70)};
    EXPECT_EQ(Position(rows[0], 60), -10);
    EXPECT_EQ(Position(rows[1], 60), 40);
    EXPECT_EQ(BreakEvenMonth(rows, 60), (YearMonth{2030, 2}));
    EXPECT_EQ(BreakEvenMonth(rows, 45), (YearMonth{2030, 1}));
    // Owing more than the current loan would counts against it.
    EXPECT_EQ(BreakEvenMonth({Row(1, 100, 500, 560), Row(2, 100)}, 50), (YearMonth{2030, 2}));
    EXPECT_EQ(BreakEvenMonth(rows, 71), std::nullopt);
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
