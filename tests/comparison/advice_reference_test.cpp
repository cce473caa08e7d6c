// The driver's advice, costs and financed fees against a small reference written here from the
// rules alone, on generated documents: fixed and variable current loans, offers paid in cash
// and financed, with and without the tax credit. The reference takes from the answer only each
// loan's own figures (its payments and its credit) and works out the rest itself.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "comparison.h"
#include "comparison_document.h"

namespace tavrelo {
namespace {

// 印紙税額一覧表 第1号文書（消費貸借に関する契約書）: the duty by the contract amount.
std::int64_t ReferenceStamp(std::int64_t amount) {
    if (amount < 10'000) return 0;
    if (amount <= 100'000) return 200;
    if (amount <= 500'000) return 400;
    if (amount <= 1'000'000) return 1'000;
    if (amount <= 5'000'000) return 2'000;
    if (amount <= 10'000'000) return 10'000;
    if (amount <= 50'000'000) return 20'000;
    if (amount <= 100'000'000) return 60'000;
    if (amount <= 500'000'000) return 100'000;
    return 200'000;
}

std::int64_t ReferenceFee(const Fee& fee, std::int64_t base) {
    return fee.percent ? base * fee.milliPercent / 100'000 : fee.yen;
}

struct ReferenceCosts {
    bool refused = false;     // the contract amount passes 999,999,999 yen
    std::int64_t principal = 0;
    std::int64_t cash = 0;
};

// An offer that borrows no cost has its fees on the balance B; one that borrows any has every
// fee on the least contract amount P with P = B + the borrowed costs of P, found by
// P <- B + borrowed(P) from B plus the borrowed costs that do not depend on P. What is not
// borrowed is paid in cash, less the refund.
ReferenceCosts ReferenceCostsOf(const ComparisonInput& input, const Offer& offer) {
    const std::int64_t balance = input.current.balance;
    // handling, guarantee, registration, stamp, early: the costs on a base, and whether each
    // is the same on any base.
    auto costsOn = [&](std::int64_t base) {
        return std::array<std::int64_t, 5>{ReferenceFee(offer.handling, base), ReferenceFee(offer.guarantee, base),
                                           offer.registration, offer.stamp ? *offer.stamp : ReferenceStamp(base),
                                           input.costs.early};
    };
    const std::array<bool, 5> fixed = {!offer.handling.percent, !offer.guarantee.percent, true,
                                       offer.stamp.has_value(), true};
    const std::array<CostItem, 5> items = {CostItem::Handling, CostItem::Guarantee, CostItem::Registration,
                                           CostItem::Stamp, CostItem::Early};
    auto split = [&](std::int64_t base, std::int64_t& lent, std::int64_t& paid) {
        const auto costs = costsOn(base);
        lent = paid = 0;
        for (std::size_t i = 0; i < costs.size(); ++i) (offer.financed.Has(items[i]) ? lent : paid) += costs[i];
    };
    ReferenceCosts out;
    std::int64_t lent = 0, paid = 0;
    if (!offer.financed.Any()) {
        split(balance, lent, paid);
        out.principal = balance;
        out.cash = paid - input.costs.refund;
        return out;
    }
    std::int64_t p = balance;
    const auto start = costsOn(0);
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (fixed[i] && offer.financed.Has(items[i])) p += start[i];
    }
    while (p <= 999'999'999) {
        split(p, lent, paid);
        if (balance + lent == p) {
            out.principal = p;
            out.cash = paid - input.costs.refund;
            return out;
        }
        p = balance + lent;
    }
    out.refused = true;
    return out;
}

// Documents as a homeowner would write them: balances of 1 to 80 million yen, every kind of
// current loan and offer, fees in yen or as a percentage (now and then 100 % or more), the
// costs financed or not, one to four scenarios, the credit or not.
ComparisonInput GeneratedInput(std::mt19937_64& random) {
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    ComparisonInput input;
    input.refinance = MakeMonthIndex(static_cast<int>(pick(2024, 2030)), static_cast<int>(pick(1, 12)));
    CurrentLoan& current = input.current;
    current.balance = pick(1'000'000, 80'000'000);
    current.months = static_cast<int>(pick(60, 420));
    current.rate = static_cast<MilliPercent>(pick(300, 3000));
    if (pick(0, 1) == 1) {
        current.kind = RateKind::Variable;
        current.rule = pick(0, 2) == 0 ? ReviewRuleKind::Recompute : ReviewRuleKind::FiveYear;
        if (current.rule == ReviewRuleKind::FiveYear) current.reset = input.refinance + static_cast<int>(pick(1, 60));
    }
    input.costs.early = pick(0, 2) == 0 ? 0 : pick(0, 60'000);
    input.costs.refund = pick(0, 2) == 0 ? pick(0, 400'000) : 0;
    for (std::int64_t i = pick(1, 4); i > 0; --i) {
        Offer& offer = input.offers.emplace_back();
        offer.name = "案" + std::to_string(input.offers.size());
        offer.kind = static_cast<RateKind>(pick(0, 2));
        offer.rate = static_cast<MilliPercent>(pick(300, 2500));
        offer.months = static_cast<int>(pick(std::max(current.months - 60, 13), 420));
        if (offer.kind == RateKind::FixedPeriod) {
            offer.fixedYears = static_cast<int>(pick(1, std::min(20, (offer.months - 1) / 12)));
            offer.afterRate = static_cast<MilliPercent>(pick(300, 2500));
        }
        for (Fee* fee : {&offer.handling, &offer.guarantee}) {
            fee->percent = pick(0, 1) == 1;
            if (fee->percent) {
                fee->milliPercent = static_cast<std::int32_t>(pick(0, 20) == 0 ? pick(50'000, 100'000) : pick(0, 3300));
            } else {
                fee->yen = pick(0, 3) == 0 ? 0 : pick(0, 900'000);
            }
        }
        offer.registration = pick(0, 400'000);
        if (pick(0, 3) == 0) offer.stamp = pick(0, 1) == 0 ? 0 : 20'000;
        // None, all, or some of the costs borrowed.
        const auto which = pick(0, 47);
        offer.financed = which >= 32 && which < 40 ? BorrowedCosts::All() : BorrowedCosts::None();
        for (int i = 0; which < 32 && i < kCostItems; ++i) {
            offer.financed.Set(static_cast<CostItem>(i), ((which >> i) & 1) != 0);
        }
    }
    for (std::int64_t j = pick(1, 4); j > 0; --j) {
        RateScenario& scenario = input.scenarios.emplace_back();
        scenario.name = "シナリオ" + std::to_string(input.scenarios.size());
        for (std::int64_t k = pick(0, 6); k > 0; --k) {
            scenario.changes.push_back({input.refinance + static_cast<int>(pick(0, 240)),
                                        static_cast<MilliPercent>(pick(-500, 1000))});
        }
    }
    if (pick(0, 1) == 1) {
        input.tax = TaxCredit{static_cast<int>(pick(2015, 2025)), pick(0, 1) == 0 ? 10 : 13,
                              static_cast<MilliPercent>(pick(0, 1) == 0 ? 700 : 1000),
                              pick(0, 1) == 0 ? 30'000'000 : 50'000'000, std::nullopt};
        if (pick(0, 2) == 0) input.tax->cap = pick(50'000, 400'000);
    }
    return input;
}

// The cheapest of costs (ties: the earlier, staying first), as the driver writes it: null for
// staying, else the offer's index.
std::string Chosen(const std::vector<std::int64_t>& costs) {
    std::size_t best = 0;
    for (std::size_t a = 1; a < costs.size(); ++a)
        if (costs[a] < costs[best]) best = a;
    return best == 0 ? "null" : std::to_string(best - 1);
}

std::string Written(const rapidjson::Value& value) {
    return value.IsNull() ? "null" : std::to_string(value.GetInt());
}

TEST(AdviceReference, GeneratedDocumentsAgree) {
    std::mt19937_64 random(20270104);
    int compared = 0, refused = 0, staying = 0, financed = 0, variable = 0;
    for (int n = 0; n < 400; ++n) {
        const ComparisonInput generated = GeneratedInput(random);
        const std::string text = WriteComparisonDocument(generated);
        SCOPED_TRACE(text);
        ComparisonInput input;
        DocumentFailure failure;
        const DocumentStatus status = ReadComparisonDocument(text, input, failure);

        std::vector<ReferenceCosts> costs;
        int firstRefused = -1;
        for (std::size_t i = 0; i < input.offers.size(); ++i) {
            costs.push_back(ReferenceCostsOf(generated, generated.offers[i]));
            if (costs.back().refused && firstRefused < 0) firstRefused = static_cast<int>(i);
        }
        if (firstRefused >= 0) {
            ASSERT_EQ(status, DocumentStatus::Rejected);
            EXPECT_EQ(failure.field, "offers[" + std::to_string(firstRefused) + "].financed");
            ++refused;
            continue;
        }
        ASSERT_EQ(status, DocumentStatus::Read) << failure.field << ": " << failure.message;

        std::string json;
        AppendComparisonResultJson(json, input, Compare(input));
        rapidjson::Document answer;
        answer.Parse(json.c_str(), json.size());
        ASSERT_FALSE(answer.HasParseError());

        const rapidjson::Value& current = answer["current"]["scenarios"];
        const rapidjson::Value& offers = answer["offers"];
        const std::size_t scenarios = current.Size();
        ASSERT_EQ(scenarios, input.scenarios.size());
        // Per scenario, what each alternative costs: staying first.
        std::vector<std::vector<std::int64_t>> cost(scenarios);
        std::int64_t stayingWorst = INT64_MIN;
        for (std::size_t j = 0; j < scenarios; ++j) {
            const std::int64_t c = current[j]["total"].GetInt64() - current[j]["credit"].GetInt64();
            EXPECT_EQ(current[j]["cost"].GetInt64(), c);
            cost[j].push_back(c);
            stayingWorst = std::max(stayingWorst, c);
        }
        EXPECT_EQ(answer["current"]["worst_cost"].GetInt64(), stayingWorst);
        for (std::size_t i = 0; i < input.offers.size(); ++i) {
            const rapidjson::Value& offer = offers[static_cast<rapidjson::SizeType>(i)];
            EXPECT_EQ(offer["principal"].GetInt64(), costs[i].principal) << "offer " << i;
            EXPECT_EQ(offer["costs"]["cash"].GetInt64(), costs[i].cash) << "offer " << i;
            std::int64_t worst = INT64_MIN;
            for (std::size_t j = 0; j < scenarios; ++j) {
                // Both loans end repaid: what the offer costs is its payments less its credit,
                // plus the cash paid now.
                const rapidjson::Value& s = offer["scenarios"][static_cast<rapidjson::SizeType>(j)];
                const std::int64_t c = s["total"].GetInt64() - s["credit"].GetInt64() + costs[i].cash;
                EXPECT_EQ(s["cost"].GetInt64(), c) << "offer " << i << ", scenario " << j;
                EXPECT_EQ(s["advantage"].GetInt64(), cost[j].front() - c) << "offer " << i << ", scenario " << j;
                cost[j].push_back(c);
                worst = std::max(worst, c);
            }
            EXPECT_EQ(offer["worst_cost"].GetInt64(), worst) << "offer " << i;
            financed += input.offers[i].financed.Any() ? 1 : 0;
        }
        std::vector<std::int64_t> highest(cost.front().size(), INT64_MIN);
        for (std::size_t j = 0; j < scenarios; ++j) {
            EXPECT_EQ(Written(answer["advice"]["best"][static_cast<rapidjson::SizeType>(j)]), Chosen(cost[j]))
                << "scenario " << j;
            for (std::size_t a = 0; a < highest.size(); ++a) highest[a] = std::max(highest[a], cost[j][a]);
        }
        const std::string robust = Chosen(highest);
        EXPECT_EQ(Written(answer["advice"]["robust"]), robust);
        staying += robust == "null" ? 1 : 0;
        variable += input.current.kind == RateKind::Variable ? 1 : 0;
        ++compared;
    }
    // The documents reach every case the reference is for.
    EXPECT_GT(refused, 0);
    EXPECT_GT(staying, 0);
    EXPECT_LT(staying, compared);
    EXPECT_GT(financed, 0);
    EXPECT_GT(variable, 0);
}

}  // namespace
}  // namespace tavrelo
