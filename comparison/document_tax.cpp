// The housing-loan tax credit of a comparison document read and checked.
// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "document_limits.h"
#include "document_sections.h"
#include "document_texts.h"

namespace tavrelo::document {

void ReadTax(const Checker& c, const Value* value, std::optional<TaxCredit>& tax) {
    tax.reset();
    if (value == nullptr || value->IsNull()) return;
    const Value& object = c.Object(*value, "tax", "住宅ローン控除（tax）",
                                   {"move_in", "years", "rate", "limit", "cap"});
    TaxCredit credit;
    auto required = [&](const char* key, std::string_view label, const Accepted& accepted) -> const Value& {
        const Value* member = Checker::Member(object, key);
        if (member == nullptr) c.RejectMissing(std::string("tax.") + key, label, accepted);
        return *member;
    };
    constexpr std::string_view moveInLabel = "入居の年（move_in）";
    const auto moveInAccepted = [] { return CountRange(kFirstYear, kLastYear, "西暦の年"); };
    credit.moveIn = static_cast<int>(c.Number(required("move_in", moveInLabel, moveInAccepted),
                                              "tax.move_in", moveInLabel, moveInAccepted, 0, true,
                                              kFirstYear, kLastYear));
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
    if (const Value* cap = Checker::Member(object, "cap"); cap != nullptr && !cap->IsNull()) {
        credit.cap = c.Yen(*cap, "tax.cap", "1 年に控除できる税額（cap）");
    }
    tax = credit;
}

}  // namespace tavrelo::document
