// The housing-loan tax credit's rule: its figures for each kind, household and move-in month
// against the tax office's tables, what the table does not hold, and the ceiling of years
// 11–13.
// SPDX-License-Identifier: MIT
#include "tax_credit_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tavrelo {
namespace {

// A month as the rule counts it: year × 12 + (month − 1).
constexpr int Month(int year, int month) { return year * 12 + (month - 1); }

// A kind's expected figures: the limit in 万円 and the years; kNot: not one of the move-in's kinds.
struct Figures {
    int man;
    int years;
};
constexpr Figures kNot = {-1, 0};

struct RuleRow {
    const char* name;
    int moveIn;
    int consumptionTax;  // -1: the default (a new house 10 % from 2019-10, 8 % before; a used one 0)
    bool permit2023;
    bool contract2021;
    int milliRate;
    // In HouseKind's order: 新築 認定, ZEH, 省エネ, その他; 中古 認定・ZEH, 省エネ, その他.
    std::array<Figures, kHouseKindCount> general;
    std::array<Figures, kHouseKindCount> childOrYoung;
};

void PrintTo(const RuleRow& row, std::ostream* os) { *os << row.name; }

// Where the figures come from:
//  - 2014-04 – 2021-12: 国税庁タックスアンサー No.1213 (new houses: 4,000万円 for a purchase at
//    8 % or 10 %, 5,000万円 certified; 2,000万円 / 3,000万円 otherwise; 13 years at 10 % from
//    2019-10, years 11–13 also by 2 % of the building's price ÷ 3) and No.1214 (used houses: the
//    same 4,000万円 when a business sold it with the tax, 2,000万円 from a person; no certified
//    limit for a used house).
//  - 2022 – 2025: No.1211-1 (new; from 2024 the 特例対象個人 uplift, その他 only with a permit
//    by 2023: 2,000万円 for 10 years) and No.1211-3 (used: 3,000万円 / 2,000万円, 10 years).
//  - 2026 – 2027: the 2026 reform's outline as the issue gives it (new 省エネ 2,000万円, 3,000万円
//    for the uplift; used 認定・ZEH 3,500万円 / 4,500万円 and 省エネ 2,000万円 / 3,000万円, 13 years).
constexpr Figures k2021Taxed[] = {{5000, 10}, kNot, kNot, {4000, 10}, {4000, 10}, {4000, 10}, {4000, 10}};
const RuleRow kRuleRows[] = {
    {"Jun2018Defaults", Month(2018, 6), -1, false, false, 1000,
     {{{5000, 10}, kNot, kNot, {4000, 10}, {2000, 10}, {2000, 10}, {2000, 10}}},
     {{{5000, 10}, kNot, kNot, {4000, 10}, {2000, 10}, {2000, 10}, {2000, 10}}}},
    {"Jun2018At8FromABusiness", Month(2018, 6), 8, false, false, 1000,
     {{{5000, 10}, kNot, kNot, {4000, 10}, {4000, 10}, {4000, 10}, {4000, 10}}},
     {{{5000, 10}, kNot, kNot, {4000, 10}, {4000, 10}, {4000, 10}, {4000, 10}}}},
    {"Jun2018At5", Month(2018, 6), 5, false, false, 1000,
     {{{3000, 10}, kNot, kNot, {2000, 10}, {2000, 10}, {2000, 10}, {2000, 10}}},
     {{{3000, 10}, kNot, kNot, {2000, 10}, {2000, 10}, {2000, 10}, {2000, 10}}}},
    {"Apr2014At8", Month(2014, 4), 8, false, false, 1000,
     {{k2021Taxed[0], kNot, kNot, k2021Taxed[3], k2021Taxed[4], k2021Taxed[5], k2021Taxed[6]}},
     {{k2021Taxed[0], kNot, kNot, k2021Taxed[3], k2021Taxed[4], k2021Taxed[5], k2021Taxed[6]}}},
    // 2019-09: the last month before 10 %; a new house's default is 8 %: 10 years.
    {"Sep2019Defaults", Month(2019, 9), -1, false, false, 1000,
     {{{5000, 10}, kNot, kNot, {4000, 10}, {2000, 10}, {2000, 10}, {2000, 10}}},
     {{{5000, 10}, kNot, kNot, {4000, 10}, {2000, 10}, {2000, 10}, {2000, 10}}}},
    // 2019-10: a new house at 10 % by default: 13 years; a used one from a person: 10.
    {"Oct2019Defaults", Month(2019, 10), -1, false, false, 1000,
     {{{5000, 13}, kNot, kNot, {4000, 13}, {2000, 10}, {2000, 10}, {2000, 10}}},
     {{{5000, 13}, kNot, kNot, {4000, 13}, {2000, 10}, {2000, 10}, {2000, 10}}}},
    {"Oct2019At10FromABusiness", Month(2019, 10), 10, false, false, 1000,
     {{{5000, 13}, kNot, kNot, {4000, 13}, {4000, 13}, {4000, 13}, {4000, 13}}},
     {{{5000, 13}, kNot, kNot, {4000, 13}, {4000, 13}, {4000, 13}, {4000, 13}}}},
    {"Oct2019At8", Month(2019, 10), 8, false, false, 1000,
     {{{5000, 10}, kNot, kNot, {4000, 10}, {4000, 10}, {4000, 10}, {4000, 10}}},
     {{{5000, 10}, kNot, kNot, {4000, 10}, {4000, 10}, {4000, 10}, {4000, 10}}}},
    {"Dec2020Defaults", Month(2020, 12), -1, false, false, 1000,
     {{{5000, 13}, kNot, kNot, {4000, 13}, {2000, 10}, {2000, 10}, {2000, 10}}},
     {{{5000, 13}, kNot, kNot, {4000, 13}, {2000, 10}, {2000, 10}, {2000, 10}}}},
    {"Dec2021At10", Month(2021, 12), 10, false, false, 1000,
     {{{5000, 13}, kNot, kNot, {4000, 13}, {4000, 13}, {4000, 13}, {4000, 13}}},
     {{{5000, 13}, kNot, kNot, {4000, 13}, {4000, 13}, {4000, 13}, {4000, 13}}}},
    {"Jan2022", Month(2022, 1), -1, false, false, 700,
     {{{5000, 13}, {4500, 13}, {4000, 13}, {3000, 13}, {3000, 10}, {3000, 10}, {2000, 10}}},
     {{{5000, 13}, {4500, 13}, {4000, 13}, {3000, 13}, {3000, 10}, {3000, 10}, {2000, 10}}}},
    // A 2022 move-in under a 2021 contract keeps 2021's rules, kinds and 1 %.
    {"Jun2022Under2021Contract", Month(2022, 6), -1, false, true, 1000,
     {{{5000, 13}, kNot, kNot, {4000, 13}, {2000, 10}, {2000, 10}, {2000, 10}}},
     {{{5000, 13}, kNot, kNot, {4000, 13}, {2000, 10}, {2000, 10}, {2000, 10}}}},
    {"Dec2023", Month(2023, 12), -1, false, false, 700,
     {{{5000, 13}, {4500, 13}, {4000, 13}, {3000, 13}, {3000, 10}, {3000, 10}, {2000, 10}}},
     {{{5000, 13}, {4500, 13}, {4000, 13}, {3000, 13}, {3000, 10}, {3000, 10}, {2000, 10}}}},
    {"Jan2024", Month(2024, 1), -1, false, false, 700,
     {{{4500, 13}, {3500, 13}, {3000, 13}, {0, 0}, {3000, 10}, {3000, 10}, {2000, 10}}},
     {{{5000, 13}, {4500, 13}, {4000, 13}, {0, 0}, {3000, 10}, {3000, 10}, {2000, 10}}}},
    {"Dec2025WithPermit", Month(2025, 12), -1, true, false, 700,
     {{{4500, 13}, {3500, 13}, {3000, 13}, {2000, 10}, {3000, 10}, {3000, 10}, {2000, 10}}},
     {{{5000, 13}, {4500, 13}, {4000, 13}, {2000, 10}, {3000, 10}, {3000, 10}, {2000, 10}}}},
    {"Jan2026", Month(2026, 1), -1, false, false, 700,
     {{{4500, 13}, {3500, 13}, {2000, 13}, {0, 0}, {3500, 13}, {2000, 13}, {2000, 10}}},
     {{{5000, 13}, {4500, 13}, {3000, 13}, {0, 0}, {4500, 13}, {3000, 13}, {2000, 10}}}},
    {"Dec2027WithPermit", Month(2027, 12), -1, true, false, 700,
     {{{4500, 13}, {3500, 13}, {2000, 13}, {2000, 10}, {3500, 13}, {2000, 13}, {2000, 10}}},
     {{{5000, 13}, {4500, 13}, {3000, 13}, {2000, 10}, {4500, 13}, {3000, 13}, {2000, 10}}}},
};

class CreditRuleTable : public testing::TestWithParam<RuleRow> {};

TEST_P(CreditRuleTable, FiguresOfEachKindAndHousehold) {
    const RuleRow& row = GetParam();
    for (int kind = 0; kind < kHouseKindCount; ++kind) {
        for (const Household household : {Household::General, Household::ChildOrYoung}) {
            SCOPED_TRACE(std::string(kHouseKindWords[static_cast<std::size_t>(kind)]) + " " +
                         std::string(kHouseholdWords[static_cast<std::size_t>(household)]));
            HouseFacts facts;
            facts.kind = static_cast<HouseKind>(kind);
            facts.household = household;
            facts.moveIn = row.moveIn;
            facts.consumptionTax = row.consumptionTax >= 0
                                       ? row.consumptionTax
                                       : DefaultConsumptionTax(facts.kind, row.moveIn, row.contract2021);
            facts.permit2023 = row.permit2023;
            facts.contract2021 = row.contract2021;
            const Figures expected = (household == Household::General ? row.general : row.childOrYoung)[kind];
            const RuleAnswer answer = CreditRule(facts);
            if (expected.man < 0) {
                EXPECT_EQ(answer.problem, RuleProblem::KindNotThen);
                continue;
            }
            ASSERT_EQ(answer.problem, RuleProblem::None);
            EXPECT_EQ(answer.figures.limit, expected.man * std::int64_t{10'000});
            EXPECT_EQ(answer.figures.years, expected.years);
            EXPECT_EQ(answer.figures.milliRate, row.milliRate);
            // Years 11–13 are bounded by the building's price exactly for the 13 years at 1 %.
            EXPECT_EQ(answer.figures.laterYearsByPrice, row.milliRate == 1000 && expected.years == 13);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MoveIns, CreditRuleTable, testing::ValuesIn(kRuleRows),
                         [](const testing::TestParamInfo<RuleRow>& info) { return std::string(info.param.name); });

TEST(CreditRule, RefusesWhatTheTableDoesNotHold) {
    const struct {
        HouseKind kind;
        int moveIn;
        int tax;
        bool contract2021;
        RuleProblem problem;
    } cases[] = {
        {HouseKind::NewOther, Month(2014, 3), 5, false, RuleProblem::MoveInOutside},
        {HouseKind::NewCertified, Month(2028, 1), 10, false, RuleProblem::MoveInOutside},
        {HouseKind::NewOther, Month(2019, 9), 10, false, RuleProblem::ConsumptionTaxNotThen},
        {HouseKind::NewZeh, Month(2021, 12), 10, false, RuleProblem::KindNotThen},
        {HouseKind::NewEnergy, Month(2022, 3), 10, true, RuleProblem::KindNotThen},
        {HouseKind::NewEnergy, Month(2022, 3), 10, false, RuleProblem::None},
        {HouseKind::NewOther, Month(2023, 5), 10, true, RuleProblem::None},  // the flag counts only in 2022
    };
    for (const auto& c : cases) {
        HouseFacts facts;
        facts.kind = c.kind;
        facts.moveIn = c.moveIn;
        facts.consumptionTax = c.tax;
        facts.contract2021 = c.contract2021;
        EXPECT_EQ(CreditRule(facts).problem, c.problem) << c.moveIn / 12 << "-" << c.moveIn % 12 + 1;
    }
}

// 2 % of the price up to the limit, ÷ 3, floored to 100 円 (hand calculations).
TEST(CreditRule, LaterYearsCeiling) {
    EXPECT_EQ(LaterYearsCeiling(30'000'000, 40'000'000), 200'000);
    EXPECT_EQ(LaterYearsCeiling(25'000'050, 40'000'000), 166'600);  // 500,001 ÷ 3 = 166,667
    EXPECT_EQ(LaterYearsCeiling(50'000'000, 40'000'000), 266'600);  // the limit: 800,000 ÷ 3
    EXPECT_EQ(LaterYearsCeiling(0, 40'000'000), 0);
}

}  // namespace
}  // namespace tavrelo
