// The advice's sentences, one small document for each of their cases, and the names they use.
// SPDX-License-Identifier: MIT
#include "advice_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "comparison.h"
#include "comparison_document.h"
#include "worked_comparison.h"

namespace tavrelo {
namespace {

struct SentenceCase {
    std::string name;
    std::string document;
    std::string sentence;
};

void PrintTo(const SentenceCase& c, std::ostream* os) { *os << c.name; }

class AdviceSentences : public testing::TestWithParam<SentenceCase> {};

TEST_P(AdviceSentences, SayTheAdviceWithItsNamesAndFigures) {
    const SentenceCase& c = GetParam();
    ComparisonInput input;
    DocumentFailure failure;
    ASSERT_EQ(ReadComparisonDocument(c.document, input, failure), DocumentStatus::Read) << failure.message;
    EXPECT_EQ(AdviceSentence(input, Compare(input)), c.sentence);
}

// A 0 % fixed loan of 12,000,000 yen with 120 payments left: at 0 % every loan repays exactly
// its balance, so an offer at 0 % loses its costs and gains the current lender's refund.
constexpr const char* kZeroRate =
    R"({"refinance":"2027-01","current":{"balance":12000000,"months":120,"rate":0},)";
constexpr const char* kTwoScenarios =
    R"("scenarios":[{"name":"据え置き","changes":[]},{"name":"2028年から+1%","changes":[["2028-01",1]]}]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviceSentences,
    testing::Values(
        // 1. Two 0 % offers costing 110,000 and 50,000 yen (no stamp): each loses its costs in
        // every scenario.
        SentenceCase{"NoOfferGains",
                     std::string(kZeroRate) +
                         R"("offers":[{"name":"A","rate":0,"handling":110000,"stamp":0},)"
                         R"({"name":"B","rate":0,"registration":50000,"stamp":0}],)" +
                         kTwoScenarios,
                     "どの借り換え先も、どのシナリオでも損になります。いまのローンを続けるほうが有利です（損が最も小さいのは『B』で、最も悪い場合で 50,000円の損）。"},
        // 2. The README's example: staying costs 28,863,587 yen in every scenario; 変動 gains
        // 1,948,448 if rates stay and loses 2,792,240 if they rise every July.
        SentenceCase{"StayingIsSafestThoughAnOfferGainsIfRatesStay",
                     kWorkedComparison,
                     "いまのローンのままが最も安全です（控除後の総負担は金利がどう動いても 28,863,587円）。金利が変わらなければ、『変動』に借り換えると 1,948,448円の得ですが、「毎年7月に+0.25%（8回）」の場合は 2,792,240円の損です。"},
        // 2, where nothing gains if rates stay: from a 1 % fixed loan, a variable offer at 1 %
        // with 100,000 yen of costs loses them if rates stay (less 1 yen, where its own level
        // payment rounds otherwise than the statement's) and gains if they fall. Staying pays
        // 119 × 105,124 + 105,178 = 12,614,934.
        SentenceCase{"StayingIsSafestAndAnOfferGainsOnlyIfRatesFall",
                     R"({"refinance":"2027-01","current":{"balance":12000000,"months":120,"rate":1},)"
                     R"("offers":[{"name":"変動","kind":"variable","rate":1,"handling":100000,"stamp":0}],)"
                     R"("scenarios":[{"name":"据え置き","changes":[]},{"name":"2028年から-0.5%","changes":[["2028-01",-0.5]]}]})",
                     "いまのローンのままが最も安全です（控除後の総負担は金利がどう動いても 12,614,934円）。「2028年から-0.5%」の場合、『変動』に借り換えると 154,494円の得ですが、金利が変わらなければ 99,999円の損です。"},
        // 3. With a refund of 200,000 yen from the current lender: A at 0 % fixed, 50,000 of
        // costs, gains 150,000 whatever rates do; B at 0 % variable without costs gains
        // 200,000 if rates stay but pays interest once they rise.
        SentenceCase{"AnOfferGainsInEveryScenario",
                     std::string(kZeroRate) +
                         R"("costs":{"refund":200000},"offers":[{"name":"A","rate":0,"handling":50000,"stamp":0},)"
                         R"({"name":"B","kind":"variable","rate":0,"stamp":0}],)" +
                         kTwoScenarios,
                     "『A』なら、どのシナリオでも 150,000円の得です。金利が変わらなければ、得が最も大きいのは『B』です（200,000円）。"},
        // 3 with one scenario: the same offers if rates stay, B the robust one.
        SentenceCase{"OneScenario",
                     std::string(kZeroRate) +
                         R"("costs":{"refund":200000},"offers":[{"name":"A","rate":0,"handling":50000,"stamp":0},)"
                         R"({"name":"B","kind":"variable","rate":0,"stamp":0}]})",
                     "金利が変わらなければ、『B』に借り換えると 200,000円の得です。"},
        // 4. From a variable loan at 0.9 %: the fixed offer costs 40,360,844 yen whatever rates
        // do, staying 48,705,206 if they rise 0.5 % each July; if they stay the fixed offer
        // costs 40,360,844 against staying's 34,243,028, a loss of 6,117,816.
        SentenceCase{"AFixedOfferKeepsTheCostLowestIfRatesRise",
                     R"({"refinance":"2027-01","current":{"balance":30000000,"months":360,"rate":0.9,"kind":"variable","rule":"five_year","reset":"2029-01"},)"
                     R"("offers":[{"name":"変動0.6","kind":"variable","rate":0.6,"handling":"2.2%","registration":300000},)"
                     R"({"name":"全期間固定","kind":"fixed","rate":1.9,"handling":"2.2%","registration":300000}],)"
                     R"("scenarios":[{"name":"据え置き","changes":[]},{"name":"毎年7月に+0.5%","changes":[["2027-07",0.5],["2028-07",0.5],["2029-07",0.5],["2030-07",0.5],["2031-07",0.5],["2032-07",0.5]]}]})",
                     "金利が上がったときの控除後の総負担を最も低く抑えられるのは『全期間固定』です（どのシナリオでも 40,360,844円。いまのローンのままでは最も高くつく「毎年7月に+0.5%」の場合に 48,705,206円）。ただし、金利が変わらなければ 6,117,816円の損です。"}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return info.param.name; });

TEST(AdviceNames, StayingOffersAndScenarios) {
    ComparisonInput input;
    input.offers.resize(2);
    input.offers[0].name = "変動";
    input.scenarios = {RateScenario{"", {}}, RateScenario{"上昇", {}}};
    ComparisonResult result;
    result.alternatives = {{AlternativeKind::Staying, 0, {}, 0}, {AlternativeKind::Offer, 0, {}, 0},
                           {AlternativeKind::Offer, 1, {}, 0}};
    EXPECT_EQ(AlternativeName(input, result, kStaying), "いまのローンのまま");
    EXPECT_EQ(AlternativeName(input, result, 1), "『変動』");
    EXPECT_EQ(AlternativeName(input, result, 2), "『借り換え先2』");
    EXPECT_EQ(ScenarioName(input, 0), "シナリオ1");
    EXPECT_EQ(ScenarioName(input, 1), "上昇");
    EXPECT_EQ(YenText(-2'792'240), "-2,792,240円");
}

}  // namespace
}  // namespace tavrelo
