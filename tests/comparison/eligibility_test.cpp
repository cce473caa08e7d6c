// Whether an offer can be had: the warnings of age at the last payment, term and repayment
// ratio, each at its edge, and how the result writes them.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advice_text.h"
#include "comparison.h"
#include "comparison_document.h"

namespace tavrelo {
namespace {

// A fixed offer of 30,000,000 円 at no cost, refinanced in January 2027.
ComparisonInput Base(int months) {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current.balance = 30'000'000;
    input.current.months = months;
    input.current.rate = 1500;
    Offer offer;
    offer.rate = 1000;
    offer.months = months;
    offer.stamp = 0;
    input.offers = {offer};
    return input;
}

std::vector<WarningKind> KindsOf(const ComparisonInput& input) {
    const ComparisonResult result = Compare(input);
    std::vector<WarningKind> kinds;
    for (const OfferWarning& warning : result.offers.at(0).warnings) kinds.push_back(warning.kind);
    return kinds;
}

struct AgeCase {
    const char* name;
    int months;            // from 2027-01: the last payment is 2027-01 + months − 1
    int ageLimit;
    bool warned;
};

class AgeAtTheLastPayment : public testing::TestWithParam<AgeCase> {};

// Born 1966-02: the 81st birthday falls in 2047-02 (the birthday counts from the first of the
// month), 242 payments from 2027-01.
TEST_P(AgeAtTheLastPayment, WarnsAboveTheLimit) {
    const AgeCase& c = GetParam();
    ComparisonInput input = Base(c.months);
    input.borrower = Borrower{MakeMonthIndex(1966, 2), 100'000'000};
    input.offers[0].eligibility.ageLimit = c.ageLimit;
    const ComparisonResult result = Compare(input);
    const std::vector<OfferWarning>& warnings = result.offers[0].warnings;
    if (!c.warned) {
        EXPECT_TRUE(warnings.empty());
        return;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, WarningKind::Age);
    EXPECT_EQ(warnings[0].value, 81);
    EXPECT_EQ(warnings[0].limit, c.ageLimit);
    EXPECT_EQ(warnings[0].month, MakeMonthIndex(2047, 2));
}

INSTANTIATE_TEST_SUITE_P(Eligibility, AgeAtTheLastPayment,
                         testing::Values(AgeCase{"LastPaymentTheMonthBeforeThe81stBirthday", 241, 80, false},
                                         AgeCase{"LastPaymentInTheMonthOfThe81stBirthday", 242, 80, true},
                                         AgeCase{"ALenderWhoLendsTo81", 242, 81, false},
                                         AgeCase{"ALowerLimit", 242, 75, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a borrower there is no age and no ratio to judge: only the term is.
TEST(Eligibility, TheTermAtItsEdgeWithOrWithoutABorrower) {
    struct Case {
        int months;
        int maxYears;
        bool warned;
    };
    for (const Case c : {Case{420, 35, false}, Case{421, 35, true}, Case{432, 35, true}, Case{432, 36, false},
                         Case{600, 50, false}, Case{12, 1, false}, Case{13, 1, true}}) {
        ComparisonInput input = Base(c.months);
        input.offers[0].eligibility.maxYears = c.maxYears;
        const std::vector<OfferWarning> warnings = Compare(input).offers[0].warnings;
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.months << " months, " << c.maxYears << " years";
        if (c.warned) {
            EXPECT_EQ(warnings[0].kind, WarningKind::Term);
            EXPECT_EQ(warnings[0].value, c.months);
            EXPECT_EQ(warnings[0].limit, c.maxYears);
        }
    }
}

// The level payment at 3 % of 30,000,000 円 over 420 months, by hand (A = P·i·f/(f − 1),
// i = 0.03/12, f = (1 + i)^420), is 115,455 円: 1,385,460 円 a year, 35 % of an income of
// 3,958,457.14… 円. With 6,000,000 円 of it in the bonus part (bonus months June and
// December, 70 bonus payments): 92,364 円 a month on 24,000,000 円 and 139,034 円 a bonus
// payment, 1,386,436 円 a year, 35 % of 3,961,245.71… 円.
TEST(Eligibility, TheRatioJustUnderAndJustOver) {
    struct Case {
        const char* name;
        std::int64_t bonus;
        std::int64_t income;
        bool warned;
    };
    for (const Case c : {Case{"AtTheLimit", 0, 3'958'458, false}, Case{"OneYenShort", 0, 3'958'457, true},
                         Case{"BonusPartAtTheLimit", 6'000'000, 3'961'246, false},
                         Case{"BonusPartOneYenShort", 6'000'000, 3'961'245, true}}) {
        ComparisonInput input = Base(420);
        input.current.bonusBalance = c.bonus;
        input.current.bonusMonth = c.bonus > 0 ? 6 : 0;
        input.borrower = Borrower{MakeMonthIndex(1990, 4), c.income};
        const std::vector<OfferWarning> warnings = Compare(input).offers[0].warnings;
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.name;
        if (!c.warned) continue;
        EXPECT_EQ(warnings[0].kind, WarningKind::Ratio);
        EXPECT_EQ(warnings[0].value, c.bonus > 0 ? 1'386'436 : 1'385'460) << c.name;
        EXPECT_EQ(warnings[0].limit, c.income * 35 / 100) << c.name;
        EXPECT_EQ(warnings[0].ratio, 35'001) << c.name;  // 35.0000…1 %, rounded up to 35.001
    }
}

// The screening rate and the ratio are the lender's: at 0 % the payment is the principal
// over the months, 71,428 円 (30,000,000 / 420, floored), 857,136 円 a year.
TEST(Eligibility, TheLendersScreeningRateAndRatio) {
    ComparisonInput input = Base(420);
    input.borrower = Borrower{MakeMonthIndex(1990, 4), 2'000'000};
    input.offers[0].eligibility.screeningRate = 0;
    input.offers[0].eligibility.maxRatio = 42'856;  // 857,136 / 2,000,000 = 42.8568 %
    EXPECT_EQ(KindsOf(input), std::vector<WarningKind>{WarningKind::Ratio});
    input.offers[0].eligibility.maxRatio = 42'857;
    EXPECT_TRUE(KindsOf(input).empty());
    // A financed cost counts in the amount screened: 30,000,420 円, 71,429 円 a month,
    // 857,148 円 a year, 42.8574 %.
    input.offers[0].registration = 420;
    input.offers[0].financed = BorrowedCosts::All();
    EXPECT_EQ(KindsOf(input), std::vector<WarningKind>{WarningKind::Ratio});
}

TEST(Eligibility, EveryWarningInItsOrderAndAsJson) {
    ComparisonInput input = Base(600);
    input.borrower = Borrower{MakeMonthIndex(1966, 2), 1'000'000};
    const ComparisonResult result = Compare(input);
    ASSERT_EQ(KindsOf(input), (std::vector<WarningKind>{WarningKind::Age, WarningKind::Term, WarningKind::Ratio}));
    std::string json;
    AppendComparisonResultJson(json, input, result);
    // Born 1966-02, the last of 600 payments in 2076-12: 110 years old. 30,000,000 円 over
    // 600 months at 3 %: 96,593 円 a month by hand, 1,159,116 円 a year, 115.9116 % of
    // 1,000,000 円 (rounded up, 115.912), which allows 350,000 円.
    EXPECT_NE(json.find(R"("warnings":[{"kind":"age","age":110,"age_limit":80,"last_payment":"2076-12"},)"
                        R"({"kind":"term","months":600,"max_years":35},)"
                        R"({"kind":"ratio","yearly_payments":1159116,"allowed":350000,"ratio":115.912,"max_ratio":35}])"),
              std::string::npos)
        << json;
}

// The answer names an offer that its lender may not grant, and says so; an offer it does not
// name is left to the warnings.
TEST(Eligibility, TheAnswerSaysSoOfAnOfferItNames) {
    ComparisonInput input = Base(420);
    input.current.rate = 3000;
    input.offers[0].name = "低金利";
    Offer other = input.offers[0];
    other.name = "高金利";
    other.rate = 2900;
    input.offers.push_back(other);
    const std::string note = "は、完済時の年齢・返済期間・返済負担率が審査の目安を超え、借りられないことがあります。";
    EXPECT_EQ(AdviceSentence(input, Compare(input)).find(note), std::string::npos);
    input.offers[0].eligibility.maxYears = 30;  // 420 months: beyond it
    const std::string answer = AdviceSentence(input, Compare(input));
    EXPECT_NE(answer.find("『低金利』"), std::string::npos) << answer;
    EXPECT_NE(answer.find("ただし『低金利』" + note), std::string::npos) << answer;
    input.offers[0].eligibility.maxYears = 35;
    input.offers[1].eligibility.maxYears = 30;
    EXPECT_EQ(AdviceSentence(input, Compare(input)).find(note), std::string::npos)
        << "『高金利』 is not named: " << AdviceSentence(input, Compare(input));
}

}  // namespace
}  // namespace tavrelo
