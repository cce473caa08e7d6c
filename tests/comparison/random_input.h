// Random valid comparison inputs for the tests' properties.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "comparison_input.h"

namespace tavrelo {

// A random valid input: every kind, fee and option drawn, values that do not apply to a kind
// left at their defaults (the reader does not read them).
inline ComparisonInput RandomInput(std::mt19937_64& random) {
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    auto rate = [&](MilliPercent high) { return static_cast<MilliPercent>(pick(0, high)); };
    ComparisonInput input;
    input.refinance = MakeMonthIndex(static_cast<int>(pick(1900, 2200)), static_cast<int>(pick(1, 12)));
    CurrentLoan& c = input.current;
    c.balance = pick(1, 999'999'999);
    c.months = static_cast<int>(pick(13, 600));
    c.rate = rate(20'000);
    if (pick(0, 1) == 1) {
        c.bonusBalance = pick(0, c.balance);
        c.bonusMonth = static_cast<int>(pick(1, 12));
    }
    if (pick(0, 1) == 1) {
        c.kind = RateKind::Variable;
        c.rule = pick(0, 1) == 0 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute;
        if (c.rule == ReviewRuleKind::FiveYear) c.reset = input.refinance + static_cast<int>(pick(1, 60));
    } else if (pick(0, 2) == 0) {
        c.kind = RateKind::FixedPeriod;
        c.rule = pick(0, 1) == 0 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute;
        c.fixedUntil = input.refinance + static_cast<int>(pick(0, c.months - 2));
        c.afterRate = rate(20'000);
    }
    if (pick(0, 1) == 1) c.payment = pick(1, 999'999'999);
    if (pick(0, 1) == 1) c.bonusPayment = pick(1, 999'999'999);
    input.costs.early = pick(0, 999'999'999);
    input.costs.refund = pick(0, 999'999'999);
    const std::string names[] = {"", "変動", "a \"quoted\", name\\", "\t改行\nあり"};
    for (std::int64_t i = pick(1, 8); i > 0; --i) {
        Offer& o = input.offers.emplace_back();
        o.name = names[pick(0, 3)];
        o.kind = static_cast<RateKind>(pick(0, 2));
        o.rate = rate(20'000);
        o.months = static_cast<int>(pick(c.months, 600));
        if (o.kind == RateKind::FixedPeriod) {
            o.fixedYears = static_cast<int>(pick(1, std::min(50, (o.months - 1) / 12)));
            o.afterRate = rate(20'000);
        }
        if (o.kind != RateKind::Fixed && pick(0, 1) == 1) o.rule = ReviewRuleKind::Recompute;
        o.addOn = rate(2000);
        for (Fee* fee : {&o.handling, &o.guarantee}) {
            fee->percent = pick(0, 1) == 1;
            if (fee->percent) fee->milliPercent = static_cast<std::int32_t>(pick(0, 100'000));
            else fee->yen = pick(0, 999'999'999);
        }
        o.registration = pick(0, 999'999'999);
        if (pick(0, 1) == 1) o.stamp = pick(0, 999'999'999);
        for (std::int64_t k = pick(0, 1) == 1 ? pick(1, 8) : 0; k > 0; --k) {
            o.discounts.push_back({static_cast<int>(pick(1, 600)), rate(20'000)});
        }
        if (pick(0, 1) == 1) {
            o.eligibility = {static_cast<int>(pick(18, 100)), static_cast<int>(pick(1, 50)), rate(20'000),
                             static_cast<MilliPercent>(pick(1, 100'000))};
        }
    }
    input.scenarios.clear();
    for (std::int64_t j = pick(1, 8); j > 0; --j) {
        RateScenario& s = input.scenarios.emplace_back();
        s.name = names[pick(0, 3)];
        for (std::int64_t k = pick(0, 5); k > 0; --k) {
            s.changes.push_back({input.refinance + static_cast<int>(pick(-12, 600)),
                                 static_cast<MilliPercent>(pick(-20'000, 20'000))});
        }
    }
    if (pick(0, 1) == 1) {
        TaxCredit tax;
        tax.moveIn = static_cast<int>(pick(1900, 2200));
        tax.years = static_cast<int>(pick(1, 15));
        tax.rate = rate(2000);
        tax.limit = pick(0, 999'999'999);
        if (pick(0, 1) == 1) tax.cap = pick(0, 999'999'999);
        // One in three from the house: its figures are the rule's (the draws the rule has no
        // figures for keep the typed ones).
        if (pick(0, 2) == 0) {
            TaxHouse house;
            HouseFacts& facts = house.facts;
            facts.kind = static_cast<HouseKind>(pick(0, kHouseKindCount - 1));
            facts.household = static_cast<Household>(pick(0, 1));
            facts.moveIn = static_cast<int>(pick(kFirstRuleMonth, kLastRuleMonth));
            facts.permit2023 = pick(0, 1) == 1;
            facts.contract2021 = pick(0, 1) == 1;
            constexpr int kTaxes[] = {0, 5, 8, 10};
            facts.consumptionTax = pick(0, 1) == 1 ? kTaxes[pick(0, 3)]
                                                   : DefaultConsumptionTax(facts.kind, facts.moveIn, facts.contract2021);
            if (pick(0, 1) == 1) house.buildingPrice = pick(0, 999'999'999);
            const RuleAnswer answer = CreditRule(facts);
            if (answer.problem == RuleProblem::None && ConsumptionTaxPossible(facts.consumptionTax, facts.moveIn)) {
                tax.moveIn = YearOf(facts.moveIn);
                tax.moveInMonth = facts.moveIn;
                tax.years = answer.figures.years;
                tax.rate = answer.figures.milliRate;
                tax.limit = answer.figures.limit;
                tax.laterYearsByPrice = answer.figures.laterYearsByPrice;
                tax.house = house;
            }
        } else if (pick(0, 3) == 0) {
            tax.moveInMonth = MakeMonthIndex(tax.moveIn, static_cast<int>(pick(1, 12)));
        }
        input.tax = tax;
    }
    if (pick(0, 1) == 1) {
        input.borrower = Borrower{input.refinance - static_cast<int>(pick(0, 12 * (YearOf(input.refinance) - 1900))),
                                  pick(1, 999'999'999'999)};
    }
    return input;
}

}  // namespace tavrelo
