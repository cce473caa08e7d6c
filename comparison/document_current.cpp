// The current loan's sections of a comparison document read and checked: the loan itself, and
// the costs of leaving it.
// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "comparison_document.h"
#include "document_limits.h"
#include "document_sections.h"
#include "document_texts.h"
#include "document_words.h"

namespace tavrelo::document {

void ReadCurrent(const Checker& c, const Value* value, ComparisonInput& input) {
    const std::string path = "current";
    constexpr std::string_view label = "現在の借入（current）";
    if (value == nullptr) c.RejectMissing(path, label, "オブジェクト {…}");
    const Value& object = c.Object(*value, path, label,
                                   {"balance", "bonus_balance", "months", "rate", "kind", "rule",
                                    "bonus_month", "reset", "fixed_until", "after_rate", "payment",
                                    "bonus_payment", "first_payment"});
    CurrentLoan& loan = input.current;
    loan = CurrentLoan{};
    const Value* balance = Checker::Member(object, "balance");
    constexpr std::string_view balanceLabel = "残高（balance）";
    if (balance == nullptr) c.RejectMissing("current.balance", balanceLabel, YenRange(1, kMaxYen));
    loan.balance = c.Yen(*balance, "current.balance", balanceLabel, 1);

    constexpr std::string_view bonusLabel = "ボーナス返済分の残高（bonus_balance）";
    if (const Value* bonus = Checker::Member(object, "bonus_balance")) {
        const auto accepted = [&] { return "0 から残高（" + Grouped(loan.balance) + " 円）までの整数（円）"; };
        loan.bonusBalance = c.Number(*bonus, "current.bonus_balance", bonusLabel, accepted, 0, true, 0,
                                     loan.balance);
    }

    constexpr std::string_view monthsLabel = "残りの返済回数（months）";
    const Value* months = Checker::Member(object, "months");
    const auto monthsAccepted = [] { return CountRange(1, kMaxMonths, "借り換え月を含む残りの月数"); };
    if (months == nullptr) c.RejectMissing("current.months", monthsLabel, monthsAccepted);
    loan.months = static_cast<int>(
        c.Number(*months, "current.months", monthsLabel, monthsAccepted, 0, true, 1, kMaxMonths));

    constexpr std::string_view rateLabel = "現在の金利（rate）";
    const Value* rate = Checker::Member(object, "rate");
    if (rate == nullptr) c.RejectMissing("current.rate", rateLabel, RateRange(0, kMaxRate));
    loan.rate = c.Rate(*rate, "current.rate", rateLabel, 0, kMaxRate);

    if (const Value* kind = Checker::Member(object, "kind")) {
        constexpr RateKind kinds[] = {RateKind::Fixed, RateKind::Variable, RateKind::FixedPeriod};
        loan.kind = kinds[c.Word(*kind, "current.kind", "金利の種類（kind）", kCurrentKinds, kCurrentKindWords)];
    }
    const bool variable = loan.kind == RateKind::Variable;
    const bool fixedPeriod = loan.kind == RateKind::FixedPeriod;
    if (const Value* rule = Checker::Member(object, "rule"); rule != nullptr && (variable || fixedPeriod)) {
        loan.rule = RuleOf(c.Word(*rule, "current.rule", "返済額の見直し方（rule）", kRules, kRuleWords));
    }

    constexpr std::string_view bonusMonthLabel = "ボーナス月（bonus_month）";
    constexpr std::string_view bonusMonthAccepted =
        "1 から 12 までの整数（2 回のボーナス月の一方。もう一方はその 6 か月後）";
    const Value* bonusMonth = Checker::Member(object, "bonus_month");
    if (bonusMonth != nullptr) {
        loan.bonusMonth = static_cast<int>(c.Number(*bonusMonth, "current.bonus_month",
                                                    bonusMonthLabel, bonusMonthAccepted, 0, true, 1, 12));
    } else if (loan.bonusBalance > 0) {
        c.RejectValue("current.bonus_month", bonusMonthLabel, bonusMonthAccepted,
                      "ボーナス返済分の残高があるので、ボーナス月が要ります。");
    }
    if (loan.bonusBalance > 0 && FirstBonusMonth(input.refinance, loan.bonusMonth) >= loan.months) {
        c.Reject("current.bonus_balance",
                 "残りの返済期間（" + std::to_string(loan.months) +
                     " か月）にボーナス月がありません。ボーナス返済分の残高（bonus_balance）は、"
                     "残りの期間にボーナス月があるときだけ 0 より大きくできます。");
    }

    if (variable && loan.rule == ReviewRuleKind::FiveYear) {
        constexpr std::string_view resetLabel = "次に返済額が見直される月（reset）";
        const auto resetAccepted = [&] {
            return "借り換え月の翌月から 60 か月後まで（" + MonthText(input.refinance + 1) + " から " +
                   MonthText(input.refinance + 60) + "）の" + std::string(kMonthAccepted);
        };
        const Value* reset = Checker::Member(object, "reset");
        if (reset == nullptr) c.RejectMissing("current.reset", resetLabel, resetAccepted);
        const MonthIndex month = c.Month(*reset, "current.reset", resetLabel, resetAccepted);
        if (month <= input.refinance || month > input.refinance + 60) {
            c.RejectValue("current.reset", resetLabel, resetAccepted,
                          MonthText(month) + " は範囲の外です。");
        }
        loan.reset = month;
    }
    if (fixedPeriod) {
        constexpr std::string_view untilLabel = "固定期間の最後の月（fixed_until）";
        const auto untilAccepted = [&] {
            return "借り換えの月から最後の返済の前の月まで（" + MonthText(input.refinance) + " から " +
                   MonthText(input.refinance + loan.months - 2) + "）の" + std::string(kMonthAccepted);
        };
        if (loan.months < 2) {
            c.Reject("current.fixed_until",
                     "残りの返済回数が 1 回なので、固定期間の後がありません。固定期間中の借入（kind "
                     "\"fixed_period\"）は、残りの返済回数（months）が 2 回以上のときに使えます。");
        }
        const Value* until = Checker::Member(object, "fixed_until");
        if (until == nullptr) c.RejectMissing("current.fixed_until", untilLabel, untilAccepted);
        const MonthIndex month = c.Month(*until, "current.fixed_until", untilLabel, untilAccepted);
        if (month < input.refinance || month > input.refinance + loan.months - 2) {
            c.RejectValue("current.fixed_until", untilLabel, untilAccepted, MonthText(month) + " は範囲の外です。");
        }
        loan.fixedUntil = month;
        constexpr std::string_view afterLabel = "固定期間後の金利（after_rate）";
        const Value* after = Checker::Member(object, "after_rate");
        if (after == nullptr) c.RejectMissing("current.after_rate", afterLabel, RateRange(0, kMaxRate));
        loan.afterRate = c.Rate(*after, "current.after_rate", afterLabel, 0, kMaxRate);
    }
    if (const Value* payment = Checker::Member(object, "payment")) {
        loan.payment = c.Yen(*payment, "current.payment", "毎月の返済額（payment）", 1);
    }
    if (const Value* payment = Checker::Member(object, "bonus_payment")) {
        loan.bonusPayment = c.Yen(*payment, "current.bonus_payment", "ボーナス返済額（bonus_payment）", 1);
    }
    if (const Value* first = Checker::Member(object, "first_payment")) {
        constexpr std::string_view firstLabel = "最初の返済の月（first_payment）";
        const auto firstAccepted = [&] {
            return std::to_string(kFirstYear) + "-01 から借り換えの月（" + MonthText(input.refinance) + "）までの" +
                   std::string(kMonthAccepted);
        };
        const MonthIndex month = c.Month(*first, "current.first_payment", firstLabel, firstAccepted);
        if (YearOf(month) < kFirstYear || month > input.refinance) {
            c.RejectValue("current.first_payment", firstLabel, firstAccepted, MonthText(month) + " は範囲の外です。");
        }
        loan.firstPayment = month;
    }
}

void ReadCosts(const Checker& c, const Value* value, CurrentCosts& costs) {
    costs = CurrentCosts{};
    if (value == nullptr) return;
    const Value& object = c.Object(*value, "costs", "現在の借入の費用（costs）", {"early", "refund"});
    if (const Value* early = Checker::Member(object, "early")) {
        costs.early = c.Yen(*early, "costs.early", "繰上返済手数料（early）");
    }
    if (const Value* refund = Checker::Member(object, "refund")) {
        costs.refund = c.Yen(*refund, "costs.refund", "保証料の戻り（refund）");
    }
}

}  // namespace tavrelo::document
