// The housing-loan tax credit's table by move-in month, kind of house and household.
// SPDX-License-Identifier: MIT
#include "tax_credit_rules.h"

#include <algorithm>

namespace tavrelo {

namespace {

constexpr int Month(int year, int month) { return year * 12 + (month - 1); }

// The consumption taxes a row is for, one bit each.
constexpr unsigned kTax0 = 1, kTax5 = 2, kTax8 = 4, kTax10 = 8;
constexpr unsigned kAnyTax = kTax0 | kTax5 | kTax8 | kTax10;

unsigned TaxBit(int rate) {
    switch (rate) {
        case 0: return kTax0;
        case 5: return kTax5;
        case 8: return kTax8;
        case 10: return kTax10;
        default: return 0;
    }
}

// One kind in one period: the limits in 万円 for a general household and for a household raising
// children or a young couple, and the years. A general limit below 0: the kind is not one of
// the period's kinds.
struct KindRow {
    int general;
    int child;
    int years;
};
constexpr KindRow kNone = {-1, -1, 0};

struct Period {
    int first, last;  // move-in months, both counted
    unsigned taxes;   // the consumption taxes paid the row is for
    std::int32_t milliRate;
    bool laterYearsByPrice;
    std::array<KindRow, kHouseKindCount> kinds;  // in HouseKind's order
    KindRow permit;  // a new その他 house with its building permit by 2023-12 (years 0: no exception)
};

// The rule. Until 2021 the limit depends on whether the purchase paid the consumption tax at
// 8 % or 10 % (特定取得; a used house counts only when a business sold it), and a move-in from
// 2019-10 at 10 % (特別特定取得) gets 13 years whose last three are also bounded by the building's
// price. From 2022 the kinds follow the house's energy performance; the uplift of households
// raising children or young couples starts in 2024 for new houses and in 2026 for used ones.
constexpr Period kPeriods[] = {
    // 2014-04 – 2021-12 without the consumption tax at 8 % or 10 %: No.1213, No.1214.
    {Month(2014, 4), Month(2021, 12), kTax0 | kTax5, 1000, false,
     {{{3000, 3000, 10}, kNone, kNone, {2000, 2000, 10}, {2000, 2000, 10}, {2000, 2000, 10}, {2000, 2000, 10}}},
     kNone},
    // 2014-04 – 2021-12 at 8 %, and at 10 % before 2019-10 (which cannot be): No.1213, No.1214.
    {Month(2014, 4), Month(2021, 12), kTax8, 1000, false,
     {{{5000, 5000, 10}, kNone, kNone, {4000, 4000, 10}, {4000, 4000, 10}, {4000, 4000, 10}, {4000, 4000, 10}}},
     kNone},
    // 2019-10 – 2021-12 at 10 %: 13 years, years 11–13 also by the building's price.
    {Month(2019, 10), Month(2021, 12), kTax10, 1000, true,
     {{{5000, 5000, 13}, kNone, kNone, {4000, 4000, 13}, {4000, 4000, 13}, {4000, 4000, 13}, {4000, 4000, 13}}},
     kNone},
    // 2022 – 2023: No.1211-1, No.1211-3.
    {Month(2022, 1), Month(2023, 12), kAnyTax, 700, false,
     {{{5000, 5000, 13}, {4500, 4500, 13}, {4000, 4000, 13}, {3000, 3000, 13},
       {3000, 3000, 10}, {3000, 3000, 10}, {2000, 2000, 10}}},
     kNone},
    // 2024 – 2025: No.1211-1 (the uplift of 特例対象個人), No.1211-3.
    {Month(2024, 1), Month(2025, 12), kAnyTax, 700, false,
     {{{4500, 5000, 13}, {3500, 4500, 13}, {3000, 4000, 13}, {0, 0, 0},
       {3000, 3000, 10}, {3000, 3000, 10}, {2000, 2000, 10}}},
     {2000, 2000, 10}},
    // 2026 – 2027: the 2026 reform's outline; used houses of the energy kinds get 13 years.
    {Month(2026, 1), Month(2027, 12), kAnyTax, 700, false,
     {{{4500, 5000, 13}, {3500, 4500, 13}, {2000, 3000, 13}, {0, 0, 0},
       {3500, 4500, 13}, {2000, 3000, 13}, {2000, 2000, 10}}},
     {2000, 2000, 10}},
};

constexpr std::int64_t kMan = 10'000;

// The month the table is read at: a 2022 move-in under a 2021 contract keeps the 2021 rules.
int RuleMonth(int moveIn, bool contract2021) {
    return contract2021 && moveIn / 12 == 2022 ? Month(2021, 12) : moveIn;
}

const Period* PeriodOf(int month, int consumptionTax) {
    for (const Period& period : kPeriods) {
        if (month >= period.first && month <= period.last && (period.taxes & TaxBit(consumptionTax)) != 0) {
            return &period;
        }
    }
    return nullptr;
}

}  // namespace

bool ConsumptionTaxPossible(int rate, int moveIn) {
    switch (rate) {
        case 0:
        case 5: return true;
        case 8: return moveIn >= Month(2014, 4);
        case 10: return moveIn >= Month(2019, 10);
        default: return false;
    }
}

int DefaultConsumptionTax(HouseKind kind, int moveIn, bool contract2021) {
    if (IsUsedHouse(kind)) return 0;
    return RuleMonth(moveIn, contract2021) >= Month(2019, 10) ? 10 : 8;
}

bool HouseKindOffered(HouseKind kind, int moveIn, bool contract2021) {
    const int month = RuleMonth(moveIn, contract2021);
    // Every period of a month offers the same kinds, whatever the tax paid.
    for (const Period& period : kPeriods) {
        if (month >= period.first && month <= period.last) {
            return period.kinds[static_cast<std::size_t>(kind)].general >= 0;
        }
    }
    return false;
}

RuleAnswer CreditRule(const HouseFacts& house) {
    RuleAnswer answer;
    if (house.moveIn < kFirstRuleMonth || house.moveIn > kLastRuleMonth) {
        answer.problem = RuleProblem::MoveInOutside;
        return answer;
    }
    if (!ConsumptionTaxPossible(house.consumptionTax, RuleMonth(house.moveIn, house.contract2021))) {
        answer.problem = RuleProblem::ConsumptionTaxNotThen;
        return answer;
    }
    if (!HouseKindOffered(house.kind, house.moveIn, house.contract2021)) {
        answer.problem = RuleProblem::KindNotThen;
        return answer;
    }
    const Period* period = PeriodOf(RuleMonth(house.moveIn, house.contract2021), house.consumptionTax);
    if (period == nullptr) {
        answer.problem = RuleProblem::ConsumptionTaxNotThen;
        return answer;
    }
    KindRow row = period->kinds[static_cast<std::size_t>(house.kind)];
    if (house.kind == HouseKind::NewOther && row.general == 0 && house.permit2023 && period->permit.years > 0) {
        row = period->permit;
    }
    const int limit = house.household == Household::ChildOrYoung ? row.child : row.general;
    answer.figures.limit = limit * kMan;
    answer.figures.years = limit > 0 ? row.years : 0;
    answer.figures.milliRate = period->milliRate;
    answer.figures.laterYearsByPrice = period->laterYearsByPrice && answer.figures.years == 13;
    return answer;
}

std::int64_t LaterYearsCeiling(std::int64_t buildingPrice, std::int64_t limit) {
    const std::int64_t counted = std::max<std::int64_t>(0, std::min(buildingPrice, limit));
    // 2 % ÷ 3 of the price, floored to 100 円: counted × 2 / 300 yen, then to the hundred below.
    return counted * 2 / 300 / 100 * 100;
}

std::string_view HouseKindTitle(HouseKind kind) {
    switch (kind) {
        case HouseKind::NewCertified: return "認定住宅（新築）";
        case HouseKind::NewZeh: return "ZEH水準省エネ住宅（新築）";
        case HouseKind::NewEnergy: return "省エネ基準適合住宅（新築）";
        case HouseKind::NewOther: return "その他の住宅（新築）";
        case HouseKind::UsedCertified: return "認定住宅・ZEH水準省エネ住宅（中古）";
        case HouseKind::UsedEnergy: return "省エネ基準適合住宅（中古）";
        case HouseKind::UsedOther: return "その他の住宅（中古）";
    }
    return {};
}

std::string_view HouseholdTitle(Household household) {
    return household == Household::ChildOrYoung ? "子育て世帯・若者夫婦世帯" : "一般の世帯";
}

}  // namespace tavrelo
