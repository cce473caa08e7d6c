// Calendar months as one count and where a loan's first bonus month falls, across year ends.
// SPDX-License-Identifier: MIT
#include "calendar_month.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

struct MonthCase {
    YearMonth month;
    MonthIndex index;  // year × 12 + month − 1, by hand
};

class MonthIndexTest : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthIndexTest, ToTheCountAndBack) {
    const MonthCase& c = GetParam();
    EXPECT_EQ(MakeMonthIndex(c.month), c.index);
    EXPECT_EQ(MakeMonthIndex(c.month.year, c.month.month), c.index);
    EXPECT_EQ(ToYearMonth(c.index), c.month);
}

INSTANTIATE_TEST_SUITE_P(Months, MonthIndexTest,
                         testing::Values(MonthCase{{0, 1}, 0}, MonthCase{{0, 12}, 11},
                                         MonthCase{{2026, 12}, 24323}, MonthCase{{2027, 1}, 24324},
                                         MonthCase{{2002, 8}, 24031}));

TEST(MonthIndexTest, AddingMonthsCrossesTheYear) {
    EXPECT_EQ(ToYearMonth(MakeMonthIndex(2026, 11) + 2), (YearMonth{2027, 1}));
    EXPECT_EQ(ToYearMonth(MakeMonthIndex(2027, 2) - 120), (YearMonth{2017, 2}));
    EXPECT_LT(MakeMonthIndex(2026, 12), MakeMonthIndex(2027, 1));
}

struct BonusCase {
    YearMonth start;
    int bonusMonth;
    int first;  // counted by hand on a calendar
};

class FirstBonusMonthTest : public testing::TestWithParam<BonusCase> {};

TEST_P(FirstBonusMonthTest, CountedFromTheStart) {
    const BonusCase& c = GetParam();
    EXPECT_EQ(FirstBonusMonth(MakeMonthIndex(c.start), c.bonusMonth), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, FirstBonusMonthTest,
    testing::Values(BonusCase{{2027, 1}, 1, 0},    // January itself
                    BonusCase{{2027, 1}, 7, 0},    // July and January: January itself
                    BonusCase{{2027, 1}, 6, 5},    // June
                    BonusCase{{2027, 1}, 12, 5},   // December and June: June first
                    BonusCase{{2026, 11}, 1, 2},   // over the year end to January
                    BonusCase{{2026, 11}, 12, 1},  // December
                    BonusCase{{2026, 11}, 5, 0},   // May and November: November itself
                    BonusCase{{2002, 8}, 0, -1})); // no bonus calendar

}  // namespace
}  // namespace tavrelo
