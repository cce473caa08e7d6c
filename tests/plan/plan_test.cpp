// Whole plans: every figure of the worked example and of a statement, worked out by hand.
// SPDX-License-Identifier: MIT
#include "plan.h"

#include <gtest/gtest.h>

#include "plan_cases.h"
#include "values.h"

namespace tavrelo {
namespace {

using Table = std::array<std::array<std::string, 3>, 5>;

void ExpectTable(const SimResult& result, const Table& expected) {
    for (std::size_t row = 0; row < 5; ++row) EXPECT_EQ(result.texts[row], expected[row]) << row;
}

// Worked by hand from the annuity closed forms (40-digit arithmetic):
// B = 2,569,570.750281 + 2,641,288.976883 = 5,210,859.727164; stamp duty for 5,210,859 yen
// (above 5,000,000, up to 10,000,000) 10,000; C = 55,000 + 150,000 + 10,000 = 215,000.
// Reduce: D after month m = 4,068 (m + 1) + 26,028 (m \ 6 + 1), the refinancing month being a
// bonus month; month 23 gives 201,744, month 24 (August 2004) 231,840.
// Shorten: both loans pay the same until the new one ends after 103 months; its 17 bonus
// payments end with August 2010, so the current loan's February 2011 bonus makes D 168,878,
// March 2011 196,847 and April 2011 224,816, the first at or above C.
TEST(CalculatePlanTest, WorkedExampleWithCosts) {
    const PlanOutcome o = CalculatePlan(WorkedPlanTexts(), 2002);
    ASSERT_FALSE(o.failure) << o.failure->message;
    const Plan& p = o.plan;
    EXPECT_EQ(Floor(p.balance), 5210859);
    EXPECT_NEAR(p.balance, 5210859.727164, 5e-7);
    EXPECT_EQ(p.costs, (PlanCosts{55000, 0, 150000, 10000, 0, 0}));
    EXPECT_EQ(p.costs.Net(), 215000);

    ExpectTable(Reduce(o).result, {{{"27,969", "23,901", "4,068"},
                                    {"168,878", "142,850", "26,028"},
                                    {"10", "10", "0"},
                                    {"1", "1", "0"},
                                    {"6,930,687", "5,891,871", "1,038,816"}}});
    EXPECT_EQ(Reduce(o).saving, 1038816);
    EXPECT_EQ(Reduce(o).netSaving, 823816);
    EXPECT_EQ(Reduce(o).breakEven, (YearMonth{2004, 8}));
    EXPECT_FALSE(Reduce(o).shortens);

    ExpectTable(Shorten(o).result, {{{"27,969", "27,969", "0"},
                                     {"168,878", "168,878", "0"},
                                     {"10", "8", "1"},
                                     {"1", "7", "6"},
                                     {"6,930,687", "5,751,733", "1,178,954"}}});
    EXPECT_EQ(Shorten(o).saving, 1178954);
    EXPECT_EQ(Shorten(o).netSaving, 963954);
    EXPECT_EQ(Shorten(o).breakEven, (YearMonth{2011, 4}));
    EXPECT_TRUE(Shorten(o).shortens);

    // Both schedules run the current loan's 121 months, August 2002 to August 2012.
    for (const PatternPlan* pattern : {&Reduce(o), &Shorten(o)}) {
        ASSERT_EQ(pattern->schedule.size(), 121u);
        EXPECT_EQ(pattern->schedule.front().when, (YearMonth{2002, 8}));
        EXPECT_EQ(pattern->schedule.back().when, (YearMonth{2012, 8}));
    }
    // The first month: each loan's payments, what each then owes (120 monthly and 20 bonus
    // payments left: 5,101,494 now, 5,080,558 reduced; the merged loan B (1 + r) - P
    // = 5,165,057), and D.
    const ScheduleRow& r0 = Reduce(o).schedule.front();
    EXPECT_TRUE(r0.bonusMonth);
    EXPECT_EQ(r0.currentMonthly, 27969);
    EXPECT_EQ(r0.currentBonus, 168878);
    EXPECT_EQ(r0.newMonthly, 23901);
    EXPECT_EQ(r0.newBonus, 142850);
    EXPECT_EQ(Floor(r0.currentBalance), 5101494);
    EXPECT_EQ(Floor(r0.newBalance), 5080558);
    EXPECT_EQ(r0.difference, 30096);
    const ScheduleRow& s0 = Shorten(o).schedule.front();
    EXPECT_EQ(Floor(s0.currentBalance), 5101494);
    EXPECT_EQ(Floor(s0.newBalance), 5165057);
    EXPECT_EQ(s0.difference, 0);
    // February 2011, the new loan's last month: 39,682 yen left before its partial payment.
    const ScheduleRow& last = Shorten(o).schedule[101];
    EXPECT_EQ(last.when, (YearMonth{2011, 1}));
    EXPECT_EQ(Floor(last.newBalance), 39682);
    EXPECT_EQ(Shorten(o).schedule[102].newBalance, 0);
    EXPECT_EQ(Shorten(o).schedule[102].difference, 168878);
    EXPECT_EQ(Shorten(o).schedule[103].difference, 196847);
    EXPECT_EQ(Shorten(o).schedule[104].difference, 224816);
}

// MonPay = 25,304,369 i / (1 - (1 + i)^-279), i = 0.125 %: 107,485.399; at 0.6 % 97,192.425;
// the shortened term 250.53 months, so 251 (20 years 11 months). Handling fee
// Floor(25,304,369 × 2.2 / 100) = 556,696; stamp duty (up to 50,000,000) 20,000;
// C = 556,696 + 300,000 + 20,000 + 33,000 = 909,696. Reduce: 10,293 a month, 89 months to
// reach C: August 2032. Shorten: nothing saved for 251 months, then 107,485 a month: the ninth
// month after, November 2046.
TEST(CalculatePlanTest, FromTodaysStatement) {
    const PlanOutcome o = CalculatePlan(StatementPlanTexts(), 2025);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(o.written.loan,
              (LoanTexts{"25304369", "0", "23", "3", "1.5", "0", "2025", "4", "0.6"}));
    EXPECT_EQ(o.written.costs.texts, (std::array<std::string, 6>{"2.2", "", "300000", "", "33000", ""}));
    const Plan& p = o.plan;
    EXPECT_EQ(p.balance, 25304369);
    EXPECT_EQ(p.costs, (PlanCosts{556696, 0, 300000, 20000, 33000, 0}));
    EXPECT_EQ(p.costs.Net(), 909696);
    EXPECT_EQ(p.loan.values.RestMon, 279);
    EXPECT_EQ(p.loan.values.RestBns, 0);
    EXPECT_EQ(p.loan.values.NewTrm, 251);

    ExpectTable(Reduce(o).result, {{{"107,485", "97,192", "10,293"},
                                    {"0", "0", "0"},
                                    {"23", "23", "0"},
                                    {"3", "3", "0"},
                                    {"29,988,315", "27,116,568", "2,871,747"}}});
    EXPECT_EQ(Reduce(o).netSaving, 2871747 - 909696);
    EXPECT_EQ(Reduce(o).breakEven, (YearMonth{2032, 8}));

    ExpectTable(Shorten(o).result, {{{"107,485", "107,485", "0"},
                                     {"0", "0", "0"},
                                     {"23", "20", "2"},
                                     {"3", "11", "4"},
                                     {"29,988,315", "26,978,735", "3,009,580"}}});
    EXPECT_EQ(Shorten(o).netSaving, 3009580 - 909696);
    EXPECT_EQ(Shorten(o).breakEven, (YearMonth{2046, 11}));
    EXPECT_TRUE(Shorten(o).shortens);
    for (const ScheduleRow& row : Shorten(o).schedule) EXPECT_FALSE(row.bonusMonth);
}

TEST(CalculatePlanTest, LoanChecksComeBeforeTheCosts) {
    PlanTexts t = WorkedPlanTexts();
    t.loan[static_cast<std::size_t>(InputField::Kinri2)] = "6";
    t.costs.Text(CostField::Handling) = "abc";
    const PlanOutcome o = CalculatePlan(t, 2002);
    ASSERT_TRUE(o.failure);
    EXPECT_EQ(o.failure->field, PlanField::Kinri2);
    EXPECT_EQ(o.failure->message, "現在のローンより低い金利に対してのみ計算可能です");
    // The costs are kept as typed; the loan texts are normalised.
    EXPECT_EQ(o.written.costs, t.costs);
    EXPECT_EQ(o.written.loan[static_cast<std::size_t>(InputField::Kinri2)], "6");
}

TEST(CalculatePlanTest, TodaysRatesFitTheWiderRanges) {
    // The main window refuses a new rate below 1 %; the plan takes it.
    PlanTexts t = WorkedPlanTexts();
    t.loan[static_cast<std::size_t>(InputField::Kinri2)] = "0.6";
    const PlanOutcome o = CalculatePlan(t, 2002);
    ASSERT_FALSE(o.failure) << o.failure->message;
    EXPECT_EQ(Reduce(o).result.Text(ResultRow::PayMon, 1), "21,890");
}

}  // namespace
}  // namespace tavrelo
