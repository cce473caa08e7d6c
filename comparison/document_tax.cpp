// The housing-loan tax credit of a comparison document read and checked: either its figures as
// the homeowner gives them, or the house (its kind, the household, the move-in month) whose
// figures the rule gives.
// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>
#include <utility>

#include "document_limits.h"
#include "document_sections.h"
#include "document_texts.h"
#include "tax_credit_rules.h"

namespace tavrelo::document {

namespace {

constexpr std::string_view kByHand =
    "住宅の種類（house）の代わりに、控除の年数（years）・控除率（rate）・借入限度額（limit）を書いてください。";

std::string KindsAccepted() {
    std::string text;
    for (int i = 0; i < kHouseKindCount; ++i) {
        text += std::string(i == 0 ? "" : i + 1 == kHouseKindCount ? " か " : "、") + "\"" +
                std::string(kHouseKindWords[static_cast<std::size_t>(i)]) + "\"（" +
                std::string(HouseKindTitle(static_cast<HouseKind>(i))) + "）";
    }
    return text;
}

// The kinds of a move-in, for the message that refuses another.
std::string KindsOf(int moveIn, bool contract2021) {
    std::string text;
    for (int i = 0; i < kHouseKindCount; ++i) {
        if (!HouseKindOffered(static_cast<HouseKind>(i), moveIn, contract2021)) continue;
        text += std::string(text.empty() ? "" : "、") + "\"" + std::string(kHouseKindWords[static_cast<std::size_t>(i)]) +
                "\"";
    }
    return text;
}

void ReadFigures(const Checker& c, const Value& object, TaxCredit& credit) {
    auto required = [&](const char* key, std::string_view label, const Accepted& accepted) -> const Value& {
        const Value* member = Checker::Member(object, key);
        if (member == nullptr) c.RejectMissing(std::string("tax.") + key, label, accepted);
        return *member;
    };
    constexpr std::string_view moveInLabel = "入居の年（move_in）";
    const auto moveInAccepted = [] {
        return CountRange(kFirstYear, kLastYear, "西暦の年") + "か年月の文字列 \"YYYY-MM\"";
    };
    const Value& moveIn = required("move_in", moveInLabel, moveInAccepted);
    if (moveIn.IsString()) {
        const MonthIndex month = c.Month(moveIn, "tax.move_in", moveInLabel, moveInAccepted);
        if (YearOf(month) < kFirstYear || YearOf(month) > kLastYear) {
            c.RejectValue("tax.move_in", moveInLabel, moveInAccepted, MonthText(month) + " は範囲の外です。");
        }
        credit.moveIn = YearOf(month);
        credit.moveInMonth = month;
    } else {
        credit.moveIn = static_cast<int>(
            c.Number(moveIn, "tax.move_in", moveInLabel, moveInAccepted, 0, true, kFirstYear, kLastYear));
    }
    constexpr std::string_view yearsLabel = "控除の年数（years）";
    const auto yearsAccepted = [] { return CountRange(1, 15, "年。新築は 13、中古は 10"); };
    credit.years = static_cast<int>(c.Number(required("years", yearsLabel, yearsAccepted),
                                             "tax.years", yearsLabel, yearsAccepted, 0, true, 1, 15));
    constexpr std::string_view rateLabel = "控除率（rate）";
    constexpr std::string_view rateAccepted =
        "0 から 2 までの数（%、小数は 3 桁まで。2022 年からの入居は 0.7、それより前は 1.0）";
    credit.rate = static_cast<MilliPercent>(c.Number(required("rate", rateLabel, rateAccepted),
                                                     "tax.rate", rateLabel, rateAccepted, 3, false, 0, 2000));
    constexpr std::string_view limitLabel = "控除の対象になる残高の上限（limit）";
    credit.limit = c.Yen(required("limit", limitLabel, [] { return YenRange(0, kMaxYen); }), "tax.limit",
                         limitLabel);
}

void ReadHouse(const Checker& c, const Value& object, TaxCredit& credit) {
    TaxHouse house;
    HouseFacts& facts = house.facts;
    constexpr std::string_view kindLabel = "住宅の種類（house）";
    facts.kind = static_cast<HouseKind>(
        c.Word(*Checker::Member(object, "house"), "tax.house", kindLabel, [] { return KindsAccepted(); },
               kHouseKindWords));
    if (const Value* value = Checker::Member(object, "household"); value != nullptr && !value->IsNull()) {
        facts.household = static_cast<Household>(
            c.Word(*value, "tax.household", "世帯（household）",
                   "\"general\"（一般の世帯）か \"child_or_young\"（子育て世帯・若者夫婦世帯：19 歳未満の扶養親族がいる、"
                   "または夫婦のどちらかが 40 歳未満）",
                   kHouseholdWords));
    }
    constexpr std::string_view moveInLabel = "入居の年月（move_in）";
    const auto moveInAccepted = [] {
        return MonthText(kFirstRuleMonth) + " から " + MonthText(kLastRuleMonth) + " までの" +
               std::string(kMonthAccepted);
    };
    const Value* moveIn = Checker::Member(object, "move_in");
    if (moveIn == nullptr) c.RejectMissing("tax.move_in", moveInLabel, moveInAccepted);
    facts.moveIn = c.Month(*moveIn, "tax.move_in", moveInLabel, moveInAccepted);
    if (facts.moveIn < kFirstRuleMonth || facts.moveIn > kLastRuleMonth) {
        c.RejectValue("tax.move_in", moveInLabel, moveInAccepted,
                      MonthText(facts.moveIn) + " の入居の控除の額は、まだ確かめていません。" + std::string(kByHand));
    }
    std::optional<int> consumptionTax;
    if (const Value* value = Checker::Member(object, "consumption_tax"); value != nullptr && !value->IsNull()) {
        constexpr std::string_view label = "買ったときの消費税（consumption_tax）";
        constexpr std::string_view accepted =
            "0、5、8 か 10（%。新築は 2019 年 10 月からの入居で 10、それより前は 8。中古は個人から買ったとき 0、"
            "事業者から買ったとき 8 か 10）";
        const auto rate = static_cast<int>(c.Number(*value, "tax.consumption_tax", label, accepted, 0, true, 0, 10));
        if (rate != 0 && rate != 5 && rate != 8 && rate != 10) {
            c.RejectValue("tax.consumption_tax", label, accepted, std::to_string(rate) + " は消費税の率ではありません。");
        }
        if (!ConsumptionTaxPossible(rate, facts.moveIn)) {
            c.RejectValue("tax.consumption_tax", label, accepted,
                          std::to_string(rate) + "% の消費税は " + MonthText(facts.moveIn) +
                              " の入居ではまだかかっていません（8% は 2014 年 4 月から、10% は 2019 年 10 月から）。");
        }
        consumptionTax = rate;
    }
    const auto flag = [&](const char* key, std::string_view label, std::string_view accepted) {
        const Value* value = Checker::Member(object, key);
        return value != nullptr && !value->IsNull() &&
               c.Flag(*value, std::string("tax.") + key, label, accepted);
    };
    facts.permit2023 = flag("permit_2023", "2023 年までの建築確認（permit_2023）",
                            "true（その他の住宅（新築）で、2023 年 12 月 31 日までに建築確認を受けた、または 2024 年 6 月 30 日"
                            "までに建築された）か false");
    facts.contract2021 = flag("contract_2021", "2021 年の契約（contract_2021）",
                              "true（2022 年の入居で、注文住宅は 2021 年 9 月まで、分譲住宅・中古住宅は 2021 年 11 月までに"
                              "契約した）か false");
    facts.consumptionTax = consumptionTax.value_or(DefaultConsumptionTax(facts.kind, facts.moveIn, facts.contract2021));
    if (!HouseKindOffered(facts.kind, facts.moveIn, facts.contract2021)) {
        const bool earlier = facts.contract2021 && YearOf(facts.moveIn) == 2022;
        c.RejectValue("tax.house", kindLabel, [] { return KindsAccepted(); },
                      std::string(HouseKindTitle(facts.kind)) + "は " + MonthText(facts.moveIn) + " の入居" +
                          (earlier ? "（2021 年の契約で 2021 年までの決まり）" : "") + "の区分にありません（ZEH水準・省エネ基準の区分は 2022 年からの入居）。" +
                          KindsOf(facts.moveIn, facts.contract2021) + " から選んでください。");
    }
    if (const Value* value = Checker::Member(object, "building_price"); value != nullptr && !value->IsNull()) {
        house.buildingPrice = c.Yen(*value, "tax.building_price", "建物の価格（building_price、消費税を除く）");
    }
    const RuleAnswer answer = CreditRule(facts);
    if (answer.problem == RuleProblem::ConsumptionTaxNotThen) {
        c.RejectValue("tax.consumption_tax", "買ったときの消費税（consumption_tax）", "0、5、8 か 10",
                      std::to_string(facts.consumptionTax) + "% の消費税は " + MonthText(facts.moveIn) +
                          " の入居ではかかっていません。");
    }
    credit.moveIn = YearOf(facts.moveIn);
    credit.moveInMonth = facts.moveIn;
    credit.years = answer.figures.years;
    credit.rate = answer.figures.milliRate;
    credit.limit = answer.figures.limit;
    credit.laterYearsByPrice = answer.figures.laterYearsByPrice;
    credit.house = house;
}

}  // namespace

void ReadTax(const Checker& c, const Value* value, std::optional<TaxCredit>& tax) {
    tax.reset();
    if (value == nullptr || value->IsNull()) return;
    const Value& object = c.Object(*value, "tax", "住宅ローン控除（tax）",
                                   {"house", "household", "move_in", "consumption_tax", "permit_2023",
                                    "contract_2021", "building_price", "years", "rate", "limit", "cap"});
    // Either form, never both: the figures the homeowner typed or the house the rule reads.
    const Value* house = Checker::Member(object, "house");
    const bool byHouse = house != nullptr && !house->IsNull();
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const std::string key(member->name.GetString(), member->name.GetStringLength());
        const bool houseKey = key == "household" || key == "consumption_tax" || key == "permit_2023" ||
                              key == "contract_2021" || key == "building_price";
        const bool figuresKey = key == "years" || key == "rate" || key == "limit";
        std::string message;
        if (byHouse && figuresKey) {
            message = "住宅の種類（house）を書いたときは、控除の年数・控除率・借入限度額は住宅の種類と入居の年月から決まります。\"";
            message += key;
            message += "\" を消すか、house を消して数値で書いてください。";
        } else if (!byHouse && houseKey && !member->value.IsNull()) {
            message = "\"";
            message += key;
            message += "\" は住宅の種類（house）から控除を決めるときの項目です。house を書くか、この項目を消してください。";
        }
        if (!message.empty()) c.Reject(Checker::Join("tax", key), std::move(message));
    }
    TaxCredit credit;
    if (byHouse) {
        ReadHouse(c, object, credit);
    } else {
        ReadFigures(c, object, credit);
    }
    if (const Value* cap = Checker::Member(object, "cap"); cap != nullptr && !cap->IsNull()) {
        credit.cap = c.Yen(*cap, "tax.cap", "1 年に控除できる税額（cap）");
    }
    tax = credit;
}

}  // namespace tavrelo::document
