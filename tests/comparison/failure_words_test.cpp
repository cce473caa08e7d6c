// A document's failed check in the homeowner's words: the box or cell named as the window
// labels it, rows counted from 1, what to type said once, no key of the document; the driver's
// own message (with its field path and keys) left as it was.
// SPDX-License-Identifier: MIT

#include "failure_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
                    "借り換え先 2 行目の期間後の金利を入力してください（0 から 20 までの数（％、小数点以下3桁まで））。"
                    "見積もりにないときは、その銀行のいまの変動金利を入力してください。"},
        FailureCase{"a yen fee given a fraction", R"("handling":33000)", R"("handling":2.2)", "offers[0].handling",
                    "借り換え先 1 行目の事務手数料は円の金額を整数で入力してください。"
                    "％で払う手数料なら、その右の「単位」の列で「％」を選んでください。"},
        FailureCase{"too many payments", R"("months":279)", R"("months":601)", "current.months",
                    "残りの返済回数は 1 から 600 までの整数（借り換え月を含む残りの月数）で入力してください。「601」は範囲の外です。"},
        FailureCase{"a rate with four decimals", R"("rate":1.5)", R"("rate":1.5001)", "current.rate",
                    "いまの金利は小数点以下3桁までで入力してください（0 から 20 までの数（％、小数点以下3桁まで））。"},
        FailureCase{"a month that is not one", R"("2027-07")", R"("2027-13")", "scenarios[0].changes[0]",
                    "シナリオ 1 の金利の動きの 1 行目は年月を「2027-01」のように入力してください。「2027-13」は年月として読めません。"}));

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

}  // namespace
}  // namespace tavrelo
