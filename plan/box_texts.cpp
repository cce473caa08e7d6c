// Reading a plan's loan boxes whole, the rates at most in thousandths of a percent.
// SPDX-License-Identifier: MIT
#include "box_texts.h"

#include <array>

#include "amount_text.h"

namespace tavrelo {

namespace {

using K = TextKind;

// By InputField.
constexpr std::array<BoxRule, kLoanFieldCount> kContractRules = {{
    {K::ManYen, "借入額"},
    {K::ManYen, "うちボーナス分", false, true},
    {K::Percent, "金利"},
    {K::Count, "返済期間"},
    {K::Count, "契約した年"},
    {K::Count, "契約した月"},
    {K::Count, "借り換え予定の年"},
    {K::Count, "借り換え予定の月"},
    {K::Percent, "借り換え後の金利", false, false, "借換後金利"},
}};

// By StatementField.
constexpr std::array<BoxRule, kLoanFieldCount> kStatementRules = {{
    {K::Yen, "残高"},
    {K::Yen, "うちボーナス分", false, true},
    {K::Count, "残り返済期間の年数"},
    {K::Count, "残り返済期間の月数"},
    {K::Percent, "金利"},
    {K::Count, "ボーナス返済月", true},
    {K::Count, "借り換え予定の年"},
    {K::Count, "借り換え予定の月"},
    {K::Percent, "借り換え後の金利", false, false, "借換後金利"},
}};

std::string Message(const BoxRule& rule, bool empty) {
    const std::string name(rule.name);
    if (empty) {
        if (rule.zeroForNone) return name + "を入力してください（ボーナス返済がなければ 0 です）";
        return name + "を入力してください";
    }
    switch (rule.kind) {
        case K::Count: return name + "は整数（半角または全角の数字）で入力してください";
        case K::Percent:
        case K::Change:
            return name + "は 1.5 のように数字で入力してください（小数点は「.」です）";
        case K::ManYen:
            return name + "は万円単位の数字で入力してください（例：3000、3,000）";
        case K::Yen:
            return name + "は円単位の整数で入力してください（例：25304369、25,304,369円）";
        case K::Month:
        case K::Discounts: break;  // no box of the plan reads these
    }
    return name;
}

// A rate finer than the thousandths of a percent the ledgers reckon interest in.
std::string StepMessage(const BoxRule& rule) {
    const std::string_view name = rule.stepName.empty() ? rule.name : rule.stepName;
    return std::string(name) + "は 0.001％ 単位（小数点以下3桁まで）で入力してください";
}

PlanField FieldOf(LoanWay way, std::size_t index) {
    if (way == LoanWay::Contract) return ToPlanField(static_cast<InputField>(index));
    return ToPlanField(static_cast<StatementField>(index));
}

}  // namespace

const BoxRule& LoanBoxRule(LoanWay way, std::size_t index) {
    return (way == LoanWay::Contract ? kContractRules : kStatementRules)[index];
}

std::optional<PlanFailure> ReadBoxTexts(LoanWay way, const LoanTexts& typed, LoanTexts& plain) {
    LoanTexts out = typed;
    for (std::size_t i = 0; i < kLoanFieldCount; ++i) {
        const BoxRule& rule = LoanBoxRule(way, i);
        if (AsciiAmountText(typed[i]).empty()) {
            if (!rule.emptyAllowed) return PlanFailure{Message(rule, true), FieldOf(way, i)};
            out[i] = std::string(1, '0');  // not a literal: GCC 12 warns falsely on it
            continue;
        }
        const std::optional<std::string> text = ReadTypedNumber(typed[i], rule.kind);
        if (!text) return PlanFailure{Message(rule, false), FieldOf(way, i)};
        out[i] = *text;
    }
    plain = out;
    // Once every box reads as a number: the rates, in field order, at most in thousandths.
    for (std::size_t i = 0; i < kLoanFieldCount; ++i) {
        const BoxRule& rule = LoanBoxRule(way, i);
        if (rule.kind == K::Percent && FractionDigits(out[i]) > 3)
            return PlanFailure{StepMessage(rule), FieldOf(way, i)};
    }
    return std::nullopt;
}

}  // namespace tavrelo
