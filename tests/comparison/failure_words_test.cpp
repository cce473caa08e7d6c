// A document's failed check in the homeowner's words: the box or cell named as the window
// labels it, rows counted from 1, what to type said once, no key of the document; the driver's
// own message (with its field path and keys) left as it was.
// SPDX-License-Identifier: MIT

#include "failure_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "comparison_document.h"

namespace tavrelo {
namespace {

// A variable current loan, a yen fee and a fixed-period offer, one scenario.
constexpr std::string_view kBase =
    R"({"refinance":"2027-01",)"
    R"("current":{"balance":25304369,"months":279,"rate":1.5,"kind":"variable","rule":"five_year",)"
    R"("reset":"2029-04","payment":90000},)"
    R"("offers":[{"name":"変動","kind":"variable","rate":0.6,"handling":33000},)"
    R"({"name":"10年固定","kind":"fixed_period","rate":1.2,"fixed_years":10,"after_rate":0.9}],)"
    R"("scenarios":[{"name":"上昇","changes":[["2027-07",0.25]]}]})";

struct FailureCase {
    const char* what;
    const char* from;  // the first occurrence in kBase replaced by `to`
    const char* to;
    const char* field;
    const char* words;  // what the homeowner reads
};

class FailureWordsTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureWordsTest, NamesTheBoxAndSaysWhatToType) {
    const FailureCase& c = GetParam();
    std::string json(kBase);
    const std::size_t at = json.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    json.replace(at, std::string_view(c.from).size(), c.to);
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(json, input, failure), DocumentStatus::Rejected) << c.what;
    EXPECT_EQ(failure.field, c.field) << c.what;
    EXPECT_EQ(FailureInWords(failure), c.words) << c.what << "\n" << FailureInWords(failure);
}

// The ranges are the document's own (rates 0–20 %, 1–600 payments); rows are the tables' rows.
INSTANTIATE_TEST_SUITE_P(
    Documents, FailureWordsTest,
    testing::Values(
        FailureCase{"a missing rate after the fixed period", R"(,"after_rate":0.9)", "", "offers[1].after_rate",
                    "借り換え先 2 行目の期間後の金利を入力してください（0％から 20％まで）。"
                    "見積もりにないときは、その銀行のいまの変動金利を入力してください。"},
        FailureCase{"a yen fee given a fraction", R"("handling":33000)", R"("handling":2.2)", "offers[0].handling",
                    "借り換え先 1 行目の事務手数料は円の金額を整数で入力してください。"
                    "％で払う手数料なら、その右の「単位」の列で「％」を選んでください。"},
        FailureCase{"too many payments", R"("months":279)", R"("months":601)", "current.months",
                    "残りの返済回数は 1 から 600 までの整数（借り換え月を含む残りの月数）で入力してください。「601」は範囲の外です。"},
        FailureCase{"a rate with four decimals", R"("rate":1.5)", R"("rate":1.5001)", "current.rate",
                    "いまの金利は小数点以下3桁までで入力してください（0％から 20％まで）。"},
        FailureCase{"a month that is not one", R"("2027-07")", R"("2027-13")", "scenarios[0].changes[0]",
                    "シナリオ 1 の金利の動きの 1 行目の月は年月を「2027-01」のように入力してください。「2027-13」は年月として読めません。"},
        // The file's own forms ("p%", ["YYYY-MM", 変化幅], its words) said as the boxes take them.
        FailureCase{"a fee as a text without its %", R"("handling":33000)", R"("handling":"2.2")", "offers[0].handling",
                    "借り換え先 1 行目の事務手数料は、円なら「55,000」のように 0円から 999,999,999円までの金額を、"
                    "％なら単位に「％」を選んで「2.2」のように 0％から 100％まで（小数点以下3桁まで）入力してください。"
                    "「2.2」は読めません。"},
        FailureCase{"a change too large", R"(["2027-07",0.25])", R"(["2027-07",25])", "scenarios[0].changes[0]",
                    "シナリオ 1 の金利の動きの 1 行目の変化は -20％から +20％までで入力してください。「25」は範囲の外です。"},
        FailureCase{"a change without its month", R"(["2027-07",0.25])", R"([0.25])", "scenarios[0].changes[0]",
                    "シナリオ 1 の金利の動きの 1 行目は、行ごとに月を「2027-04」、変化を「+0.25」のように入力してください。"},
        FailureCase{"a kind the list does not hold", R"("kind":"variable")", R"("kind":"floating")", "current.kind",
                    "いまのローンの金利の種類は一覧から選んでください。"},
        FailureCase{"a key of the file no box holds", R"("payment":90000)", R"("payment":90000,"paid":1)", "current.paid",
                    "いまのローンに、このアプリでは使えない項目が書かれています。このアプリで保存したファイルを開いてください。"},
        FailureCase{"nine scenarios", R"("scenarios":[{"name":"上昇","changes":[["2027-07",0.25]]}])",
                    R"("scenarios":[{},{},{},{},{},{},{},{},{}])", "scenarios", "金利のシナリオは 1 件から 8 件までで入力してください。"}));

TEST(FailureWordsTest, LeavesTheDriversMessageAsTheChecksWroteIt) {
    std::string json(kBase);
    json.erase(json.find(R"(,"after_rate":0.9)"), std::string_view(R"(,"after_rate":0.9)").size());
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(json, input, failure), DocumentStatus::Rejected);
    EXPECT_NE(failure.message.find("after_rate"), std::string::npos) << failure.message;
}

struct FieldCase {
    const char* path;
    const char* name;
};

class FieldInWordsTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldInWordsTest, NamesTheBoxAsLabelled) { EXPECT_EQ(FieldInWords(GetParam().path), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Paths, FieldInWordsTest,
    testing::Values(FieldCase{"current.balance", "残高"}, FieldCase{"offers[0].handling", "借り換え先 1 行目の事務手数料"},
                    FieldCase{"offers[11].discounts[2].less", "借り換え先 12 行目の当初の引き下げ"},
                    FieldCase{"scenarios[1].changes[2].delta", "シナリオ 2 の金利の動きの 3 行目の変化"},
                    FieldCase{"prepayments[0].amount", "繰上返済 1 行目の金額"},
                    FieldCase{"offers[x].rate", ""},  // no row of the table
                    FieldCase{"", ""}));

struct TypedCase {
    const char* path;
    const char* typed;
    TextKind kind;
    const char* words;
};

class TypedFailureTest : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedFailureTest, NamesTheFormsTheBoxAccepts) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(TypedFailureInWords(c.path, c.typed, c.kind), c.words) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedFailureTest,
    testing::Values(
        // Half-typed on the way to 2,880万: the forms accepted, not a figure from the digits so far.
        TypedCase{"current.balance", "2880万", TextKind::Yen,
                  "残高は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。"
                  "「万」は付けずに、すべての桁を入力してください。"},
        TypedCase{"offers[2].guarantee", "2.2", TextKind::Yen,
                  "借り換え先 3 行目の保証料は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。"
                  "％で払う手数料なら、その右の「単位」の列で「％」を選んでください。"},
        TypedCase{"offers[0].registration", "2.2", TextKind::Yen,  // no unit column: no hint
                  "借り換え先 1 行目の登記費用は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。"},
        TypedCase{"prepayments[0].amount", " ", TextKind::Yen, "繰上返済 1 行目の金額を入力してください。"},
        TypedCase{"current.months", "二十", TextKind::Count,
                  "残りの返済回数は「326」のような回数か、「27年2か月」「27年」「2か月」のように入力してください。"},
        TypedCase{"offers[0].months", "二十", TextKind::Count, "借り換え先 1 行目の返済回数は整数で入力してください（例：279）。"},
        TypedCase{"refinance", "2027-13", TextKind::Month, "借り換えの月は「2027-01」「2027年1月」のように入力してください。"}));


// Every document the driver's error cases refuse: the window's words name no key of the file,
// no JSON type and no quoted JSON form.
TEST(FailureWordsTest, DriverErrorCasesReadInTheBoxesWords) {
    std::ifstream lines(TAVRELO_SIM_TEST_DIR "/compare_errors.jsonl");
    ASSERT_TRUE(lines) << TAVRELO_SIM_TEST_DIR;
    int rejected = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        ComparisonInput input;
        DocumentFailure failure;
        if (ReadComparisonDocument(line, input, failure) != DocumentStatus::Rejected) continue;
        ++rejected;
        const std::string words = FailureInWords(failure);
        EXPECT_FALSE(HasDocumentTerms(words)) << failure.field << "\n" << words;
    }
    EXPECT_GT(rejected, 0);  // the file was read, not skipped
}


// A document with every part the window has: a bonus, costs, the tax credit by its figures, the
// borrower, two offers with fees, discounts and lender's limits, two scenarios, an early
// repayment.
constexpr std::string_view kFull =
    R"({"refinance":"2027-01",)"
    R"("current":{"balance":25304369,"months":279,"rate":1.5,"kind":"variable","rule":"five_year",)"
    R"("reset":"2029-04","bonus_balance":3000000,"bonus_month":6,"first_payment":"2019-04"},)"
    R"("costs":{"early":33000,"refund":10000},)"
    R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000},)"
    R"("borrower":{"birth":"1985-04","income":6000000},)"
    R"("offers":[{"name":"変動","kind":"variable","rate":0.6,"rule":"five_year","handling":"2.2%",)"
    R"("discounts":[{"months":60,"less":0.25}],"age_limit":80,"max_ratio":35,"financed":["handling"]},)"
    R"({"name":"10年固定","kind":"fixed_period","rate":1.2,"fixed_years":10,"after_rate":0.9,"guarantee":0}],)"
    R"("scenarios":[{"name":"据え置き","changes":[]},{"name":"上昇","changes":[["2027-07",0.25]]}],)"
    R"("prepayments":[{"name":"毎年","amount":500000,"kind":"shorten","every":12,"times":3}]})";

struct Mutation {
    const char* from;  // the first occurrence in kFull replaced by `to`
    const char* to;
};

class EveryCheckTest : public testing::TestWithParam<Mutation> {};

// Whatever check refuses the file, the window's and the page's words say what to type in the
// box or cell as they offer it: never a key, a JSON type, "p%", "YYYY-MM" or true/false.
TEST_P(EveryCheckTest, SaysWhatToTypeInTheBoxesWords) {
    std::string json(kFull);
    const std::size_t at = json.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    json.replace(at, std::string_view(GetParam().from).size(), GetParam().to);
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(json, input, failure), DocumentStatus::Rejected) << json;
    const std::string words = FailureInWords(failure);
    EXPECT_FALSE(HasDocumentTerms(words)) << failure.field << "\n" << words;
    EXPECT_EQ(words.find("書いて"), std::string::npos) << words;  // a box is typed in, not written
}

INSTANTIATE_TEST_SUITE_P(
    Documents, EveryCheckTest,
    testing::Values(
        // the document as a whole and its parts
        Mutation{R"({"refinance":"2027-01",)", R"({"refinance":"2027-01","extra":1,)"},
        Mutation{R"("refinance":"2027-01")", R"("refinance":"2027")"}, Mutation{R"("refinance":"2027-01",)", ""},
        Mutation{R"("refinance":"2027-01")", R"("refinance":202701)"},
        Mutation{R"("costs":{"early":33000,"refund":10000})", R"("costs":[])"},
        Mutation{R"("costs":{"early":33000,)", R"("costs":{"early":true,)"},
        Mutation{R"("tax":{"move_in":2019,)", R"("tax":{"move_in":2019,"move_in":2019,)"},
        // the current loan
        Mutation{R"("balance":25304369,)", ""}, Mutation{R"("balance":25304369)", R"("balance":"25304369")"},
        Mutation{R"("balance":25304369)", R"("balance":0)"}, Mutation{R"("months":279)", R"("months":null)"},
        Mutation{R"("rate":1.5)", R"("rate":-1)"}, Mutation{R"("kind":"variable")", R"("kind":"floating")"},
        Mutation{R"("kind":"variable")", R"("kind":1)"}, Mutation{R"("rule":"five_year")", R"("rule":"yearly")"},
        Mutation{R"("reset":"2029-04")", R"("reset":"2040-04")"}, Mutation{R"("reset":"2029-04",)", ""},
        Mutation{R"("bonus_month":6)", R"("bonus_month":13)"}, Mutation{R"("bonus_month":6,)", ""},
        Mutation{R"("first_payment":"2019-04")", R"("first_payment":"2030-04")"},
        Mutation{R"("months":279,"rate":1.5,"kind":"variable")",
                 R"("months":279,"rate":1.5,"kind":"fixed_period","fixed_until":"2030-03")"},
        Mutation{R"("refund":10000)", R"("refund":-5)"},
        // the tax credit and the borrower
        Mutation{R"("move_in":2019)", R"("move_in":3000)"}, Mutation{R"("move_in":2019)", R"("move_in":"2019")"},
        Mutation{R"("years":13)", R"("years":13.5)"}, Mutation{R"("rate":1.0,"limit")", R"("rate":2.5,"limit")"},
        Mutation{R"(,"limit":40000000)", ""},
        Mutation{R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000})",
                 R"("tax":{"house":"new_zeh","move_in":"2024-04","permit_2023":"yes"})"},
        Mutation{R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000})",
                 R"("tax":{"house":"new_zeh","move_in":"2024-04","consumption_tax":7})"},
        Mutation{R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000})",
                 R"("tax":{"house":"new_zeh","move_in":"2024-04","household":"single"})"},
        Mutation{R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000})",
                 R"("tax":{"house":"new_other","move_in":"2024-04","years":13})"},
        Mutation{R"("birth":"1985-04")", R"("birth":"1985-4")"}, Mutation{R"(,"income":6000000)", ""},
        // the offers
        Mutation{R"("offers":[)", R"("offers":{},"o":[)"}, Mutation{R"("rate":0.6)", R"("rate":"0.6%")"},
        Mutation{R"("handling":"2.2%")", R"("handling":"2.2")"}, Mutation{R"("handling":"2.2%")", R"("handling":"150%")"},
        Mutation{R"("handling":"2.2%")", R"("handling":"2.2225%")"}, Mutation{R"("handling":"2.2%")", R"("handling":true)"},
        Mutation{R"("guarantee":0)", R"("guarantee":-1)"}, Mutation{R"("fixed_years":10)", R"("fixed_years":40)"},
        Mutation{R"(,"after_rate":0.9)", ""}, Mutation{R"("kind":"fixed_period")", R"("kind":"fixed-period")"},
        Mutation{R"("discounts":[{"months":60,"less":0.25}])", R"("discounts":{"months":60})"},
        Mutation{R"("less":0.25)", R"("less":25)"}, Mutation{R"("months":60,)", ""},
        Mutation{R"("age_limit":80)", R"("age_limit":120)"}, Mutation{R"("max_ratio":35)", R"("max_ratio":0)"},
        Mutation{R"("financed":["handling"])", R"("financed":"handling")"},
        Mutation{R"("financed":["handling"])", R"("financed":["refund"])"},
        Mutation{R"("financed":["handling"])", R"("financed":["fees"])"},
        Mutation{R"("financed":["handling"])", R"("financed":["handling","handling"])"},
        // the scenarios
        Mutation{R"("scenarios":[)", R"("scenarios":{},"s":[)"},
        Mutation{R"([{"name":"据え置き","changes":[]},{"name":"上昇","changes":[["2027-07",0.25]]}])", "[]"}, Mutation{R"(["2027-07",0.25])", R"(["2027-07",25])"},
        Mutation{R"(["2027-07",0.25])", R"(["2027-07"])"}, Mutation{R"(["2027-07",0.25])", R"(["2027-07","+0.25"])"},
        Mutation{R"(["2027-07",0.25])", R"(["2027-07",0.2525])"}, Mutation{R"(["2027-07",0.25])", R"({"month":1})"},
        Mutation{R"("changes":[["2027-07",0.25]])", R"("changes":"up")"},
        // the early repayments
        Mutation{R"("amount":500000)", R"("amount":"cash")"}, Mutation{R"("amount":500000)", R"("amount":"all")"},
        Mutation{R"("amount":500000)", R"("amount":50)"}, Mutation{R"("kind":"shorten")", R"("kind":"short")"},
        Mutation{R"("every":12,)", ""}, Mutation{R"("times":3)", R"("times":3,"like":1)"},
        Mutation{R"("amount":500000)", R"("amount":"cash","like":5)"},
        Mutation{R"([{"name":"毎年","amount":500000,"kind":"shorten","every":12,"times":3}])", "{}"}));

// A name the homeowner gave in ASCII is their own word, not the file's: the check's sentence
// is kept whole, not replaced by what the box accepts (the amount typed was a good one).
TEST(FailureWordsTest, KeepsTheHomeownersOwnNames) {
    std::string json(kFull);
    json.replace(json.find("据え置き"), std::string_view("据え置き").size(), "flat");
    json.replace(json.find(R"("amount":500000)"), std::string_view(R"("amount":500000)").size(), R"("amount":30000000)");
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(json, input, failure), DocumentStatus::Rejected);
    const std::string words = FailureInWords(failure);
    EXPECT_EQ(words.rfind("繰上返済 1 行目の金額：シナリオ「flat」では、", 0), 0u) << words;
    EXPECT_NE(words.find("を超えます"), std::string::npos) << words;
}

}  // namespace
}  // namespace tavrelo
