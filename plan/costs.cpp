// The six costs of refinancing read from their texts.
// SPDX-License-Identifier: MIT
#include "costs.h"

#include <array>

#include "amount_text.h"
#include "percentage_fee.h"
#include "stamp_duty.h"
#include "values.h"

namespace tavrelo {

namespace {

constexpr std::string_view kYenSign = "円";

struct CostRule {
    std::string_view message;
    bool percentAllowed;
};

// By CostField.
constexpr std::array<CostRule, kCostFieldCount> kCostRules = {{
    {"計算可能な事務手数料の範囲は 0～999,999,999円（整数）または 借入残高の0～100％ です", true},
    {"計算可能な保証料の範囲は 0～999,999,999円（整数）または 借入残高の0～100％ です", true},
    {"計算可能な登記費用の範囲は 0～999,999,999円（整数） です", false},
    {"計算可能な印紙税の範囲は 0～999,999,999円（整数） です（空欄なら借入残高から求めます）",
     false},
    {"計算可能な繰上返済手数料の範囲は 0～999,999,999円（整数） です", false},
    {"計算可能な保証料の戻りの範囲は 0～999,999,999円（整数） です", false},
}};

struct CostReading {
    bool valid = false;
    bool empty = false;
    bool percent = false;
    bool percentSign = false;  // written with a trailing "%"
    double number = 0;
    std::string digits;        // a percentage's plain decimal text
};

// The whole part and the fraction's digits of a plain decimal text.
struct DecimalParts {
    std::string_view whole, fraction;
};

DecimalParts PartsOf(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return {text, {}};
    return {text.substr(0, point), text.substr(point + 1)};
}

// At most 100, decided on the digits, not on their nearest double.
bool AtMost100(std::string_view text) {
    DecimalParts parts = PartsOf(text);
    while (!parts.whole.empty() && parts.whole.front() == '0') parts.whole.remove_prefix(1);
    if (parts.whole.size() != 3) return parts.whole.size() < 3;
    if (parts.whole > "100") return false;
    if (parts.whole < "100") return true;
    return parts.fraction.find_first_not_of('0') == std::string_view::npos;
}

// A plain decimal text without the zeros that do not change it: "02.50" is "2.5", "3.0" is "3".
std::string Canonical(std::string_view digits) {
    DecimalParts parts = PartsOf(digits);
    while (parts.whole.size() > 1 && parts.whole.front() == '0') parts.whole.remove_prefix(1);
    while (!parts.fraction.empty() && parts.fraction.back() == '0') parts.fraction.remove_suffix(1);
    std::string out(parts.whole.empty() ? std::string_view("0") : parts.whole);
    if (!parts.fraction.empty()) {
        out += '.';
        out.append(parts.fraction);
    }
    return out;
}

// A text ending in "%" is a percentage whatever the unit says, one ending in "円" whole yen.
CostReading ReadCostText(std::string_view typed, FeeUnit unit, bool percentAllowed) {
    CostReading r;
    const std::string text = AsciiAmountText(typed);
    if (text.empty()) {
        r.valid = r.empty = true;
        return r;
    }
    r.percentSign = text.ends_with('%');
    r.percent = r.percentSign || (unit == FeeUnit::Percent && !text.ends_with(kYenSign));
    if (r.percent && !percentAllowed) return r;
    const std::optional<std::string> number =
        ReadTypedNumber(text, r.percent ? TextKind::Percent : TextKind::Yen);
    // A cost is never negative, nor written with a sign.
    if (!number || number->front() == '-' || text.front() == '+') return r;
    r.number = TextToNumber(*number);
    if (r.percent) r.digits = *number;
    r.valid = r.percent ? AtMost100(*number) : r.number <= static_cast<double>(kMaxCostYen);
    return r;
}

}  // namespace

std::optional<PlanFailure> ReadCosts(const CostTexts& texts, std::int64_t balance, PlanCosts& costs,
                                     CostTexts& written) {
    written = texts;
    std::array<std::int64_t, kCostFieldCount> yen{};
    for (std::size_t i = 0; i < kCostFieldCount; ++i) {
        const auto field = static_cast<CostField>(i);
        const FeeUnit unit = field == CostField::Handling    ? texts.handlingUnit
                             : field == CostField::Guarantee ? texts.guaranteeUnit
                                                             : FeeUnit::Yen;
        const CostReading r = ReadCostText(texts.texts[i], unit, kCostRules[i].percentAllowed);
        if (!r.valid) {
            return PlanFailure{std::string(kCostRules[i].message), ToPlanField(field)};
        }
        if (r.empty) {
            written.texts[i].clear();
            yen[i] = field == CostField::Stamp ? StampDuty(static_cast<double>(balance)) : 0;
        } else if (r.percent) {
            // The digits the fee was reckoned on, not their nearest double: a text of more digits
            // than a double holds would read back as another fee.
            written.texts[i] = Canonical(r.digits) + (r.percentSign ? "%" : "");
            yen[i] = PercentOf(balance, r.digits);
        } else {
            // Under ％ the sign that made it yen is kept, so that the text reads the same again.
            written.texts[i] = IntToText(static_cast<std::int64_t>(r.number)) +
                               std::string(unit == FeeUnit::Percent ? kYenSign : "");
            yen[i] = static_cast<std::int64_t>(r.number);
        }
    }
    costs = PlanCosts{yen[0], yen[1], yen[2], yen[3], yen[4], yen[5]};
    return std::nullopt;
}

}  // namespace tavrelo
