// The early repayments of a comparison document read and checked: each amount in yen or the
// cash an offer costs, its kind, fee and repetitions, and that every repetition finds the loan
// still owing at least the amount in every scenario.
// SPDX-License-Identifier: MIT
#include <array>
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

std::string ScenarioName(const ComparisonInput& input, int scenario) {
    if (input.scenarios.empty()) return "据え置き";
    const std::string& name = input.scenarios[static_cast<std::size_t>(scenario)].name;
    return name.empty() ? "シナリオ " + std::to_string(scenario + 1) : name;
}

void ReadPrepayment(const Checker& c, const Value& value, std::size_t index, const ComparisonInput& input,
                    Prepayment& prepayment) {
    const std::string path = Checker::Index("prepayments", index);
    const Value& object = c.Object(value, path, "繰上返済", {"name", "amount", "like", "kind", "fee", "every", "times"});
    prepayment = Prepayment{};
    auto at = [&](const char* key) { return Checker::Member(object, key); };
    auto field = [&](const char* key) { return path + "." + key; };
    if (const Value* name = at("name")) prepayment.name = c.Text(*name, field("name"), "繰上返済の名前（name）");

    constexpr std::string_view amountLabel = "繰上返済額（amount）";
    const auto amountAccepted = [] {
        return YenRange(kMinPrepayment, kMaxYen) + "か、案の現金での費用と同じ額にする \"cash\"（like に案の番号）";
    };
    const Value* amount = at("amount");
    if (amount == nullptr) c.RejectMissing(field("amount"), amountLabel, amountAccepted);
    const Value* like = at("like");
    const bool cash = amount->IsString() && std::string_view(amount->GetString(), amount->GetStringLength()) == kCashWord;
    if (cash) {
        constexpr std::string_view likeLabel = "費用と同じ額にする案の番号（like）";
        const int last = static_cast<int>(input.offers.size()) - 1;
        const auto likeAccepted = [&] {
            return CountRange(0, last, "借り換えの案（offers）の 0 から数えた番号");
        };
        if (like == nullptr) c.RejectMissing(field("like"), likeLabel, likeAccepted);
        const int offer = static_cast<int>(c.Number(*like, field("like"), likeLabel, likeAccepted, 0, true, 0, last));
        std::int64_t principal = 0;
        const std::int64_t offerCash = CostsOf(input, input.offers[static_cast<std::size_t>(offer)], principal).cash;
        if (offerCash < kMinPrepayment) {
            const std::string& name = input.offers[static_cast<std::size_t>(offer)].name;
            c.Reject(field("amount"), "案 " + std::to_string(offer) + (name.empty() ? "" : "（" + name + "）") +
                                          "の現金での費用は " + Grouped(offerCash) + " 円で、繰上返済の最低額 " +
                                          Grouped(kMinPrepayment) + " 円に届きません。繰上返済額（amount）は " +
                                          amountAccepted() + "で書いてください。");
        }
        prepayment.like = offer;
        prepayment.amount = offerCash;
    } else {
        if (!amount->IsNumber()) c.RejectType(field("amount"), amountLabel, amountAccepted, *amount);
        prepayment.amount = c.Number(*amount, field("amount"), amountLabel, amountAccepted, 0, true, kMinPrepayment, kMaxYen);
        if (like != nullptr) {
            c.Reject(field("like"), "案の番号（like）は、繰上返済額（amount）が \"cash\"（案の費用と同じ額）のときだけ書けます。"
                                    "金額を円で書いたときは like を消してください。");
        }
    }

    constexpr std::string_view kindLabel = "繰上返済の種類（kind）";
    constexpr std::string_view kindAccepted = "\"shorten\"（期間短縮型）か \"lower\"（返済額軽減型）";
    const Value* kind = at("kind");
    if (kind == nullptr) c.RejectMissing(field("kind"), kindLabel, kindAccepted);
    prepayment.kind = c.Word(*kind, field("kind"), kindLabel, kindAccepted, kPrepaymentKindWords) == 0
                          ? PrepaymentKind::Shorten
                          : PrepaymentKind::Lower;
    if (const Value* fee = at("fee")) prepayment.fee = c.Yen(*fee, field("fee"), "繰上返済の手数料（fee）");

    if (const Value* times = at("times")) {
        prepayment.times = c.Count(*times, field("times"), "繰上返済の回数（times）", 1, kMaxMonths, "回");
    }
    constexpr std::string_view everyLabel = "繰上返済の間隔（every）";
    const Value* every = at("every");
    if (every != nullptr) {
        const int months = c.Count(*every, field("every"), everyLabel, 1, kMaxMonths, "か月");
        if (prepayment.times > 1) prepayment.every = months;
    } else if (prepayment.times > 1) {
        c.RejectMissing(field("every"), everyLabel,
                        CountRange(1, kMaxMonths, "か月。回数（times）が 2 回以上なので、何か月ごとに繰り返すか"));
    }

    const PrepaymentCheck check = CheckPrepayment(input, prepayment);
    if (check.repetition < 0) return;
    const std::string which = prepayment.times > 1 ? std::to_string(check.repetition + 1) + " 回目（" +
                                                         MonthText(check.month) + "）の繰上返済"
                                                   : "繰上返済";
    const std::string where = input.scenarios.size() > 1 ? "金利の見通し「" + ScenarioName(input, check.scenario) + "」では、" : "";
    if (check.ended && check.repetition == 0) {
        c.Reject(field("amount"), "借り換えの月の返済でローンの返済が終わるので、繰上返済はできません。"
                                  "繰上返済（prepayments）を消してください。");
    }
    if (check.ended) {
        c.Reject(field("amount"), where + which + "の月にはローンの返済が終わっています。回数（times）か間隔（every）を"
                                            "減らして、最後の返済より前に収めてください。");
    }
    c.Reject(field("amount"), where + which + "の " + Grouped(prepayment.amount) + " 円が、その月の返済後に残る " +
                                  Grouped(check.owed) + " 円を超えます。繰上返済額（amount）は残る額以内にしてください" +
                                  (prepayment.times > 1 ? "（回数（times）を減らすこともできます）。" : "。"));
}

}  // namespace

void ReadPrepayments(const Checker& c, const Value* value, ComparisonInput& input) {
    input.prepayments.clear();
    if (value == nullptr) return;
    constexpr std::string_view label = "繰上返済（prepayments）";
    constexpr std::string_view accepted = "0 から 4 個の繰上返済 {\"name\": …, \"amount\": …, \"kind\": …} の配列";
    if (!value->IsArray()) c.RejectType("prepayments", label, accepted, *value);
    if (value->Size() > kMaxPrepayments) {
        c.RejectValue("prepayments", label, accepted, std::to_string(value->Size()) + " 個書かれています。");
    }
    input.prepayments.resize(value->Size());
    for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
        ReadPrepayment(c, (*value)[i], i, input, input.prepayments[i]);
    }
}

}  // namespace tavrelo::document
