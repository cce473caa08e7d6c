// The housing-loan tax credit's rule (住宅借入金等特別控除) as one table: for a kind of house, a
// household and the month moved in, the balance limit, the years and the rate. Pure C++ on
// plain numbers.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrelo {

enum class HouseKind {
    NewCertified,   // 認定住宅（認定長期優良住宅・認定低炭素住宅）の新築
    NewZeh,         // ZEH水準省エネ住宅の新築
    NewEnergy,      // 省エネ基準適合住宅の新築
    NewOther,       // その他の住宅の新築
    UsedCertified,  // 認定住宅・ZEH水準省エネ住宅の中古
    UsedEnergy,     // 省エネ基準適合住宅の中古
    UsedOther,      // その他の中古住宅
};
inline constexpr int kHouseKindCount = 7;

enum class Household {
    General,       // 一般
    ChildOrYoung,  // 子育て世帯・若者夫婦世帯（19 歳未満の扶養親族、または夫婦の一方が 40 歳未満）
};

inline bool IsUsedHouse(HouseKind kind) { return kind >= HouseKind::UsedCertified; }

// What the homeowner knows of the house. A month is counted as year × 12 + (month − 1).
struct HouseFacts {
    HouseKind kind = HouseKind::NewOther;
    Household household = Household::General;
    int moveIn = 0;           // the month moved in
    int consumptionTax = 10;  // the consumption tax the purchase paid: 0, 5, 8 or 10 (%)
    bool permit2023 = false;  // a new その他 house with its building permit by 2023-12 (or built by 2024-06)
    bool contract2021 = false;  // a 2022 move-in whose contract was signed by 2021-09 (built to order) or 2021-11
};

struct CreditFigures {
    std::int64_t limit = 0;       // yen; 0: no credit
    int years = 0;                // 0 with no credit
    std::int32_t milliRate = 0;   // 1000 for 1 %
    bool laterYearsByPrice = false;  // years 11–13 also at most 2 % of the building's price ÷ 3
};

enum class RuleProblem {
    None,
    MoveInOutside,        // before 2014-04 or after 2027: the figures are not in the table
    KindNotThen,          // the kind of house is not one of that move-in's kinds
    ConsumptionTaxNotThen,  // the consumption tax named was not in force at the move-in
};

struct RuleAnswer {
    RuleProblem problem = RuleProblem::None;
    CreditFigures figures;
};

inline constexpr int kFirstRuleMonth = 2014 * 12 + 3;  // 2014-04
inline constexpr int kLastRuleMonth = 2027 * 12 + 11;   // 2027-12

// The figures for the house; a problem when the table has none for it.
RuleAnswer CreditRule(const HouseFacts& house);

// Whether the kind is one of the kinds of a move-in in `moveIn` (with the 2021 contract for a
// 2022 move-in, the kinds of 2021).
bool HouseKindOffered(HouseKind kind, int moveIn, bool contract2021);

// The consumption tax a purchase paid unless the homeowner says otherwise: a new house 10 %
// from 2019-10 and 8 % before (the 2021 contract: 10 %); a used house none (from a person).
int DefaultConsumptionTax(HouseKind kind, int moveIn, bool contract2021);

// Whether a purchase moved into in `moveIn` can have paid `rate` % (10 % from 2019-10, 8 % from
// 2014-04, 5 % and none at any time).
bool ConsumptionTaxPossible(int rate, int moveIn);

// Years 11–13 of a 13-year credit at 10 % consumption tax: at most 2 % of the building's
// price without the tax (up to the limit) ÷ 3, floored to 100 円.
std::int64_t LaterYearsCeiling(std::int64_t buildingPrice, std::int64_t limit);

// The document's words for the kinds and households, in the enumerations' order.
inline constexpr std::array<std::string_view, kHouseKindCount> kHouseKindWords = {
    "new_certified", "new_zeh", "new_energy", "new_other", "used_certified", "used_energy", "used_other"};
inline constexpr std::array<std::string_view, 2> kHouseholdWords = {"general", "child_or_young"};

// "認定住宅（新築）", "一般の世帯", …
std::string_view HouseKindTitle(HouseKind kind);
std::string_view HouseholdTitle(Household household);

// Where the table's figures come from, as the help names it.
inline constexpr std::string_view kCreditRuleSource =
    "国税庁タックスアンサー No.1211-1・No.1211-3（2022 年からの入居）、No.1213・No.1214（2021 年までの入居）、"
    "令和 8 年度税制改正の大綱（2025 年 12 月 26 日閣議決定、2026・2027 年の入居）";

}  // namespace tavrelo
