// The housing-loan tax credit from the house: the rule's figures for each kind, household and
// move-in month against the tax office's tables, the house form of the document (its checks
// at their fields, written back, the earlier figures form still read alike), and years 11–13
// of a credit at 10 % consumption tax counted with and without the building's price.
// SPDX-License-Identifier: MIT
#include "tax_credit_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "comparison.h"
#include "comparison_document.h"
#include "document_warnings.h"

namespace tavrelo {
namespace {

int Month(int year, int month) { return MakeMonthIndex(year, month); }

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
        EXPECT_EQ(CreditRule(facts).problem, c.problem) << MonthText(c.moveIn);
    }
}

// 2 % of the price up to the limit, ÷ 3, floored to 100 円 (hand calculations).
TEST(CreditRule, LaterYearsCeiling) {
    EXPECT_EQ(LaterYearsCeiling(30'000'000, 40'000'000), 200'000);
    EXPECT_EQ(LaterYearsCeiling(25'000'050, 40'000'000), 166'600);  // 500,001 ÷ 3 = 166,667
    EXPECT_EQ(LaterYearsCeiling(50'000'000, 40'000'000), 266'600);  // the limit: 800,000 ÷ 3
    EXPECT_EQ(LaterYearsCeiling(0, 40'000'000), 0);
}

// ---- The document's house form ----

std::string Document(std::string_view tax) {
    return std::string(R"({"refinance":"2027-01","current":{"balance":12000000,"months":120,"rate":0},)"
                       R"("offers":[{"rate":0,"months":120,"stamp":0}],"scenarios":[{"changes":[]}],"tax":)") +
           std::string(tax) + "}";
}

ComparisonInput Read(const std::string& text) {
    ComparisonInput input;
    DocumentFailure failure;
    EXPECT_EQ(ReadComparisonDocument(text, input, failure), DocumentStatus::Read)
        << failure.field << ": " << failure.message;
    return input;
}

TEST(TaxHouseDocument, ReadsTheHouseAndItsFigures) {
    const ComparisonInput input = Read(Document(
        R"({"house":"used_energy","household":"child_or_young","move_in":"2026-04","building_price":15000000,"cap":150000})"));
    ASSERT_TRUE(input.tax && input.tax->house);
    const TaxCredit& tax = *input.tax;
    EXPECT_EQ(tax.house->facts.kind, HouseKind::UsedEnergy);
    EXPECT_EQ(tax.house->facts.household, Household::ChildOrYoung);
    EXPECT_EQ(tax.house->facts.moveIn, Month(2026, 4));
    EXPECT_EQ(tax.house->facts.consumptionTax, 0);  // a used house: from a person
    EXPECT_EQ(tax.house->buildingPrice, 15'000'000);
    EXPECT_EQ(tax.moveIn, 2026);
    EXPECT_EQ(tax.limit, 30'000'000);
    EXPECT_EQ(tax.years, 13);
    EXPECT_EQ(tax.rate, 700);
    EXPECT_EQ(tax.cap, 150'000);
}

TEST(TaxHouseDocument, WrittenBackReadsTheSame) {
    for (const char* tax :
         {R"({"house":"new_other","move_in":"2020-06","building_price":9000000})",
          R"({"house":"new_other","move_in":"2024-02","permit_2023":true})",
          R"({"house":"new_certified","move_in":"2022-08","contract_2021":true,"consumption_tax":10})",
          R"({"move_in":"2019-11","years":13,"rate":1,"limit":40000000})",
          R"({"move_in":2019,"years":13,"rate":1,"limit":40000000,"cap":200000})"}) {
        SCOPED_TRACE(tax);
        const ComparisonInput first = Read(Document(tax));
        const ComparisonInput back = Read(WriteComparisonDocument(first));
        ASSERT_TRUE(back.tax);
        EXPECT_EQ(std::tie(back.tax->moveIn, back.tax->moveInMonth, back.tax->years, back.tax->rate, back.tax->limit,
                           back.tax->cap, back.tax->laterYearsByPrice),
                  std::tie(first.tax->moveIn, first.tax->moveInMonth, first.tax->years, first.tax->rate,
                           first.tax->limit, first.tax->cap, first.tax->laterYearsByPrice));
        ASSERT_EQ(back.tax->house.has_value(), first.tax->house.has_value());
        if (first.tax->house) {
            const HouseFacts& a = first.tax->house->facts;
            const HouseFacts& b = back.tax->house->facts;
            EXPECT_EQ(std::tie(a.kind, a.household, a.moveIn, a.consumptionTax, a.permit2023, a.contract2021),
                      std::tie(b.kind, b.household, b.moveIn, b.consumptionTax, b.permit2023, b.contract2021));
            EXPECT_EQ(first.tax->house->buildingPrice, back.tax->house->buildingPrice);
        }
    }
}

struct HouseRejected {
    const char* name;
    const char* tax;
    const char* field;
    const char* message;
};

void PrintTo(const HouseRejected& c, std::ostream* os) { *os << c.name; }

class TaxHouseRejections : public testing::TestWithParam<HouseRejected> {};

TEST_P(TaxHouseRejections, FieldAndMessage) {
    const HouseRejected& c = GetParam();
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(Document(c.tax), input, failure), DocumentStatus::Rejected);
    EXPECT_EQ(failure.field, c.field);
    EXPECT_EQ(failure.message, c.message);
}

// In the order the checks run: the form, house, household, move_in, consumption_tax, the flags,
// the kind in the move-in's year, building_price, cap.
const HouseRejected kHouseRejections[] = {
    {"FiguresWithTheHouse", R"({"house":"new_zeh","move_in":"2024-01","limit":50000000})", "tax.limit",
     "住宅の種類（house）を書いたときは、控除の年数・控除率・借入限度額は住宅の種類と入居の年月から決まります。"
     "\"limit\" を消すか、house を消して数値で書いてください。"},
    {"HouseholdWithoutHouse", R"({"move_in":2024,"years":13,"rate":0.7,"limit":30000000,"household":"general"})",
     "tax.household",
     "\"household\" は住宅の種類（house）から控除を決めるときの項目です。house を書くか、この項目を消してください。"},
    {"UnknownHouse", R"({"house":"mansion","move_in":"2024-01"})", "tax.house",
     "住宅の種類（house）は \"new_certified\"（認定住宅（新築））、\"new_zeh\"（ZEH水準省エネ住宅（新築））、"
     "\"new_energy\"（省エネ基準適合住宅（新築））、\"new_other\"（その他の住宅（新築））、"
     "\"used_certified\"（認定住宅・ZEH水準省エネ住宅（中古））、\"used_energy\"（省エネ基準適合住宅（中古））"
     " か \"used_other\"（その他の住宅（中古））で書いてください。\"mansion\" は使えません。"},
    {"UnknownHousehold", R"({"house":"new_zeh","household":"family","move_in":"2024-01"})", "tax.household",
     "世帯（household）は \"general\"（一般の世帯）か \"child_or_young\"（子育て世帯・若者夫婦世帯：19 歳未満の扶養親族"
     "がいる、または夫婦のどちらかが 40 歳未満）で書いてください。\"family\" は使えません。"},
    {"MoveInMissing", R"({"house":"new_zeh"})", "tax.move_in",
     "入居の年月（move_in）は 2014-04 から 2027-12 までの年月の文字列 \"YYYY-MM\" で書いてください。値がありません。"},
    {"MoveInAYear", R"({"house":"new_zeh","move_in":2024})", "tax.move_in",
     "入居の年月（move_in）は 2014-04 から 2027-12 までの年月の文字列 \"YYYY-MM\" で書いてください。数が書かれています。"},
    {"MoveInBefore2014April", R"({"house":"new_other","move_in":"2014-03"})", "tax.move_in",
     "入居の年月（move_in）は 2014-04 から 2027-12 までの年月の文字列 \"YYYY-MM\" で書いてください。"
     "2014-03 の入居の控除の額は、まだ確かめていません。住宅の種類（house）の代わりに、控除の年数（years）・控除率（rate）・"
     "借入限度額（limit）を書いてください。"},
    {"MoveInAfter2027", R"({"house":"new_certified","move_in":"2028-01"})", "tax.move_in",
     "入居の年月（move_in）は 2014-04 から 2027-12 までの年月の文字列 \"YYYY-MM\" で書いてください。"
     "2028-01 の入居の控除の額は、まだ確かめていません。住宅の種類（house）の代わりに、控除の年数（years）・控除率（rate）・"
     "借入限度額（limit）を書いてください。"},
    {"ConsumptionTaxNotARate", R"({"house":"new_other","move_in":"2020-01","consumption_tax":3})", "tax.consumption_tax",
     "買ったときの消費税（consumption_tax）は 0、5、8 か 10（%。新築は 2019 年 10 月からの入居で 10、それより前は 8。"
     "中古は個人から買ったとき 0、事業者から買ったとき 8 か 10）で書いてください。3 は消費税の率ではありません。"},
    {"TenPercentBeforeOctober2019", R"({"house":"new_other","move_in":"2019-09","consumption_tax":10})",
     "tax.consumption_tax",
     "買ったときの消費税（consumption_tax）は 0、5、8 か 10（%。新築は 2019 年 10 月からの入居で 10、それより前は 8。"
     "中古は個人から買ったとき 0、事業者から買ったとき 8 か 10）で書いてください。10% の消費税は 2019-09 の入居では"
     "まだかかっていません（8% は 2014 年 4 月から、10% は 2019 年 10 月から）。"},
    {"PermitNotAFlag", R"({"house":"new_other","move_in":"2024-01","permit_2023":"yes"})", "tax.permit_2023",
     "2023 年までの建築確認（permit_2023）は true（その他の住宅（新築）で、2023 年 12 月 31 日までに建築確認を受けた、"
     "または 2024 年 6 月 30 日までに建築された）か false で書いてください。文字列が書かれています。"},
    {"ContractNotAFlag", R"({"house":"new_other","move_in":"2022-01","contract_2021":1})", "tax.contract_2021",
     "2021 年の契約（contract_2021）は true（2022 年の入居で、注文住宅は 2021 年 9 月まで、分譲住宅・中古住宅は 2021 年 "
     "11 月までに契約した）か false で書いてください。数が書かれています。"},
    {"ZehIn2019", R"({"house":"new_zeh","move_in":"2019-10"})", "tax.house",
     "住宅の種類（house）は \"new_certified\"（認定住宅（新築））、\"new_zeh\"（ZEH水準省エネ住宅（新築））、"
     "\"new_energy\"（省エネ基準適合住宅（新築））、\"new_other\"（その他の住宅（新築））、"
     "\"used_certified\"（認定住宅・ZEH水準省エネ住宅（中古））、\"used_energy\"（省エネ基準適合住宅（中古））"
     " か \"used_other\"（その他の住宅（中古））で書いてください。ZEH水準省エネ住宅（新築）は 2019-10 の入居の区分に"
     "ありません（ZEH水準・省エネ基準の区分は 2022 年からの入居）。\"new_certified\"、\"new_other\"、\"used_certified\"、"
     "\"used_energy\"、\"used_other\" から選んでください。"},
    {"BuildingPriceNegative", R"({"house":"new_other","move_in":"2020-06","building_price":-1})", "tax.building_price",
     "建物の価格（building_price、消費税を除く）は 0 から 999,999,999 までの整数（円）で書いてください。-1 は範囲の外です。"},
    {"CapNegative", R"({"house":"new_other","move_in":"2020-06","cap":-1})", "tax.cap",
     "1 年に控除できる税額（cap）は 0 から 999,999,999 までの整数（円）で書いてください。-1 は範囲の外です。"},
};

INSTANTIATE_TEST_SUITE_P(HouseForm, TaxHouseRejections, testing::ValuesIn(kHouseRejections),
                         [](const testing::TestParamInfo<HouseRejected>& info) { return std::string(info.param.name); });

// ---- Years 11–13 and the warnings ----

// The loans of TenYears in comparison_test.cpp: 12,000,000 at 0 % over 120 months from
// 2027-01, an offer the same. A house moved into in 2020 counts 2027 … 2032 (years 8–13); the
// Decembers' balances are 10,800,000, 9,600,000, 8,400,000 and then, in years 11–13,
// 7,200,000, 6,000,000 and 4,800,000: 1 % gives 108,000 + 96,000 + 84,000 + 72,000 +
// 60,000 + 48,000 = 468,000.
struct LaterYearsCase {
    const char* name;
    const char* tax;
    std::int64_t credit;
    std::vector<std::string_view> warnings;
};

void PrintTo(const LaterYearsCase& c, std::ostream* os) { *os << c.name; }

class LaterYears : public testing::TestWithParam<LaterYearsCase> {};

TEST_P(LaterYears, CreditAndWarnings) {
    const LaterYearsCase& c = GetParam();
    const ComparisonInput input = Read(Document(c.tax));
    const ComparisonResult result = Compare(input);
    EXPECT_EQ(result.current.at(0).credit, c.credit);
    EXPECT_EQ(result.offers.at(0).scenarios.at(0).loan.credit, c.credit);
    std::vector<std::string_view> kinds;
    for (const DocumentWarning& warning : DocumentWarnings(input)) kinds.push_back(warning.kind);
    EXPECT_EQ(kinds, c.warnings);
}

const LaterYearsCase kLaterYears[] = {
    // 9,000,000 × 2 % ÷ 3 = 60,000: years 11–13 take 60,000, 60,000 and 48,000.
    {"PriceBoundsTwoYears", R"({"house":"new_other","move_in":"2020-06","building_price":9000000})",
     288'000 + 60'000 + 60'000 + 48'000, {}},
    // 7,000,000 × 2 % ÷ 3 = 46,666 → 46,600 in each of years 11–13.
    {"PriceBoundsThreeYears", R"({"house":"new_other","move_in":"2020-06","building_price":7000000})",
     288'000 + 3 * 46'600, {}},
    {"WithoutThePrice", R"({"house":"new_other","move_in":"2020-06"})", 468'000, {"building_price"}},
    // At 8 % the credit runs 10 years (2020 … 2029): 108,000 + 96,000 + 84,000.
    {"EightPercentTenYears", R"({"house":"new_other","move_in":"2020-06","consumption_tax":8})", 288'000, {}},
    // The earlier figures form keeps 1 % in years 11–13 and warns of nothing.
    {"FiguresForm", R"({"move_in":2020,"years":13,"rate":1,"limit":40000000})", 468'000, {}},
    // A new その他 house from 2024 without the permit earns nothing.
    {"NoCredit", R"({"house":"new_other","move_in":"2024-05"})", 0, {"no_credit"}},
    // With the permit: 2,000万円 for 10 years at 0.7 % (2024 … 2033): 2027 … 2033 count the
    // Decembers 10,800,000 … 3,600,000: 0.7 % of their sum 50,400,000 is 352,800.
    {"PermitTenYears", R"({"house":"new_other","move_in":"2024-05","permit_2023":true})", 352'800, {}},
};

INSTANTIATE_TEST_SUITE_P(Credit, LaterYears, testing::ValuesIn(kLaterYears),
                         [](const testing::TestParamInfo<LaterYearsCase>& info) { return std::string(info.param.name); });

TEST(TaxHouseDocument, ResultStatesTheFiguresUsed) {
    for (const auto& [tax, expected] : std::vector<std::pair<std::string, std::string>>{
             {R"({"house":"used_certified","household":"child_or_young","move_in":"2026-03"})",
              R"("tax":{"move_in":"2026-03","limit":45000000,"years":13,"rate":0.7})"},
             {R"({"move_in":2019,"years":13,"rate":1,"limit":40000000})",
              R"("tax":{"move_in":2019,"limit":40000000,"years":13,"rate":1})"},
         }) {
        const ComparisonInput input = Read(Document(tax));
        std::string line;
        AppendComparisonResultJson(line, input, Compare(input));
        EXPECT_NE(line.find(expected), std::string::npos) << line;
    }
    const ComparisonInput none = Read(Document(R"({"house":"new_other","move_in":"2025-01"})"));
    std::string line;
    AppendComparisonResultJson(line, none, Compare(none));
    EXPECT_NE(line.find(R"("warnings":[{"kind":"no_credit","field":"tax.house","message":")"), std::string::npos)
        << line;
}

}  // namespace
}  // namespace tavrelo
