// The housing-loan tax credit from the house in a comparison: the house form of the document
// (its checks at their fields, written back, the earlier figures form still read alike), and
// years 11–13 of a credit at 10 % consumption tax counted with and without the building's
// price.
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
