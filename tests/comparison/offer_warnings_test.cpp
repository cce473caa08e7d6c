// The warnings of an offer, on small hand-made results: which scenario each warning names, the
// 125 % cap's lump only when the last payment is well above the payment in force, and the tax
// credit's two warnings only when the credit is counted.
// SPDX-License-Identifier: MIT

#include "offer_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrelo {
namespace {

struct Scenario {
    std::int64_t maxUnpaid;
    std::int64_t maxPayment;
    std::int64_t final;
};

struct WarningCase {
    const char* name;
    std::vector<Scenario> scenarios;
    int months;
    std::int64_t financed;
    bool tax;
    std::vector<std::string> warnings;
};

class OfferWarningsTest : public testing::TestWithParam<WarningCase> {};

TEST_P(OfferWarningsTest, SaysWhatNeedsSaying) {
    const WarningCase& c = GetParam();
    ComparisonInput input;
    input.offers.resize(1);
    input.offers[0].months = c.months;
    if (c.tax) input.tax = TaxCredit{};
    ComparisonResult result;
    result.offers.resize(1);
    result.offers[0].costs.financed = c.financed;
    for (std::size_t j = 0; j < c.scenarios.size(); ++j) {
        input.scenarios.push_back(RateScenario{j == 1 ? "" : "上昇" + std::to_string(j), {}});
        OfferScenarioOutcome outcome;
        outcome.loan.maxUnpaid = c.scenarios[j].maxUnpaid;
        outcome.loan.maxPayment = c.scenarios[j].maxPayment;
        outcome.loan.final = c.scenarios[j].final;
        result.offers[0].scenarios.push_back(outcome);
    }
    EXPECT_EQ(OfferWarnings(input, result, 0), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferWarningsTest,
    testing::Values(
        WarningCase{"Nothing", {{0, 100000, 100000}, {0, 100000, 149999}}, 300, 0, true, {}},
        // The largest unpaid interest names its scenario; an unnamed one by its number.
        WarningCase{"UnpaidInterest", {{1200, 100000, 100000}, {45678, 100000, 100000}, {9, 1, 1}},
                    300, 0, false,
                    {"未払利息が発生します（最大 45,678円、「シナリオ2」の場合）。"}},
        // Half as much again as the payment in force: the cap's lump, the largest one named.
        WarningCase{"LumpAtTheEnd", {{0, 100000, 150001}, {0, 100000, 2000000}}, 300, 0, false,
                    {"最終回にまとめて 2,000,000円 の返済が残ります（「シナリオ2」の場合）。"}},
        WarningCase{"ShortTermWithTheCredit", {{0, 1, 1}}, 119, 0, true,
                    {"返済期間が10年未満のため、住宅ローン控除を受けられなくなります。"}},
        WarningCase{"ShortTermWithoutTheCredit", {{0, 1, 1}}, 119, 500000, false, {}},
        WarningCase{"FinancedCostsWithTheCredit", {{0, 1, 1}}, 120, 812345, true,
                    {"借入に含めた諸費用 812,345円 は住宅ローン控除の対象になりません。"}},
        WarningCase{"All", {{700, 100000, 300000}}, 60, 1000, true,
                    {"未払利息が発生します（最大 700円、「上昇0」の場合）。",
                     "最終回にまとめて 300,000円 の返済が残ります（「上昇0」の場合）。",
                     "返済期間が10年未満のため、住宅ローン控除を受けられなくなります。",
                     "借入に含めた諸費用 1,000円 は住宅ローン控除の対象になりません。"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrelo
