// The offers of a comparison document read and checked, each with its fees and costs.
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
        return YenRange(0, kMaxYen) + "か、割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"。"
                                       "諸費用を現金で払う案では残高に、諸費用を一つでも借り入れる案（financed）では"
                                       "諸費用を含めた借入額に対する割合）";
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

// "financed": true (every cost borrowed), false (none) or the names of the borrowed costs.
BorrowedCosts ReadBorrowed(const Checker& c, const Value& value, const std::string& path) {
    constexpr std::string_view label = "諸費用の借り入れ（financed）";
    if (value.IsBool()) return value.GetBool() ? BorrowedCosts::All() : BorrowedCosts::None();
    if (!value.IsArray()) c.RejectType(path, label, kBorrowed, value);
    BorrowedCosts borrowed;
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        const std::string at = Checker::Index(path, i);
        const Value& name = value[i];
        if (!name.IsString()) c.RejectType(at, label, kBorrowed, name);
        const std::string_view text(name.GetString(), name.GetStringLength());
        if (text == "refund") {
            c.RejectValue(at, label, kBorrowed,
                          "保証料の戻り（refund）は受け取るお金なので、借入には含められません。");
        }
        const std::optional<CostItem> named = CostItemOfWord(text);
        if (!named) c.RejectValue(at, label, kBorrowed, c.QuotedText(text) + "は使えません。");
        const CostItem item = *named;
        if (borrowed.Has(item)) {
            c.Reject(at, c.QuotedText(text) + "が 2 回書かれています。借入に含める費用は 1 回ずつ書いてください。");
        }
        borrowed.Set(item, true);
    }
    return borrowed;
}

// "discounts": up to eight periods {"months": m, "less": d}, one after another from the first
// payment.
void ReadDiscounts(const Checker& c, const Value& value, const std::string& path, std::vector<Discount>& discounts) {
    constexpr std::string_view label = "当初の金利引き下げ（discounts）";
    constexpr std::string_view accepted =
        "0 から 8 個の期間 {\"months\": 月数, \"less\": 引き下げ幅} の配列（最初の返済から順に続く期間）";
    if (!value.IsArray()) c.RejectType(path, label, accepted, value);
    if (value.Size() > static_cast<rapidjson::SizeType>(kMaxLoans)) {
        c.RejectValue(path, label, accepted, std::to_string(value.Size()) + " 個書かれています。");
    }
    for (rapidjson::SizeType k = 0; k < value.Size(); ++k) {
        const std::string at = Checker::Index(path, k);
        const Value& object = c.Object(value[k], at, "引き下げの期間", {"months", "less"});
        Discount& discount = discounts.emplace_back();
        constexpr std::string_view monthsLabel = "引き下げの月数（months）";
        const Value* months = Checker::Member(object, "months");
        const auto monthsAccepted = [] { return CountRange(1, kMaxMonths, "月数"); };
        if (months == nullptr) c.RejectMissing(at + ".months", monthsLabel, monthsAccepted);
        discount.months = c.Count(*months, at + ".months", monthsLabel, 1, kMaxMonths, "月数");
        constexpr std::string_view lessLabel = "引き下げ幅（less）";
        const Value* less = Checker::Member(object, "less");
        if (less == nullptr) c.RejectMissing(at + ".less", lessLabel, RateRange(0, kMaxRate));
        discount.less = c.Rate(*less, at + ".less", lessLabel, 0, kMaxRate);
    }
}

// What the lender asks: the age limit at the last payment, the longest term, the screening
// rate and the highest repayment ratio.
void ReadEligibility(const Checker& c, const Value& object, const std::string& path, Eligibility& lender) {
    auto field = [&](const char* key) { return path + "." + key; };
    if (const Value* age = Checker::Member(object, "age_limit")) {
        lender.ageLimit = c.Count(*age, field("age_limit"), "完済時の年齢の上限（age_limit）", 18, 100, "歳");
    }
    if (const Value* years = Checker::Member(object, "max_years")) {
        lender.maxYears = c.Count(*years, field("max_years"), "最長の返済期間（max_years）", 1, 50, "年");
    }
    if (const Value* rate = Checker::Member(object, "screening_rate")) {
        lender.screeningRate = c.Rate(*rate, field("screening_rate"), "審査金利（screening_rate）", 0, kMaxRate);
    }
    if (const Value* ratio = Checker::Member(object, "max_ratio")) {
        const auto accepted = [] { return std::string("0 より大きく 100 までの数（%、小数は 3 桁まで）"); };
        lender.maxRatio = static_cast<MilliPercent>(c.Number(*ratio, field("max_ratio"),
                                                             "返済負担率の上限（max_ratio）", accepted, 3, false, 1,
                                                             100'000));
    }
}

void ReadOffer(const Checker& c, const Value& value, std::size_t index, ComparisonInput& input,
               Offer& offer) {
    const std::string path = Checker::Index("offers", index);
    const Value& object =
        c.Object(value, path, "借り換えの案",
                 {"name", "kind", "rate", "months", "fixed_years", "after_rate", "rule", "add_on",
                  "discounts", "handling", "guarantee", "registration", "stamp", "financed", "age_limit",
                  "max_years", "screening_rate", "max_ratio"});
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
    if (const Value* discounts = at("discounts")) ReadDiscounts(c, *discounts, field("discounts"), offer.discounts);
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
        offer.financed = ReadBorrowed(c, *financed, field("financed"));
    }
    std::int64_t principal = 0;
    ContractStatus status = ContractStatus::Settled;
    CostsOf(input, offer, principal, status);
    constexpr std::string_view onlyWithin =
        "諸費用は、借入額が 999,999,999 円以内に収まるときだけ借入に含められます（financed）。";
    if (status == ContractStatus::NeverSettles) {
        c.Reject(field("financed"), "借入に含める事務手数料と保証料の割合が合わせて 100% 以上なので、諸費用を含めた借入額が"
                                    "どこまでも増えて決まりません。" + std::string(onlyWithin));
    }
    if (status == ContractStatus::TooLarge || principal > kMaxYen) {
        c.Reject(field("financed"), "諸費用を含めた借入額 " + Grouped(principal) + " 円が 999,999,999 円を超えます。" +
                                        std::string(onlyWithin));
    }
    ReadEligibility(c, object, path, offer.eligibility);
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
