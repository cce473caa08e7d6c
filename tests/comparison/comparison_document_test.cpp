// The comparison document: every value read, each check's field and message in order, lines
// that are not one JSON object, and the written document read back the same.
// SPDX-License-Identifier: MIT
#include "comparison_document.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "random_input.h"

namespace tavrelo {
namespace {

// Every part of the document used once: a variable current loan with a bonus part, an offer of
// each kind of fee, a financed fixed-period offer, a scenario, the tax credit with a cap.
constexpr std::string_view kBase =
    R"({"refinance":"2027-01",)"
    R"("current":{"balance":25304369,"bonus_balance":4000000,"months":279,"rate":1.5,)"
    R"("kind":"variable","rule":"five_year","bonus_month":6,"reset":"2029-04","payment":90000},)"
    R"("costs":{"early":33000,"refund":10000},)"
    R"("offers":[{"name":"変動","kind":"variable","rate":0.6,"handling":"2.2%","registration":300000},)"
    R"({"name":"10年固定","kind":"fixed_period","rate":1.2,"months":300,"fixed_years":10,)"
    R"("after_rate":0.9,"rule":"recompute","add_on":0.2,"guarantee":500000,"stamp":null,"financed":true}],)"
    R"("scenarios":[{"name":"上昇","changes":[["2027-07",0.25],["2028-07",-0.125]]}],)"
    R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000,"cap":200000}})";

// The base document with, for each pair, the first occurrence of its first text replaced by
// its second.
std::string Patched(std::initializer_list<std::pair<std::string_view, std::string_view>> changes) {
    std::string text(kBase);
    for (const auto& [from, to] : changes) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no " << from << " in the base document";
        } else {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

ComparisonInput Read(std::string_view text) {
    ComparisonInput input;
    DocumentFailure failure;
    EXPECT_EQ(ReadComparisonDocument(text, input, failure), DocumentStatus::Read)
        << failure.field << ": " << failure.message;
    return input;
}

TEST(ComparisonDocument, ReadsEveryValue) {
    const ComparisonInput input = Read(kBase);
    EXPECT_EQ(input.refinance, MakeMonthIndex(2027, 1));
    const CurrentLoan& c = input.current;
    EXPECT_EQ(c.balance, 25'304'369);
    EXPECT_EQ(c.bonusBalance, 4'000'000);
    EXPECT_EQ(c.months, 279);
    EXPECT_EQ(c.rate, 1500);
    EXPECT_EQ(c.kind, RateKind::Variable);
    EXPECT_EQ(c.rule, ReviewRuleKind::FiveYear);
    EXPECT_EQ(c.bonusMonth, 6);
    EXPECT_EQ(c.reset, MakeMonthIndex(2029, 4));
    EXPECT_EQ(c.payment, 90'000);
    EXPECT_EQ(c.bonusPayment, std::nullopt);
    EXPECT_EQ(input.costs.early, 33'000);
    EXPECT_EQ(input.costs.refund, 10'000);
    ASSERT_EQ(input.offers.size(), 2u);
    const Offer& v = input.offers[0];
    EXPECT_EQ(v.name, "変動");
    EXPECT_EQ(v.kind, RateKind::Variable);
    EXPECT_EQ(v.rate, 600);
    EXPECT_EQ(v.months, 279);  // the current loan's
    EXPECT_EQ(v.rule, ReviewRuleKind::FiveYear);
    EXPECT_TRUE(v.handling.percent);
    EXPECT_EQ(v.handling.milliPercent, 2200);
    EXPECT_FALSE(v.guarantee.percent);
    EXPECT_EQ(v.guarantee.yen, 0);
    EXPECT_EQ(v.registration, 300'000);
    EXPECT_EQ(v.stamp, std::nullopt);
    EXPECT_FALSE(v.financed.Any());
    const Offer& f = input.offers[1];
    EXPECT_EQ(f.kind, RateKind::FixedPeriod);
    EXPECT_EQ(f.months, 300);
    EXPECT_EQ(f.fixedYears, 10);
    EXPECT_EQ(f.afterRate, 900);
    EXPECT_EQ(f.rule, ReviewRuleKind::Recompute);
    EXPECT_EQ(f.addOn, 200);
    EXPECT_EQ(f.guarantee.yen, 500'000);
    EXPECT_TRUE(f.financed.IsAll());
    ASSERT_EQ(input.scenarios.size(), 1u);
    EXPECT_EQ(input.scenarios[0].name, "上昇");
    ASSERT_EQ(input.scenarios[0].changes.size(), 2u);
    EXPECT_EQ(input.scenarios[0].changes[1].from, MakeMonthIndex(2028, 7));
    EXPECT_EQ(input.scenarios[0].changes[1].delta, -125);
    ASSERT_TRUE(input.tax);
    EXPECT_EQ(input.tax->moveIn, 2019);
    EXPECT_EQ(input.tax->years, 13);
    EXPECT_EQ(input.tax->rate, 1000);
    EXPECT_EQ(input.tax->limit, 40'000'000);
    EXPECT_EQ(input.tax->cap, 200'000);
}

// What may be left out, and numbers written in other exact ways.
TEST(ComparisonDocument, DefaultsAndExactNumbers) {
    const ComparisonInput input = Read(
        R"({"refinance":"2030-12","current":{"balance":1,"months":1,"rate":0},)"
        R"("offers":[{"rate":6.25e-1,"handling":"0.125%","guarantee":"100%","stamp":0}]})");
    EXPECT_EQ(input.current.kind, RateKind::Fixed);
    EXPECT_EQ(input.current.bonusBalance, 0);
    EXPECT_EQ(input.current.reset, std::nullopt);
    EXPECT_EQ(input.costs.early, 0);
    ASSERT_EQ(input.scenarios.size(), 1u);  // one with no change
    EXPECT_EQ(input.scenarios[0].name, "");
    EXPECT_TRUE(input.scenarios[0].changes.empty());
    EXPECT_FALSE(input.tax);
    const Offer& o = input.offers[0];
    EXPECT_EQ(o.name, "");
    EXPECT_EQ(o.kind, RateKind::Fixed);
    EXPECT_EQ(o.rate, 625);
    EXPECT_EQ(o.months, 1);
    EXPECT_EQ(o.handling.milliPercent, 125);
    EXPECT_EQ(o.guarantee.milliPercent, 100'000);
    EXPECT_EQ(o.stamp, 0);  // an electronic contract
    // Values that do not apply to a kind are not checked: a rule on a fixed loan, fixed_years
    // on a variable offer, a reset on a recompute loan.
    Read(Patched({{R"("rule":"five_year")", R"("rule":"recompute")"},
                  {R"("reset":"2029-04")", R"("reset":"bad")"}}));
    Read(Patched({{R"("kind":"variable","rate":0.6,)", R"("kind":"variable","rate":0.6,"fixed_years":"x",)"}}));
    Read(Patched({{R"("kind":"variable","rule":"five_year","bonus_month":6,"reset":"2029-04")",
                   R"("kind":"fixed","rule":7,"bonus_month":6,"reset":8)"}}));
    Read(Patched({{R"("kind":"fixed_period")", R"("kind":"fixed")"}, {R"("after_rate":0.9)", R"("after_rate":[])"}}));
}

// A current loan in its fixed period, an offer's discounted periods and its lender's terms,
// and the borrower; left out, the lender's terms are most lenders' (80 years, 35 years, 3 %,
// 35 %).
TEST(ComparisonDocument, ReadsFixedPeriodsDiscountsAndEligibility) {
    const ComparisonInput input = Read(Patched(
        {{R"("kind":"variable","rule":"five_year","bonus_month":6,"reset":"2029-04")",
          R"("kind":"fixed_period","rule":"recompute","bonus_month":6,"reset":"bad","fixed_until":"2050-02","after_rate":1.6)"},
         {R"("registration":300000})",
          R"("registration":300000,"discounts":[{"months":60,"less":0.25},{"months":600,"less":0}],)"
          R"("age_limit":18,"max_years":50,"screening_rate":0,"max_ratio":0.001})"},
         {R"("cap":200000})", R"("cap":200000},"borrower":{"birth":"2027-01","income":999999999999})"}}));
    const CurrentLoan& c = input.current;
    EXPECT_EQ(c.kind, RateKind::FixedPeriod);
    EXPECT_EQ(c.rule, ReviewRuleKind::Recompute);
    EXPECT_EQ(c.fixedUntil, MakeMonthIndex(2050, 2));  // the month before the last of 279 payments
    EXPECT_EQ(c.afterRate, 1600);
    EXPECT_EQ(c.reset, std::nullopt);  // not a variable loan's: not read
    const Offer& o = input.offers[0];
    ASSERT_EQ(o.discounts.size(), 2u);
    EXPECT_EQ(o.discounts[0].months, 60);
    EXPECT_EQ(o.discounts[0].less, 250);
    EXPECT_EQ(o.discounts[1].months, 600);
    EXPECT_EQ(o.discounts[1].less, 0);
    EXPECT_EQ(o.eligibility.ageLimit, 18);
    EXPECT_EQ(o.eligibility.maxYears, 50);
    EXPECT_EQ(o.eligibility.screeningRate, 0);
    EXPECT_EQ(o.eligibility.maxRatio, 1);
    const Offer& p = input.offers[1];
    EXPECT_TRUE(p.discounts.empty());
    EXPECT_EQ(p.eligibility.ageLimit, 80);
    EXPECT_EQ(p.eligibility.maxYears, 35);
    EXPECT_EQ(p.eligibility.screeningRate, 3000);
    EXPECT_EQ(p.eligibility.maxRatio, 35'000);
    ASSERT_TRUE(input.borrower);
    EXPECT_EQ(input.borrower->birth, MakeMonthIndex(2027, 1));
    EXPECT_EQ(input.borrower->income, 999'999'999'999);
    EXPECT_FALSE(Read(kBase).borrower);
    // The earliest month: the refinancing month itself.
    EXPECT_EQ(Read(Patched({{R"("kind":"variable","rule":"five_year","bonus_month":6,"reset":"2029-04")",
                             R"("kind":"fixed_period","bonus_month":6,"fixed_until":"2027-01","after_rate":0)"}}))
                  .current.fixedUntil,
              MakeMonthIndex(2027, 1));
}

struct Rejected {
    std::string name;
    std::string document;
    std::string field;
    std::string message;
};

class Rejections : public testing::TestWithParam<Rejected> {};

TEST_P(Rejections, FieldAndMessage) {
    const Rejected& c = GetParam();
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(c.document, input, failure), DocumentStatus::Rejected);
    EXPECT_EQ(failure.field, c.field);
    EXPECT_EQ(failure.message, c.message);
}

// In the order the checks run: the document's keys, refinance, current, costs, scenarios, tax,
// borrower, offers; within each, its values in order.
const Rejected kRejections[] = {
    {"UnknownKey", Patched({{"\"refinance\"", "\"refinace\":1,\"refinance\""}}),
     "refinace",
     "\"refinace\" という項目はありません。比較の文書に書ける項目は refinance, current, costs, offers, scenarios, tax, borrower, prepayments です。"},
    {"KeyLoneSurrogate", Patched({{"\"refinance\"", "\"\\udc00\":1,\"refinance\""}}),
     "?",
     "この値という項目はありません。比較の文書に書ける項目は refinance, current, costs, offers, scenarios, tax, borrower, prepayments です。"},
    {"RepeatedKey", Patched({{"\"costs\":{", "\"costs\":{},\"costs\":{"}}),
     "costs",
     "\"costs\" が 2 回書かれています。項目は 1 回だけ書いてください。"},
    {"RefinanceMissing", Patched({{"\"refinance\":\"2027-01\",", ""}}),
     "refinance",
     "借り換えの月（refinance）は 1900-01 から 2200-12 までの年月の文字列 \"YYYY-MM\" で書いてください。値がありません。"},
    {"RefinanceOneDigitMonth", Patched({{"\"refinance\":\"2027-01\"", "\"refinance\":\"2027-1\""}}),
     "refinance",
     "借り換えの月（refinance）は 1900-01 から 2200-12 までの年月の文字列 \"YYYY-MM\" で書いてください。\"2027-1\" は年月 \"YYYY-MM\" として読めません。"},
    {"RefinanceMonth13", Patched({{"\"refinance\":\"2027-01\"", "\"refinance\":\"2027-13\""}}),
     "refinance",
     "借り換えの月（refinance）は 1900-01 から 2200-12 までの年月の文字列 \"YYYY-MM\" で書いてください。\"2027-13\" は年月 \"YYYY-MM\" として読めません。"},
    {"RefinanceYear1899", Patched({{"\"refinance\":\"2027-01\"", "\"refinance\":\"1899-12\""}}),
     "refinance",
     "借り換えの月（refinance）は 1900-01 から 2200-12 までの年月の文字列 \"YYYY-MM\" で書いてください。1899-12 は範囲の外です。"},
    {"RefinanceNumber", Patched({{"\"refinance\":\"2027-01\"", "\"refinance\":202701"}}),
     "refinance",
     "借り換えの月（refinance）は 1900-01 から 2200-12 までの年月の文字列 \"YYYY-MM\" で書いてください。数が書かれています。"},
    {"RefinanceFirst", Patched({{"\"refinance\":\"2027-01\"", "\"refinance\":\"x\""}, {"\"rate\":0.6", "\"rate\":21"}}),
     "refinance",
     "借り換えの月（refinance）は 1900-01 から 2200-12 までの年月の文字列 \"YYYY-MM\" で書いてください。\"x\" は年月 \"YYYY-MM\" として読めません。"},
    {"CurrentMissing", Patched({{"\"current\":{\"balance\":25304369,\"bonus_balance\":4000000,\"months\":279,\"rate\":1.5,\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\",\"payment\":90000},", ""}}),
     "current",
     "現在の借入（current）はオブジェクト {…} で書いてください。値がありません。"},
    {"CurrentNotObject", Patched({{"\"current\":{\"balance\":25304369,\"bonus_balance\":4000000,\"months\":279,\"rate\":1.5,\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\",\"payment\":90000}", "\"current\":[]"}}),
     "current",
     "現在の借入（current）はオブジェクト {…} で書いてください。配列が書かれています。"},
    {"CurrentUnknownKey", Patched({{"\"balance\":25304369", "\"balanse\":1,\"balance\":25304369"}}),
     "current.balanse",
     "\"balanse\" という項目はありません。現在の借入（current）に書ける項目は balance, bonus_balance, months, rate, kind, rule, bonus_month, reset, fixed_until, after_rate, payment, bonus_payment, first_payment です。"},
    {"BalanceMissing", Patched({{"\"balance\":25304369,", ""}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。値がありません。"},
    {"BalanceZero", Patched({{"\"balance\":25304369", "\"balance\":0"}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。0 は範囲の外です。"},
    {"BalanceAboveBound", Patched({{"\"balance\":25304369", "\"balance\":1000000000"}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。1000000000 は範囲の外です。"},
    {"BalanceFloat", Patched({{"\"balance\":25304369", "\"balance\":25304369.0"}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。25304369.0 は整数ではありません。"},
    {"BalanceExponent", Patched({{"\"balance\":25304369", "\"balance\":2.5e7"}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。2.5e7 は整数ではありません。"},
    {"BalanceString", Patched({{"\"balance\":25304369", "\"balance\":\"25304369\""}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。文字列が書かれています。"},
    {"BalanceManyDigits", Patched({{"\"balance\":25304369", "\"balance\":9999999999999999999999999999999999999999"}}),
     "current.balance",
     "残高（balance）は 1 から 999,999,999 までの整数（円）で書いてください。この値は範囲の外です。"},
    {"BonusAboveBalance", Patched({{"\"bonus_balance\":4000000", "\"bonus_balance\":25304370"}}),
     "current.bonus_balance",
     "ボーナス返済分の残高（bonus_balance）は 0 から残高（25,304,369 円）までの整数（円）で書いてください。25304370 は範囲の外です。"},
    {"MonthsZero", Patched({{"\"months\":279", "\"months\":0"}}),
     "current.months",
     "残りの返済回数（months）は 1 から 600 までの整数（借り換え月を含む残りの月数）で書いてください。0 は範囲の外です。"},
    {"MonthsAbove", Patched({{"\"months\":279", "\"months\":601"}}),
     "current.months",
     "残りの返済回数（months）は 1 から 600 までの整数（借り換え月を含む残りの月数）で書いてください。601 は範囲の外です。"},
    {"RateAbove", Patched({{"\"rate\":1.5", "\"rate\":20.001"}}),
     "current.rate",
     "現在の金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。20.001 は範囲の外です。"},
    {"RateNegative", Patched({{"\"rate\":1.5", "\"rate\":-0.1"}}),
     "current.rate",
     "現在の金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。-0.1 は範囲の外です。"},
    {"RateFourDecimals", Patched({{"\"rate\":1.5", "\"rate\":0.6255"}}),
     "current.rate",
     "現在の金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。0.6255 は小数が 4 桁以上あります。"},
    {"RateTiny", Patched({{"\"rate\":1.5", "\"rate\":1e-400"}}),
     "current.rate",
     "現在の金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。1e-400 は小数が 4 桁以上あります。"},
    {"RateString", Patched({{"\"rate\":1.5", "\"rate\":\"1.5\""}}),
     "current.rate",
     "現在の金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。文字列が書かれています。"},
    {"RateBool", Patched({{"\"rate\":1.5", "\"rate\":true"}}),
     "current.rate",
     "現在の金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。true か false が書かれています。"},
    {"KindUnknown", Patched({{"\"kind\":\"variable\",\"rule\"", "\"kind\":\"floating\",\"rule\""}}),
     "current.kind",
     "金利の種類（kind）は \"fixed\"（固定金利）、\"variable\"（変動金利）か \"fixed_period\"（固定期間中。fixed_until まで今の金利、その後は after_rate）で書いてください。\"floating\" は使えません。"},
    {"RuleUnknown", Patched({{"\"rule\":\"five_year\"", "\"rule\":\"yearly\""}}),
     "current.rule",
     "返済額の見直し方（rule）は \"five_year\"（5 年ごとに見直し、上げ幅は 1.25 倍まで）か \"recompute\"（金利が変わるたびに計算し直す）で書いてください。\"yearly\" は使えません。"},
    {"BonusMonthMissing", Patched({{"\"bonus_month\":6,", ""}}),
     "current.bonus_month",
     "ボーナス月（bonus_month）は 1 から 12 までの整数（2 回のボーナス月の一方。もう一方はその 6 か月後）で書いてください。ボーナス返済分の残高があるので、ボーナス月が要ります。"},
    {"BonusMonth13", Patched({{"\"bonus_month\":6", "\"bonus_month\":13"}}),
     "current.bonus_month",
     "ボーナス月（bonus_month）は 1 から 12 までの整数（2 回のボーナス月の一方。もう一方はその 6 か月後）で書いてください。13 は範囲の外です。"},
    {"BonusMonthOutsideTerm", Patched({{"\"months\":279", "\"months\":3"}, {"\"bonus_month\":6", "\"bonus_month\":5"}}),
     "current.bonus_balance",
     "残りの返済期間（3 か月）にボーナス月がありません。ボーナス返済分の残高（bonus_balance）は、残りの期間にボーナス月があるときだけ 0 より大きくできます。"},
    {"ResetMissing", Patched({{",\"reset\":\"2029-04\"", ""}}),
     "current.reset",
     "次に返済額が見直される月（reset）は借り換え月の翌月から 60 か月後まで（2027-02 から 2032-01）の年月の文字列 \"YYYY-MM\" で書いてください。値がありません。"},
    {"ResetAtRefinancing", Patched({{"\"reset\":\"2029-04\"", "\"reset\":\"2027-01\""}}),
     "current.reset",
     "次に返済額が見直される月（reset）は借り換え月の翌月から 60 か月後まで（2027-02 から 2032-01）の年月の文字列 \"YYYY-MM\" で書いてください。2027-01 は範囲の外です。"},
    {"ResetAfterSixtyMonths", Patched({{"\"reset\":\"2029-04\"", "\"reset\":\"2032-02\""}}),
     "current.reset",
     "次に返済額が見直される月（reset）は借り換え月の翌月から 60 か月後まで（2027-02 から 2032-01）の年月の文字列 \"YYYY-MM\" で書いてください。2032-02 は範囲の外です。"},
    {"FixedUntilMissing", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6"}}),
     "current.fixed_until",
     "固定期間の最後の月（fixed_until）は借り換えの月から最後の返済の前の月まで（2027-01 から 2050-02）の年月の文字列 \"YYYY-MM\" で書いてください。値がありません。"},
    {"FixedUntilBeforeRefinancing", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {"\"fixed_until\":\"2029-12\"", "\"fixed_until\":\"2026-12\""}}),
     "current.fixed_until",
     "固定期間の最後の月（fixed_until）は借り換えの月から最後の返済の前の月まで（2027-01 から 2050-02）の年月の文字列 \"YYYY-MM\" で書いてください。2026-12 は範囲の外です。"},
    {"FixedUntilAtTheLastPayment", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {"\"fixed_until\":\"2029-12\"", "\"fixed_until\":\"2050-03\""}}),
     "current.fixed_until",
     "固定期間の最後の月（fixed_until）は借り換えの月から最後の返済の前の月まで（2027-01 から 2050-02）の年月の文字列 \"YYYY-MM\" で書いてください。2050-03 は範囲の外です。"},
    {"FixedUntilNotAMonth", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {"\"fixed_until\":\"2029-12\"", "\"fixed_until\":2029"}}),
     "current.fixed_until",
     "固定期間の最後の月（fixed_until）は借り換えの月から最後の返済の前の月まで（2027-01 から 2050-02）の年月の文字列 \"YYYY-MM\" で書いてください。数が書かれています。"},
    {"FixedPeriodWithOnePaymentLeft", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {"\"bonus_balance\":4000000,\"months\":279", "\"bonus_balance\":0,\"months\":1"}, {"\"bonus_month\":6,", ""}}),
     "current.fixed_until",
     "残りの返済回数が 1 回なので、固定期間の後がありません。固定期間中の借入（kind \"fixed_period\"）は、残りの返済回数（months）が 2 回以上のときに使えます。"},
    {"CurrentAfterRateMissing", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {",\"after_rate\":1.6", ""}}),
     "current.after_rate",
     "固定期間後の金利（after_rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。値がありません。"},
    {"CurrentAfterRateAbove", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {"\"after_rate\":1.6", "\"after_rate\":20.001"}}),
     "current.after_rate",
     "固定期間後の金利（after_rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。20.001 は範囲の外です。"},
    {"FixedUntilBeforePayment", Patched({{"\"kind\":\"variable\",\"rule\":\"five_year\",\"bonus_month\":6,\"reset\":\"2029-04\"", "\"kind\":\"fixed_period\",\"rule\":\"five_year\",\"bonus_month\":6,\"fixed_until\":\"2029-12\",\"after_rate\":1.6"}, {"\"fixed_until\":\"2029-12\"", "\"fixed_until\":\"x\""}, {"\"payment\":90000", "\"payment\":0"}}),
     "current.fixed_until",
     "固定期間の最後の月（fixed_until）は借り換えの月から最後の返済の前の月まで（2027-01 から 2050-02）の年月の文字列 \"YYYY-MM\" で書いてください。\"x\" は年月 \"YYYY-MM\" として読めません。"},
    {"PaymentZero", Patched({{"\"payment\":90000", "\"payment\":0"}}),
     "current.payment",
     "毎月の返済額（payment）は 1 から 999,999,999 までの整数（円）で書いてください。0 は範囲の外です。"},
    {"BonusPaymentNull", Patched({{"\"payment\":90000", "\"payment\":90000,\"bonus_payment\":null"}}),
     "current.bonus_payment",
     "ボーナス返済額（bonus_payment）は 1 から 999,999,999 までの整数（円）で書いてください。null が書かれています。"},
    {"EarlyNegative", Patched({{"\"early\":33000", "\"early\":-1"}}),
     "costs.early",
     "繰上返済手数料（early）は 0 から 999,999,999 までの整数（円）で書いてください。-1 は範囲の外です。"},
    {"RefundAbove", Patched({{"\"refund\":10000", "\"refund\":1000000000"}}),
     "costs.refund",
     "保証料の戻り（refund）は 0 から 999,999,999 までの整数（円）で書いてください。1000000000 は範囲の外です。"},
    {"CostsUnknownKey", Patched({{"\"refund\":10000", "\"refund\":10000,\"handling\":1"}}),
     "costs.handling",
     "\"handling\" という項目はありません。現在の借入の費用（costs）に書ける項目は early, refund です。"},
    {"ScenariosEmpty", Patched({{"\"scenarios\":[{\"name\":\"上昇\",\"changes\":[[\"2027-07\",0.25],[\"2028-07\",-0.125]]}]", "\"scenarios\":[]"}}),
     "scenarios",
     "金利のシナリオ（scenarios）は 1 から 8 個のシナリオ {\"name\": …, \"changes\": […]} の配列で書いてください。0 個書かれています。"},
    {"ScenariosNine", Patched({{"\"scenarios\":[{\"name\":\"上昇\",\"changes\":[[\"2027-07\",0.25],[\"2028-07\",-0.125]]}]", "\"scenarios\":[{},{},{},{},{},{},{},{},{}]"}}),
     "scenarios",
     "金利のシナリオ（scenarios）は 1 から 8 個のシナリオ {\"name\": …, \"changes\": […]} の配列で書いてください。9 個書かれています。"},
    {"ScenarioNotObject", Patched({{"\"scenarios\":[{\"name\"", "\"scenarios\":[{},3,{\"name\""}}),
     "scenarios[1]",
     "シナリオはオブジェクト {…} で書いてください。数が書かれています。"},
    {"ScenarioNameNumber", Patched({{"\"name\":\"上昇\"", "\"name\":1"}}),
     "scenarios[0].name",
     "シナリオの名前（name）は文字列で書いてください。数が書かれています。"},
    // A lone surrogate of either kind is no character: refused at its field (the parser would
    // give a lone low one as the bytes ED B0 80, which are not UTF-8).
    {"ScenarioNameLoneLowSurrogate", Patched({{"\"name\":\"上昇\"", "\"name\":\"a\\udc00\""}}),
     "scenarios[0].name",
     "シナリオの名前（name）は文字列で書いてください。対になっていないサロゲートが書かれています。\\uD800～\\uDFFF は上位（\\uD800～\\uDBFF）と下位（\\uDC00～\\uDFFF）を続けた組で 1 文字です。"},
    {"ScenarioNameLoneHighSurrogate", Patched({{"\"name\":\"上昇\"", "\"name\":\"\\ud800x\""}}),
     "scenarios[0].name",
     "シナリオの名前（name）は文字列で書いてください。対になっていないサロゲートが書かれています。\\uD800～\\uDFFF は上位（\\uD800～\\uDBFF）と下位（\\uDC00～\\uDFFF）を続けた組で 1 文字です。"},
    {"ChangesNotArray", Patched({{"\"changes\":[[\"2027-07\",0.25],[\"2028-07\",-0.125]]", "\"changes\":{}"}}),
     "scenarios[0].changes",
     "金利の変化（changes）は [\"YYYY-MM\", 変化幅] の配列で書いてください。オブジェクトが書かれています。"},
    {"ChangeNotPair", Patched({{"[\"2028-07\",-0.125]", "[\"2028-07\",-0.125,1]"}}),
     "scenarios[0].changes[1]",
     "金利の変化は [\"YYYY-MM\", 変化幅]（その月から短期金利が動く幅、-20 から 20 までの数で %、小数は 3 桁まで）で書いてください。値が 3 個あります。"},
    {"ChangeBadMonth", Patched({{"[\"2028-07\",-0.125]", "[\"2028/07\",-0.125]"}}),
     "scenarios[0].changes[1]",
     "金利の変化は [\"YYYY-MM\", 変化幅]（その月から短期金利が動く幅、-20 から 20 までの数で %、小数は 3 桁まで）で書いてください。\"2028/07\" は年月 \"YYYY-MM\" として読めません。"},
    {"ChangeTooLarge", Patched({{"[\"2028-07\",-0.125]", "[\"2028-07\",-20.001]"}}),
     "scenarios[0].changes[1]",
     "金利の変化は [\"YYYY-MM\", 変化幅]（その月から短期金利が動く幅、-20 から 20 までの数で %、小数は 3 桁まで）で書いてください。-20.001 は範囲の外です。"},
    {"ChangeFourDecimals", Patched({{"[\"2028-07\",-0.125]", "[\"2028-07\",0.0001]"}}),
     "scenarios[0].changes[1]",
     "金利の変化は [\"YYYY-MM\", 変化幅]（その月から短期金利が動く幅、-20 から 20 までの数で %、小数は 3 桁まで）で書いてください。0.0001 は小数が 4 桁以上あります。"},
    // Rises and falls of 20 % each: the 49th takes the sizes added up past 978 %.
    {"ChangesAddUpBeyondTheLimit", Patched({{"\"changes\":[[\"2027-07\",0.25],[\"2028-07\",-0.125]]", "\"changes\":[[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20],[\"2027-07\",-20],[\"2027-07\",20]]"}}),
     "scenarios[0].changes[48]",
     "金利の変化は変化幅の大きさ（符号を除いた値）を順に足し合わせて 978% を超えない値で書いてください。ここまでの変化の大きさの合計が上限を超えます。"},
    {"TaxNotObject", Patched({{"\"tax\":{\"move_in\":2019,\"years\":13,\"rate\":1.0,\"limit\":40000000,\"cap\":200000}", "\"tax\":true"}}),
     "tax",
     "住宅ローン控除（tax）はオブジェクト {…} で書いてください。true か false が書かれています。"},
    {"MoveInMissing", Patched({{"\"move_in\":2019,", ""}}),
     "tax.move_in",
     "入居の年（move_in）は 1900 から 2200 までの整数（西暦の年）か年月の文字列 \"YYYY-MM\" で書いてください。値がありません。"},
    {"MoveInBefore1900", Patched({{"\"move_in\":2019", "\"move_in\":1899"}}),
     "tax.move_in",
     "入居の年（move_in）は 1900 から 2200 までの整数（西暦の年）か年月の文字列 \"YYYY-MM\" で書いてください。1899 は範囲の外です。"},
    {"YearsAbove", Patched({{"\"years\":13", "\"years\":16"}}),
     "tax.years",
     "控除の年数（years）は 1 から 15 までの整数（年。新築は 13、中古は 10）で書いてください。16 は範囲の外です。"},
    {"TaxRateAbove", Patched({{"\"rate\":1.0,\"limit\"", "\"rate\":2.001,\"limit\""}}),
     "tax.rate",
     "控除率（rate）は 0 から 2 までの数（%、小数は 3 桁まで。2022 年からの入居は 0.7、それより前は 1.0）で書いてください。2.001 は範囲の外です。"},
    {"LimitMissing", Patched({{"\"limit\":40000000,", ""}}),
     "tax.limit",
     "控除の対象になる残高の上限（limit）は 0 から 999,999,999 までの整数（円）で書いてください。値がありません。"},
    {"CapNegative", Patched({{"\"cap\":200000", "\"cap\":-1"}}),
     "tax.cap",
     "1 年に控除できる税額（cap）は 0 から 999,999,999 までの整数（円）で書いてください。-1 は範囲の外です。"},
    {"BorrowerNotObject", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":[]"}}),
     "borrower",
     "借りる人（borrower）はオブジェクト {…} で書いてください。配列が書かれています。"},
    {"BorrowerUnknownKey", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":{\"birth\":\"1980-04\",\"income\":6000000,\"age\":46}"}}),
     "borrower.age",
     "\"age\" という項目はありません。借りる人（borrower）に書ける項目は birth, income です。"},
    {"BirthMissing", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":{\"income\":6000000}"}}),
     "borrower.birth",
     "生まれた年月（birth）は 1900-01 から借り換えの月 2027-01 までの年月の文字列 \"YYYY-MM\" で書いてください。値がありません。"},
    {"BirthAfterRefinancing", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":{\"birth\":\"2027-02\",\"income\":6000000}"}}),
     "borrower.birth",
     "生まれた年月（birth）は 1900-01 から借り換えの月 2027-01 までの年月の文字列 \"YYYY-MM\" で書いてください。2027-02 は範囲の外です。"},
    {"IncomeZero", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":{\"birth\":\"2027-01\",\"income\":0}"}}),
     "borrower.income",
     "年収（income）は 1 から 999,999,999,999 までの整数（円）で書いてください。0 は範囲の外です。"},
    {"IncomeMissing", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":{\"birth\":\"1980-04\"}"}}),
     "borrower.income",
     "年収（income）は 1 から 999,999,999,999 までの整数（円）で書いてください。値がありません。"},
    {"TaxBeforeBorrower", Patched({{"\"cap\":200000}", "\"cap\":-1},\"borrower\":{\"birth\":\"x\"}"}}),
     "tax.cap",
     "1 年に控除できる税額（cap）は 0 から 999,999,999 までの整数（円）で書いてください。-1 は範囲の外です。"},
    {"BorrowerBeforeOffers", Patched({{"\"cap\":200000}", "\"cap\":200000},\"borrower\":{\"birth\":\"x\"}"}, {"\"rate\":0.6", "\"rate\":21"}}),
     "borrower.birth",
     "生まれた年月（birth）は 1900-01 から借り換えの月 2027-01 までの年月の文字列 \"YYYY-MM\" で書いてください。\"x\" は年月 \"YYYY-MM\" として読めません。"},
    {"OffersMissing", Patched({{"\"offers\":[{\"name\":\"変動\",\"kind\":\"variable\",\"rate\":0.6,\"handling\":\"2.2%\",\"registration\":300000},", "\"offers_\":[{\"name\":\"変動\",\"kind\":\"variable\",\"rate\":0.6,\"handling\":\"2.2%\",\"registration\":300000},"}, {"\"offers_\"", "\"x_\""}}),
     "x_",
     "\"x_\" という項目はありません。比較の文書に書ける項目は refinance, current, costs, offers, scenarios, tax, borrower, prepayments です。"},
    {"OffersEmpty", "{\"refinance\":\"2027-01\",\"current\":{\"balance\":1000,\"months\":12,\"rate\":1},\"offers\":[]}",
     "offers",
     "借り換えの案（offers）は 1 から 8 個の案 {\"name\": …, \"rate\": …, …} の配列で書いてください。0 個書かれています。"},
    {"OffersNine", "{\"refinance\":\"2027-01\",\"current\":{\"balance\":1000,\"months\":12,\"rate\":1},\"offers\":[{\"rate\":1},{\"rate\":1},{\"rate\":1},{\"rate\":1},{\"rate\":1},{\"rate\":1},{\"rate\":1},{\"rate\":1},{\"rate\":1}]}",
     "offers",
     "借り換えの案（offers）は 1 から 8 個の案 {\"name\": …, \"rate\": …, …} の配列で書いてください。9 個書かれています。"},
    {"OfferNotObject", Patched({{"\"offers\":[", "\"offers\":[\"a\","}}),
     "offers[0]",
     "借り換えの案はオブジェクト {…} で書いてください。文字列が書かれています。"},
    {"OfferUnknownKey", Patched({{"\"registration\":300000}", "\"registration\":300000,\"fee\":1}"}}),
     "offers[0].fee",
     "\"fee\" という項目はありません。借り換えの案に書ける項目は name, kind, rate, months, fixed_years, after_rate, rule, add_on, discounts, handling, guarantee, registration, stamp, financed, age_limit, max_years, screening_rate, max_ratio です。"},
    {"OfferNameNumber", Patched({{"\"name\":\"変動\"", "\"name\":null"}}),
     "offers[0].name",
     "案の名前（name）は文字列で書いてください。null が書かれています。"},
    {"OfferNameLoneHighSurrogateThenEscape", Patched({{"\"name\":\"変動\"", "\"name\":\"\\uD83D\\u0041\""}}),
     "offers[0].name",
     "案の名前（name）は文字列で書いてください。対になっていないサロゲートが書かれています。\\uD800～\\uDFFF は上位（\\uD800～\\uDBFF）と下位（\\uDC00～\\uDFFF）を続けた組で 1 文字です。"},
    {"OfferNameLoneLowAfterPair", Patched({{"\"name\":\"変動\"", "\"name\":\"\\ud83d\\ude00\\ude00\""}}),
     "offers[0].name",
     "案の名前（name）は文字列で書いてください。対になっていないサロゲートが書かれています。\\uD800～\\uDFFF は上位（\\uD800～\\uDBFF）と下位（\\uDC00～\\uDFFF）を続けた組で 1 文字です。"},
    {"OfferKindUnknown", Patched({{"\"kind\":\"fixed_period\"", "\"kind\":\"fixed-period\""}}),
     "offers[1].kind",
     "金利の種類（kind）は \"fixed\"（全期間固定）、\"variable\"（変動金利）か \"fixed_period\"（固定期間選択）で書いてください。\"fixed-period\" は使えません。"},
    {"OfferRateMissing", Patched({{"\"rate\":0.6,", ""}}),
     "offers[0].rate",
     "金利（rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。値がありません。"},
    {"OfferMonthsAbove", Patched({{"\"months\":300", "\"months\":601"}}),
     "offers[1].months",
     "返済回数（months）は 1 から 600 までの整数（月数）で書いてください。601 は範囲の外です。"},
    {"FixedYearsMissing", Patched({{"\"fixed_years\":10,", ""}}),
     "offers[1].fixed_years",
     "固定期間（fixed_years）は 1 から 24 までの整数（年。返済回数 300 か月より短い期間）で書いてください。値がありません。"},
    {"FixedYearsWholeTerm", Patched({{"\"months\":300", "\"months\":120"}}),
     "offers[1].fixed_years",
     "固定期間（fixed_years）は 1 から 9 までの整数（年。返済回数 120 か月より短い期間）で書いてください。10 は範囲の外です。"},
    {"FixedYearsShortTerm", Patched({{"\"months\":300", "\"months\":12"}, {"\"bonus_balance\":4000000", "\"bonus_balance\":0"}}),
     "offers[1].fixed_years",
     "固定期間（fixed_years）は返済回数（12 か月）より短くなければなりません。固定期間選択の案では、返済回数（months）を 13 か月以上にしてください。"},
    {"AfterRateMissing", Patched({{"\"after_rate\":0.9,", ""}}),
     "offers[1].after_rate",
     "固定期間後の金利（after_rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。値がありません。"},
    {"OfferRuleUnknown", Patched({{"\"rule\":\"recompute\"", "\"rule\":\"never\""}}),
     "offers[1].rule",
     "返済額の見直し方（rule）は \"five_year\"（5 年ごとに見直し、上げ幅は 1.25 倍まで）か \"recompute\"（金利が変わるたびに計算し直す）で書いてください。\"never\" は使えません。"},
    {"AddOnAbove", Patched({{"\"add_on\":0.2", "\"add_on\":2.001"}}),
     "offers[1].add_on",
     "上乗せ金利（add_on）は 0 から 2 までの数（%、小数は 3 桁まで）で書いてください。2.001 は範囲の外です。"},
    {"HandlingWithoutPercent", Patched({{"\"handling\":\"2.2%\"", "\"handling\":\"2.2\""}}),
     "offers[0].handling",
     "事務手数料（handling）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。\"2.2\" は読めません。"},
    {"HandlingSpace", Patched({{"\"handling\":\"2.2%\"", "\"handling\":\"2.2 %\""}}),
     "offers[0].handling",
     "事務手数料（handling）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。\"2.2 %\" は読めません。"},
    {"HandlingAbove100", Patched({{"\"handling\":\"2.2%\"", "\"handling\":\"100.001%\""}}),
     "offers[0].handling",
     "事務手数料（handling）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。\"100.001%\" は範囲の外です。"},
    {"HandlingFourDecimals", Patched({{"\"handling\":\"2.2%\"", "\"handling\":\"2.2225%\""}}),
     "offers[0].handling",
     "事務手数料（handling）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。\"2.2225%\" は小数が 4 桁以上あります。"},
    {"HandlingNegative", Patched({{"\"handling\":\"2.2%\"", "\"handling\":-1"}}),
     "offers[0].handling",
     "事務手数料（handling）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。-1 は範囲の外です。"},
    {"HandlingFloat", Patched({{"\"handling\":\"2.2%\"", "\"handling\":55000.5"}}),
     "offers[0].handling",
     "事務手数料（handling）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。55000.5 は整数ではありません。"},
    {"GuaranteeBool", Patched({{"\"guarantee\":500000", "\"guarantee\":true"}}),
     "offers[1].guarantee",
     "保証料（guarantee）は 0 から 999,999,999 までの整数（円）か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では諸費用を含めた借入額に対する割合）で書いてください。true か false が書かれています。"},
    {"RegistrationAbove", Patched({{"\"registration\":300000", "\"registration\":1000000000"}}),
     "offers[0].registration",
     "登記などの費用（registration）は 0 から 999,999,999 までの整数（円）で書いてください。1000000000 は範囲の外です。"},
    {"StampText", Patched({{"\"stamp\":null", "\"stamp\":\"table\""}}),
     "offers[1].stamp",
     "印紙税（stamp）は 0 から 999,999,999 までの整数（円）か null（null か省略で、契約金額の印紙税額表から）で書いてください。文字列が書かれています。"},
    {"FinancedText", Patched({{"\"financed\":true", "\"financed\":\"yes\""}}),
     "offers[1].financed",
     "諸費用の借り入れ（financed）は true（諸費用をすべて新しい借入に含める）、false（すべて現金で払う）か、借入に含める費用の名前の一覧（例 [\"guarantee\", \"handling\"]。名前は \"handling\"（事務手数料）、\"guarantee\"（保証料）、\"registration\"（登記などの費用）、\"stamp\"（印紙税）、\"early\"（繰上返済手数料）で、それぞれ 1 回まで）で書いてください。文字列が書かれています。"},
    {"FinancedUnknownCost", Patched({{"\"financed\":true", "\"financed\":[\"guarantee\",\"fees\"]"}}),
     "offers[1].financed[1]",
     "諸費用の借り入れ（financed）は true（諸費用をすべて新しい借入に含める）、false（すべて現金で払う）か、借入に含める費用の名前の一覧（例 [\"guarantee\", \"handling\"]。名前は \"handling\"（事務手数料）、\"guarantee\"（保証料）、\"registration\"（登記などの費用）、\"stamp\"（印紙税）、\"early\"（繰上返済手数料）で、それぞれ 1 回まで）で書いてください。\"fees\" は使えません。"},
    {"FinancedRefund", Patched({{"\"financed\":true", "\"financed\":[\"refund\"]"}}),
     "offers[1].financed[0]",
     "諸費用の借り入れ（financed）は true（諸費用をすべて新しい借入に含める）、false（すべて現金で払う）か、借入に含める費用の名前の一覧（例 [\"guarantee\", \"handling\"]。名前は \"handling\"（事務手数料）、\"guarantee\"（保証料）、\"registration\"（登記などの費用）、\"stamp\"（印紙税）、\"early\"（繰上返済手数料）で、それぞれ 1 回まで）で書いてください。保証料の戻り（refund）は受け取るお金なので、借入には含められません。"},
    {"FinancedTwice", Patched({{"\"financed\":true", "\"financed\":[\"guarantee\",\"handling\",\"guarantee\"]"}}),
     "offers[1].financed[2]",
     "\"guarantee\" が 2 回書かれています。借入に含める費用は 1 回ずつ書いてください。"},
    {"FinancedNumberInList", Patched({{"\"financed\":true", "\"financed\":[\"stamp\",1]"}}),
     "offers[1].financed[1]",
     "諸費用の借り入れ（financed）は true（諸費用をすべて新しい借入に含める）、false（すべて現金で払う）か、借入に含める費用の名前の一覧（例 [\"guarantee\", \"handling\"]。名前は \"handling\"（事務手数料）、\"guarantee\"（保証料）、\"registration\"（登記などの費用）、\"stamp\"（印紙税）、\"early\"（繰上返済手数料）で、それぞれ 1 回まで）で書いてください。数が書かれています。"},
    // Borrowing the 100 % handling fee never settles; paying it in cash would.
    {"FinancedHundredPercent", Patched({{"\"financed\":true", "\"financed\":[\"handling\"]"}, {"\"guarantee\":500000", "\"guarantee\":500000,\"handling\":\"100%\""}}),
     "offers[1].financed",
     "借入に含める事務手数料と保証料の割合が合わせて 100% 以上なので、諸費用を含めた借入額がどこまでも増えて決まりません。諸費用は、借入額が 999,999,999 円以内に収まるときだけ借入に含められます（financed）。"},
    // The balance and the costs in yen, 999,000,000 + 1,000,000 + 33,000, pass the bound before
    // the stamp is added.
    {"FinancedAboveBound", Patched({{"\"balance\":25304369", "\"balance\":999000000"}, {"\"bonus_balance\":4000000", "\"bonus_balance\":0"}, {"\"guarantee\":500000", "\"guarantee\":1000000"}}),
     "offers[1].financed",
     "諸費用を含めた借入額 1,000,033,000 円が 999,999,999 円を超えます。諸費用は、借入額が 999,999,999 円以内に収まるときだけ借入に含められます（financed）。"},
    {"DiscountsNotArray", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":{\"months\":60,\"less\":0.25}}"}}),
     "offers[0].discounts",
     "当初の金利引き下げ（discounts）は 0 から 8 個の期間 {\"months\": 月数, \"less\": 引き下げ幅} の配列（最初の返済から順に続く期間）で書いてください。オブジェクトが書かれています。"},
    {"DiscountsNine", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1},{\"months\":1,\"less\":0.1}]}"}}),
     "offers[0].discounts",
     "当初の金利引き下げ（discounts）は 0 から 8 個の期間 {\"months\": 月数, \"less\": 引き下げ幅} の配列（最初の返済から順に続く期間）で書いてください。9 個書かれています。"},
    {"DiscountNotObject", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":60,\"less\":0.25},60]}"}}),
     "offers[0].discounts[1]",
     "引き下げの期間はオブジェクト {…} で書いてください。数が書かれています。"},
    {"DiscountUnknownKey", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":60,\"less\":0.25,\"rate\":1}]}"}}),
     "offers[0].discounts[0].rate",
     "\"rate\" という項目はありません。引き下げの期間に書ける項目は months, less です。"},
    {"DiscountMonthsMissing", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"less\":0.25}]}"}}),
     "offers[0].discounts[0].months",
     "引き下げの月数（months）は 1 から 600 までの整数（月数）で書いてください。値がありません。"},
    {"DiscountMonthsZero", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":0,\"less\":0.25}]}"}}),
     "offers[0].discounts[0].months",
     "引き下げの月数（months）は 1 から 600 までの整数（月数）で書いてください。0 は範囲の外です。"},
    {"DiscountMonthsAbove", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":601,\"less\":0.25}]}"}}),
     "offers[0].discounts[0].months",
     "引き下げの月数（months）は 1 から 600 までの整数（月数）で書いてください。601 は範囲の外です。"},
    {"DiscountLessMissing", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":60}]}"}}),
     "offers[0].discounts[0].less",
     "引き下げ幅（less）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。値がありません。"},
    {"DiscountLessAbove", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":60,\"less\":20.001}]}"}}),
     "offers[0].discounts[0].less",
     "引き下げ幅（less）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。20.001 は範囲の外です。"},
    {"DiscountLessNegative", Patched({{"\"registration\":300000}", "\"registration\":300000,\"discounts\":[{\"months\":60,\"less\":-0.1}]}"}}),
     "offers[0].discounts[0].less",
     "引き下げ幅（less）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。-0.1 は範囲の外です。"},
    {"DiscountsBeforeFees", Patched({{"\"handling\":\"2.2%\"", "\"handling\":\"x\",\"discounts\":[{\"months\":0,\"less\":0.25}]"}}),
     "offers[0].discounts[0].months",
     "引き下げの月数（months）は 1 から 600 までの整数（月数）で書いてください。0 は範囲の外です。"},
    {"AgeLimitBelow", Patched({{"\"registration\":300000}", "\"registration\":300000,\"age_limit\":17}"}}),
     "offers[0].age_limit",
     "完済時の年齢の上限（age_limit）は 18 から 100 までの整数（歳）で書いてください。17 は範囲の外です。"},
    {"AgeLimitAbove", Patched({{"\"registration\":300000}", "\"registration\":300000,\"age_limit\":101}"}}),
     "offers[0].age_limit",
     "完済時の年齢の上限（age_limit）は 18 から 100 までの整数（歳）で書いてください。101 は範囲の外です。"},
    {"MaxYearsZero", Patched({{"\"registration\":300000}", "\"registration\":300000,\"max_years\":0}"}}),
     "offers[0].max_years",
     "最長の返済期間（max_years）は 1 から 50 までの整数（年）で書いてください。0 は範囲の外です。"},
    {"MaxYearsAbove", Patched({{"\"registration\":300000}", "\"registration\":300000,\"max_years\":51}"}}),
     "offers[0].max_years",
     "最長の返済期間（max_years）は 1 から 50 までの整数（年）で書いてください。51 は範囲の外です。"},
    {"ScreeningRateAbove", Patched({{"\"registration\":300000}", "\"registration\":300000,\"screening_rate\":20.001}"}}),
     "offers[0].screening_rate",
     "審査金利（screening_rate）は 0 から 20 までの数（%、小数は 3 桁まで）で書いてください。20.001 は範囲の外です。"},
    {"MaxRatioZero", Patched({{"\"registration\":300000}", "\"registration\":300000,\"max_ratio\":0}"}}),
     "offers[0].max_ratio",
     "返済負担率の上限（max_ratio）は 0 より大きく 100 までの数（%、小数は 3 桁まで）で書いてください。0 は範囲の外です。"},
    {"MaxRatioAbove", Patched({{"\"registration\":300000}", "\"registration\":300000,\"max_ratio\":100.001}"}}),
     "offers[0].max_ratio",
     "返済負担率の上限（max_ratio）は 0 より大きく 100 までの数（%、小数は 3 桁まで）で書いてください。100.001 は範囲の外です。"},
    {"MaxRatioFourDecimals", Patched({{"\"registration\":300000}", "\"registration\":300000,\"max_ratio\":35.0001}"}}),
     "offers[0].max_ratio",
     "返済負担率の上限（max_ratio）は 0 より大きく 100 までの数（%、小数は 3 桁まで）で書いてください。35.0001 は小数が 4 桁以上あります。"},
    {"FeesBeforeAgeLimit", Patched({{"\"registration\":300000}", "\"registration\":-1,\"age_limit\":17}"}}),
     "offers[0].registration",
     "登記などの費用（registration）は 0 から 999,999,999 までの整数（円）で書いてください。-1 は範囲の外です。"},
    {"LenderInItsOrder", Patched({{"\"registration\":300000}", "\"registration\":300000,\"max_ratio\":0,\"screening_rate\":21,\"max_years\":0,\"age_limit\":17}"}}),
     "offers[0].age_limit",
     "完済時の年齢の上限（age_limit）は 18 から 100 までの整数（歳）で書いてください。17 は範囲の外です。"},
    {"OfferWithoutBonusMonth", Patched({{"\"registration\":300000}", "\"registration\":300000,\"months\":5}"}}),
     "offers[0].months",
     "新しい借入の期間にボーナス月がありません。ボーナス返済分があるので、返済回数（months）は最初のボーナス月 2027-06 まで届く 6 以上にしてください。"},
};

// The answer's shape and key order, on figures made up for the purpose.
TEST(ComparisonDocument, ResultJson) {
    ComparisonInput input;
    input.offers.resize(2);
    input.offers[0].name = "変動";
    ComparisonResult result;
    result.current = {{100, 10, 11, 0, 5}, {200, 20, 21, 1, 6}};
    OfferOutcome offer;
    offer.principal = 1000;
    offer.costs = {1, 2, 3, 4, 5, 6, 7, 8};
    offer.scenarios = {{{90, 9, 12, 0, 4}, 30, MakeMonthIndex(2031, 5)}, {{210, 22, 23, 2, 3}, -40, std::nullopt}};
    offer.worst = -40;
    result.offers = {offer, offer};
    result.offers[1].scenarios[1].advantage = -50;
    result.best = {0, 1};
    result.robust = 1;
    result.alternatives = {{AlternativeKind::Staying, 0, {95, 194}, 194},
                           {AlternativeKind::Offer, 0, {65, 234}, 234},
                           {AlternativeKind::Offer, 1, {66, 244}, 244}};
    result.advice = {{1, kStaying}, kStaying};
    std::string json;
    AppendComparisonResultJson(json, input, result);
    const std::string current =
        R"({"current":{"scenarios":[{"total":100,"final":10,"max_payment":11,"max_unpaid":0,"credit":5,"cost":95},)"
        R"({"total":200,"final":20,"max_payment":21,"max_unpaid":1,"credit":6,"cost":194}],"worst_cost":194},)";
    const std::string costs =
        R"("principal":1000,"costs":{"handling":1,"guarantee":2,"registration":3,"stamp":4,"early":5,"refund":6,"financed":7,"cash":8},)";
    auto first = [](int cost) {
        return R"({"total":90,"final":9,"max_payment":12,"max_unpaid":0,"credit":4,"advantage":30,"cost":)" +
               std::to_string(cost) + R"(,"break_even":"2031-05"},)";
    };
    auto second = [](int advantage, int cost) {
        return R"({"total":210,"final":22,"max_payment":23,"max_unpaid":2,"credit":3,"advantage":)" +
               std::to_string(advantage) + R"(,"cost":)" + std::to_string(cost) + R"(,"break_even":null})";
    };
    EXPECT_EQ(json, current + R"("offers":[{"name":"変動",)" + costs + R"("scenarios":[)" + first(65) +
                        second(-40, 234) + R"(],"worst":-40,"worst_cost":234,"warnings":[]},{"name":"",)" + costs +
                        R"("scenarios":[)" + first(66) + second(-50, 244) +
                        R"(],"worst":-40,"worst_cost":244,"warnings":[]}],"best":[0,1],"robust":1,)"
                        R"("advice":{"best":[0,null],"robust":null}})");
}

TEST(ComparisonDocument, FailureAsJson) {
    std::string json;
    AppendDocumentFailureJson(json, DocumentFailure{"offers[1].handling", "\"2.2\" は読めません。"});
    EXPECT_EQ(json, R"({"error":"\"2.2\" は読めません。","field":"offers[1].handling"})");
    json.clear();
    AppendDocumentFailureJson(json, DocumentFailure{"", "line 3: x"});
    EXPECT_EQ(json, R"({"error":"line 3: x"})");
}

INSTANTIATE_TEST_SUITE_P(Document, Rejections, testing::ValuesIn(kRejections),
                         [](const testing::TestParamInfo<Rejected>& info) { return info.param.name; });

struct MalformedCase {
    std::string name;
    std::string text;
    std::string message;
};

class Malformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, ErrorWithoutField) {
    const MalformedCase& c = GetParam();
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(c.text, input, failure), DocumentStatus::Malformed);
    EXPECT_EQ(failure.field, "");
    EXPECT_EQ(failure.message, c.message);
}

constexpr std::string_view kOneObject = "。1 行に 1 つの比較の JSON オブジェクトを書いてください。";

INSTANTIATE_TEST_SUITE_P(
    Document, Malformed,
    testing::Values(
        MalformedCase{"Empty", "", "JSON がありません（1 バイト目）" + std::string(kOneObject)},
        MalformedCase{"Truncated", R"({"refinance":"2027-01")",
                      "\",\" か \"}\" がありません（23 バイト目）" + std::string(kOneObject)},
        MalformedCase{"TrailingText", "{} x",
                      "オブジェクトの後に余分な文字があります（4 バイト目）" + std::string(kOneObject)},
        MalformedCase{"InvalidUtf8", "{\"refinance\":\"2027-01\xC0\xAF\"}",
                      "UTF-8 として正しくないバイトがあります（22 バイト目）" + std::string(kOneObject)},
        MalformedCase{"NotANumber", R"({"a":NaN})",
                      "値として読めない文字があります（6 バイト目）" + std::string(kOneObject)},
        MalformedCase{"Deep", std::string(17, '[') + std::string(17, ']'),
                      "入れ子が深すぎます（16 段まで）" + std::string(kOneObject)},
        MalformedCase{"DeepInsideObject", R"({"a":)" + std::string(100000, '[') ,
                      "入れ子が深すぎます（16 段まで）" + std::string(kOneObject)},
        MalformedCase{"HugeNumber", R"({"current":{"rate":1e400}})",
                      "桁の大きすぎる数があります（20 バイト目）" + std::string(kOneObject)},
        MalformedCase{"NulAfterTheObject", std::string("{}\0", 3),
                      "NUL 文字（0 のバイト）があります" + std::string(kOneObject)},
        MalformedCase{"TooManyValues", "{\"a\":[" + [] {
                          std::string zeros;
                          for (int i = 0; i < 20000; ++i) zeros += "0,";
                          return zeros;
                      }() + "0]}",
                      "値が多すぎます（20,000 個まで）" + std::string(kOneObject)},
        MalformedCase{"Array", "[]",
                      "配列が書かれています。1 行に 1 つの比較の JSON オブジェクト {…} を書いてください。"},
        MalformedCase{"Number", "12",
                      "数が書かれています。1 行に 1 つの比較の JSON オブジェクト {…} を書いてください。"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

void ExpectSame(const ComparisonInput& a, const ComparisonInput& b) {
    EXPECT_EQ(a.refinance, b.refinance);
    const CurrentLoan& x = a.current;
    const CurrentLoan& y = b.current;
    EXPECT_EQ(std::tie(x.balance, x.bonusBalance, x.months, x.rate, x.kind, x.rule, x.bonusMonth,
                       x.reset, x.payment, x.bonusPayment, x.fixedUntil, x.afterRate),
              std::tie(y.balance, y.bonusBalance, y.months, y.rate, y.kind, y.rule, y.bonusMonth,
                       y.reset, y.payment, y.bonusPayment, y.fixedUntil, y.afterRate));
    EXPECT_EQ(std::tie(a.costs.early, a.costs.refund), std::tie(b.costs.early, b.costs.refund));
    ASSERT_EQ(a.offers.size(), b.offers.size());
    for (std::size_t i = 0; i < a.offers.size(); ++i) {
        const Offer& o = a.offers[i];
        const Offer& p = b.offers[i];
        EXPECT_EQ(std::tie(o.name, o.kind, o.rate, o.months, o.fixedYears, o.afterRate, o.rule,
                           o.addOn, o.registration, o.stamp, o.financed),
                  std::tie(p.name, p.kind, p.rate, p.months, p.fixedYears, p.afterRate, p.rule,
                           p.addOn, p.registration, p.stamp, p.financed));
        for (auto [f, g] : {std::pair{o.handling, p.handling}, std::pair{o.guarantee, p.guarantee}}) {
            EXPECT_EQ(std::tie(f.percent, f.yen, f.milliPercent), std::tie(g.percent, g.yen, g.milliPercent));
        }
        ASSERT_EQ(o.discounts.size(), p.discounts.size());
        for (std::size_t k = 0; k < o.discounts.size(); ++k) {
            EXPECT_EQ(std::tie(o.discounts[k].months, o.discounts[k].less),
                      std::tie(p.discounts[k].months, p.discounts[k].less));
        }
        const Eligibility& e = o.eligibility;
        const Eligibility& l = p.eligibility;
        EXPECT_EQ(std::tie(e.ageLimit, e.maxYears, e.screeningRate, e.maxRatio),
                  std::tie(l.ageLimit, l.maxYears, l.screeningRate, l.maxRatio));
    }
    ASSERT_EQ(a.scenarios.size(), b.scenarios.size());
    for (std::size_t j = 0; j < a.scenarios.size(); ++j) {
        EXPECT_EQ(a.scenarios[j].name, b.scenarios[j].name);
        ASSERT_EQ(a.scenarios[j].changes.size(), b.scenarios[j].changes.size());
        for (std::size_t k = 0; k < a.scenarios[j].changes.size(); ++k) {
            EXPECT_EQ(a.scenarios[j].changes[k].from, b.scenarios[j].changes[k].from);
            EXPECT_EQ(a.scenarios[j].changes[k].delta, b.scenarios[j].changes[k].delta);
        }
    }
    ASSERT_EQ(a.tax.has_value(), b.tax.has_value());
    if (a.tax) {
        EXPECT_EQ(std::tie(a.tax->moveIn, a.tax->years, a.tax->rate, a.tax->limit, a.tax->cap),
                  std::tie(b.tax->moveIn, b.tax->years, b.tax->rate, b.tax->limit, b.tax->cap));
        EXPECT_EQ(std::tie(a.tax->moveInMonth, a.tax->laterYearsByPrice),
                  std::tie(b.tax->moveInMonth, b.tax->laterYearsByPrice));
        ASSERT_EQ(a.tax->house.has_value(), b.tax->house.has_value());
        if (a.tax->house) {
            const HouseFacts& f = a.tax->house->facts;
            const HouseFacts& g = b.tax->house->facts;
            EXPECT_EQ(std::tie(f.kind, f.household, f.moveIn, f.consumptionTax, f.permit2023, f.contract2021),
                      std::tie(g.kind, g.household, g.moveIn, g.consumptionTax, g.permit2023, g.contract2021));
            EXPECT_EQ(a.tax->house->buildingPrice, b.tax->house->buildingPrice);
        }
    }
    ASSERT_EQ(a.borrower.has_value(), b.borrower.has_value());
    if (a.borrower) {
        EXPECT_EQ(std::tie(a.borrower->birth, a.borrower->income), std::tie(b.borrower->birth, b.borrower->income));
    }
}

// A document that is a file of its own is told of in the file's words: where, as a line of the
// file; what to write, one object in the file (not the driver's one a line).
TEST(ComparisonDocument, MalformedFileSpeaksOfTheFile) {
    struct Case {
        std::string text;
        std::string message;
    };
    constexpr std::string_view kInFile = "。比較のファイルには JSON オブジェクト {…} を 1 つだけ書いてください。";
    const Case cases[] = {
        {"{\n  \"refinance\": \"2027-01\",\n  \"current\": {\n    \"rate\": 1.5,,\n  }\n}\n",
         "項目の名前（\"…\"）がありません（4 行目）" + std::string(kInFile)},
        {"{\n}\n{\n}\n", "オブジェクトの後に余分な文字があります（3 行目）" + std::string(kInFile)},
        {"", "JSON がありません（1 行目）" + std::string(kInFile)},
        {"[1,\n2]", "配列が書かれています" + std::string(kInFile)},
    };
    for (const Case& c : cases) {
        ComparisonInput input;
        DocumentFailure failure;
        EXPECT_EQ(ReadComparisonDocument(c.text, input, failure, DocumentSource::File), DocumentStatus::Malformed);
        EXPECT_EQ(failure.message, c.message) << c.text;
        EXPECT_EQ(failure.message.find("1 行に 1 つ"), std::string::npos);
    }
}

// An offer's borrowed costs as written in a document, and as the writer writes them again:
// true and false for all and none (what older documents hold and older readers know), the list
// of the costs otherwise, in the order of the offer's fees.
struct BorrowedForm {
    std::string name;
    std::string written;
    std::vector<CostItem> borrowed;
    std::string rewritten;
};

void PrintTo(const BorrowedForm& c, std::ostream* os) { *os << c.name; }

class BorrowedForms : public testing::TestWithParam<BorrowedForm> {};

TEST_P(BorrowedForms, ReadAndWrittenBack) {
    const BorrowedForm& c = GetParam();
    const ComparisonInput input = Read(Patched({{"\"financed\":true", "\"financed\":" + c.written}}));
    const BorrowedCosts read = input.offers[1].financed;
    for (CostItem item : {CostItem::Handling, CostItem::Guarantee, CostItem::Registration, CostItem::Stamp,
                          CostItem::Early}) {
        const bool listed = std::find(c.borrowed.begin(), c.borrowed.end(), item) != c.borrowed.end();
        EXPECT_EQ(read.Has(item), listed) << static_cast<int>(item);
    }
    const std::string text = WriteComparisonDocument(input);
    EXPECT_NE(text.find("\"financed\": " + c.rewritten + ",\n"), std::string::npos) << text;
    EXPECT_EQ(Read(text).offers[1].financed, read);
    EXPECT_FALSE(Read(text).offers[0].financed.Any());  // left out: nothing borrowed
}

INSTANTIATE_TEST_SUITE_P(
    Document, BorrowedForms,
    testing::Values(
        BorrowedForm{"True", "true",
                     {CostItem::Handling, CostItem::Guarantee, CostItem::Registration, CostItem::Stamp, CostItem::Early},
                     "true"},
        BorrowedForm{"False", "false", {}, "false"},
        BorrowedForm{"GuaranteeAlone", R"(["guarantee"])", {CostItem::Guarantee}, R"(["guarantee"])"},
        BorrowedForm{"InAnyOrder", R"(["early","guarantee","handling"])",
                     {CostItem::Handling, CostItem::Guarantee, CostItem::Early},
                     R"(["handling", "guarantee", "early"])"},
        BorrowedForm{"EmptyListIsNone", "[]", {}, "false"},
        BorrowedForm{"EveryCostListedIsAll", R"(["stamp","early","registration","guarantee","handling"])",
                     {CostItem::Handling, CostItem::Guarantee, CostItem::Registration, CostItem::Stamp, CostItem::Early},
                     "true"}),
    [](const testing::TestParamInfo<BorrowedForm>& info) { return info.param.name; });

TEST(ComparisonDocument, WrittenDocumentReadsBackTheSame) {
    ExpectSame(Read(WriteComparisonDocument(Read(kBase))), Read(kBase));
    std::mt19937_64 random(21);
    for (int n = 0; n < 2000; ++n) {
        ComparisonInput input = RandomInput(random);
        // Borrowed costs (all of them, or some) only where the principal stays within the bound.
        for (Offer& offer : input.offers) {
            const bool within = offer.registration < 100'000'000 && !offer.handling.percent &&
                                !offer.guarantee.percent && input.current.balance < 500'000'000 &&
                                offer.handling.yen < 100'000'000 && offer.guarantee.yen < 100'000'000 &&
                                input.costs.early < 100'000'000 && offer.stamp.value_or(0) < 100'000'000;
            const std::uint64_t which = random() % 40;
            offer.financed = within && which >= 32 ? BorrowedCosts::All() : BorrowedCosts::None();
            for (int i = 0; within && which < 32 && i < kCostItems; ++i) {
                offer.financed.Set(static_cast<CostItem>(i), ((which >> i) & 1U) != 0);
            }
        }
        // A bonus part needs a bonus month within each term: the current term is at least 12.
        const std::string text = WriteComparisonDocument(input);
        ComparisonInput back;
        DocumentFailure failure;
        ASSERT_EQ(ReadComparisonDocument(text, back, failure), DocumentStatus::Read)
            << failure.field << ": " << failure.message << "\n" << text;
        ExpectSame(input, back);
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << text;
            return;
        }
    }
}

// An offer whose term was left out is written without it, so that it follows the current loan
// again when read back.
TEST(ComparisonDocument, WrittenDocumentIsPretty) {
    const std::string text = WriteComparisonDocument(Read(
        R"({"refinance":"2027-01","current":{"balance":1000,"months":12,"rate":1.5},)"
        R"("offers":[{"rate":0.625}],"scenarios":[{"changes":[["2027-07",0.25]]}]})"));
    EXPECT_EQ(text, R"({
  "refinance": "2027-01",
  "current": {
    "balance": 1000,
    "bonus_balance": 0,
    "months": 12,
    "rate": 1.5,
    "kind": "fixed"
  },
  "costs": {
    "early": 0,
    "refund": 0
  },
  "offers": [{
      "name": "",
      "kind": "fixed",
      "rate": 0.625,
      "add_on": 0,
      "handling": 0,
      "guarantee": 0,
      "registration": 0,
      "stamp": null,
      "financed": false,
      "discounts": [],
      "age_limit": 80,
      "max_years": 35,
      "screening_rate": 3,
      "max_ratio": 35
    }],
  "scenarios": [{
      "name": "",
      "changes": [["2027-07", 0.25]]
    }]
}
)");
}

}  // namespace
}  // namespace tavrelo
