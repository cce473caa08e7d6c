// The offers of a comparison document read and checked, each with its fees and costs.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "comparison.h"
#include "comparison_document.h"
#include "document_limits.h"
#include "document_sections.h"
#include "document_texts.h"
#include "document_words.h"

namespace tavrelo::document {

namespace {

Fee ReadFee(const Checker& c, const Value& value, const std::string& path, std::string_view label) {
    const auto accepted = [] {
        return YenRange(0, kMaxYen) + "か、残高に対する割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"）";
    };
    Fee fee;
    if (value.IsUint64()) {
        fee.yen = c.Number(value, path, label, accepted, 0, true, 0, kMaxYen);
        return fee;
    }
    if (!value.IsString()) c.RejectType(path, label, accepted, value);
    std::string_view text(value.GetString(), value.GetStringLength());
    bool shaped = text.size() >= 2 && text.back() == '%';
    if (shaped) text.remove_suffix(1);
    const std::size_t dot = text.find('.');
    shaped = shaped && !text.empty() && text.front() != '.' && text.back() != '.' &&
             text.find_first_not_of("0123456789.") == std::string_view::npos &&
             (dot == std::string_view::npos || text.find('.', dot + 1) == std::string_view::npos);
    if (!shaped) {
        c.RejectValue(path, label, accepted,
                      c.QuotedText(std::string_view(value.GetString(), value.GetStringLength())) +
                          "は読めません。");
    }
    std::int64_t scaled = 0;
    const NumberProblem problem = ScaledValue(text, 3, scaled);
    if (problem == NumberProblem::TooManyDecimals) {
        c.RejectValue(path, label, accepted, c.QuotedText(std::string(text) + "%") + "は小数が 4 桁以上あります。");
    }
    if (problem == NumberProblem::OutOfRange || scaled > 100'000) {
        c.RejectValue(path, label, accepted, c.QuotedText(std::string(text) + "%") + "は範囲の外です。");
    }
    fee.percent = true;
    fee.milliPercent = static_cast<std::int32_t>(scaled);
    return fee;
}

void ReadOffer(const Checker& c, const Value& value, std::size_t index, ComparisonInput& input,
               Offer& offer) {
    const std::string path = Checker::Index("offers", index);
    const Value& object =
        c.Object(value, path, "借り換えの案",
                 {"name", "kind", "rate", "months", "fixed_years", "after_rate", "rule", "add_on",
                  "handling", "guarantee", "registration", "stamp", "financed"});
    offer = Offer{};
    auto at = [&](const char* key) { return Checker::Member(object, key); };
    auto field = [&](const char* key) { return path + "." + key; };
    if (const Value* name = at("name")) offer.name = c.Text(*name, field("name"), "案の名前（name）");
    if (const Value* kind = at("kind")) {
        offer.kind = static_cast<RateKind>(
            c.Word(*kind, field("kind"), "金利の種類（kind）", kOfferKinds, kOfferKindWords));
    }
    constexpr std::string_view rateLabel = "金利（rate）";
    const Value* rate = at("rate");
    if (rate == nullptr) c.RejectMissing(field("rate"), rateLabel, RateRange(0, kMaxRate));
    offer.rate = c.Rate(*rate, field("rate"), rateLabel, 0, kMaxRate);
    offer.months = input.current.months;
    offer.monthsAsCurrent = at("months") == nullptr;
    if (const Value* months = at("months")) {
        offer.months = c.Count(*months, field("months"), "返済回数（months）", 1, kMaxMonths, "月数");
    }
    if (offer.kind == RateKind::FixedPeriod) {
        constexpr std::string_view yearsLabel = "固定期間（fixed_years）";
        const int longest = std::min(50, (offer.months - 1) / 12);
        if (longest < 1) {
            c.Reject(field("fixed_years"),
                     "固定期間（fixed_years）は返済回数（" + std::to_string(offer.months) +
                         " か月）より短くなければなりません。固定期間選択の案では、返済回数（months）を "
                         "13 か月以上にしてください。");
        }
        const auto yearsAccepted = [&] {
            return CountRange(1, longest, "年。返済回数 " + std::to_string(offer.months) + " か月より短い期間");
        };
        const Value* years = at("fixed_years");
        if (years == nullptr) c.RejectMissing(field("fixed_years"), yearsLabel, yearsAccepted);
        offer.fixedYears = static_cast<int>(
            c.Number(*years, field("fixed_years"), yearsLabel, yearsAccepted, 0, true, 1, longest));
        constexpr std::string_view afterLabel = "固定期間後の金利（after_rate）";
        const Value* after = at("after_rate");
        if (after == nullptr) c.RejectMissing(field("after_rate"), afterLabel, RateRange(0, kMaxRate));
        offer.afterRate = c.Rate(*after, field("after_rate"), afterLabel, 0, kMaxRate);
    }
    if (const Value* rule = at("rule"); rule != nullptr && offer.kind != RateKind::Fixed) {
        offer.rule = RuleOf(c.Word(*rule, field("rule"), "返済額の見直し方（rule）", kRules, kRuleWords));
    }
    if (const Value* addOn = at("add_on")) {
        offer.addOn = c.Rate(*addOn, field("add_on"), "上乗せ金利（add_on）", 0, 2000);
    }
    if (const Value* handling = at("handling")) {
        offer.handling = ReadFee(c, *handling, field("handling"), "事務手数料（handling）");
    }
    if (const Value* guarantee = at("guarantee")) {
        offer.guarantee = ReadFee(c, *guarantee, field("guarantee"), "保証料（guarantee）");
    }
    if (const Value* registration = at("registration")) {
        offer.registration = c.Yen(*registration, field("registration"), "登記などの費用（registration）");
    }
    if (const Value* stamp = at("stamp"); stamp != nullptr && !stamp->IsNull()) {
        const auto accepted = [] {
            return YenRange(0, kMaxYen) + "か null（null か省略で、契約金額の印紙税額表から）";
        };
        offer.stamp = c.Number(*stamp, field("stamp"), "印紙税（stamp）", accepted, 0, true, 0, kMaxYen);
    }
    if (const Value* financed = at("financed")) {
        offer.financed = c.Flag(*financed, field("financed"), "諸費用の借り入れ（financed）",
                                "true（諸費用を新しい借入に含める）か false（現金で払う）");
    }
    std::int64_t principal = 0;
    CostsOf(input, offer, principal);
    if (principal > kMaxYen) {
        c.Reject(field("financed"), "諸費用を含めた借入額 " + Grouped(principal) +
                                        " 円が 999,999,999 円を超えます。諸費用の借り入れ（financed）は、"
                                        "借入額が 999,999,999 円以内に収まるときだけ true にできます。");
    }
    const int firstBonus = FirstBonusMonth(input.refinance, input.current.bonusMonth);
    if (input.current.bonusBalance > 0 && firstBonus >= offer.months) {
        c.Reject(field("months"), "新しい借入の期間にボーナス月がありません。ボーナス返済分があるので、"
                                  "返済回数（months）は最初のボーナス月 " +
                                      MonthText(input.refinance + firstBonus) + " まで届く " +
                                      std::to_string(firstBonus + 1) + " 以上にしてください。");
    }
}

}  // namespace

void ReadOffers(const Checker& c, const Value* value, ComparisonInput& input) {
    constexpr std::string_view label = "借り換えの案（offers）";
    constexpr std::string_view accepted = "1 から 8 個の案 {\"name\": …, \"rate\": …, …} の配列";
    if (value == nullptr) c.RejectMissing("offers", label, accepted);
    if (!value->IsArray()) c.RejectType("offers", label, accepted, *value);
    if (value->Empty() || value->Size() > kMaxLoans) {
        c.RejectValue("offers", label, accepted, std::to_string(value->Size()) + " 個書かれています。");
    }
    input.offers.resize(value->Size());
    for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
        ReadOffer(c, (*value)[i], i, input, input.offers[i]);
    }
}

}  // namespace tavrelo::document
