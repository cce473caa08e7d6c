// Reading and checking the current loan of a plan, from the contract or from a statement.
// SPDX-License-Identifier: MIT
#include "loan_input.h"

#include <array>

#include "annuity.h"
#include "input_messages.h"
#include "loan_ledger.h"
#include "sim_result.h"
#include "values.h"

namespace tavrelo {

namespace {

namespace msg = check_messages;

// The plan's own texts where its ranges differ from the main window's.
constexpr std::string_view kPlanDebtRange = "計算可能な借入額の範囲は 1万円～99,999万円 です";
constexpr std::string_view kPlanKinriRange = "計算可能な金利の範囲は 0.01～20％ です";
constexpr std::string_view kPlanPayTrmRange = "計算可能な返済期間の範囲は 1～50年 です";
constexpr std::string_view kPlanKinri2Range = "計算可能な借換後金利の範囲は 0.01～20％ です";
constexpr std::string_view kRestDebtRange =
    "計算可能な借入残高の範囲は 10,000円～999,990,000円 です";
constexpr std::string_view kRestDebtBnsRange =
    "計算可能なボーナス分残高の範囲は 借入残高の50%以下 です";
constexpr std::string_view kRestTermRange = "計算可能な残り返済期間の範囲は 1か月～50年 です";
constexpr std::string_view kRestMonRange = "残り返済期間の月数は 0～11 で入力してください";
constexpr std::string_view kBnsMonth = "ボーナス返済の月が正しく入力されていません";
constexpr std::string_view kNoBonusMonth =
    "残り返済期間にボーナス返済月がありません。ボーナス分残高は 0 にしてください";

std::optional<PlanFailure> Fail(std::string_view message, PlanField field) {
    return PlanFailure{std::string(message), field};
}

bool RateOutside(double rate) { return rate < kPlanMinRate || rate > kPlanMaxRate; }

const std::string& TextOf(const LoanTexts& texts, StatementField field) {
    return texts[static_cast<std::size_t>(field)];
}

std::int16_t ReadInt16(const LoanTexts& texts, StatementField field) {
    return RoundToInt16(TextToNumber(TextOf(texts, field)));
}

}  // namespace

StatementInput ReadStatementInput(const LoanTexts& texts) {
    StatementInput in;
    in.RestDebt = TextToNumber(TextOf(texts, StatementField::RestDebt));
    in.RestDebtBns = TextToNumber(TextOf(texts, StatementField::RestDebtBns));
    in.RestYer = ReadInt16(texts, StatementField::RestYer);
    in.RestMon = ReadInt16(texts, StatementField::RestMon);
    in.Kinri = TextToNumber(TextOf(texts, StatementField::Kinri));
    in.BnsMM = ReadInt16(texts, StatementField::BnsMM);
    in.KariYYYY = ReadInt16(texts, StatementField::KariYYYY);
    in.KariMM = ReadInt16(texts, StatementField::KariMM);
    in.Kinri2 = TextToNumber(TextOf(texts, StatementField::Kinri2));
    return in;
}

LoanTexts NormalisedTexts(const StatementInput& in) {
    return {
        NumberToText(in.RestDebt), NumberToText(in.RestDebtBns), IntToText(in.RestYer),
        IntToText(in.RestMon),     NumberToText(in.Kinri),       IntToText(in.BnsMM),
        IntToText(in.KariYYYY),    IntToText(in.KariMM),         NumberToText(in.Kinri2),
    };
}

int BonusMonthsWithin(const StatementInput& in) {
    if (in.BnsMM < 1 || in.BnsMM > 12) return 0;
    // The first bonus month at or after the refinancing month, then one every six months.
    return BonusPaymentCount(FirstBonusMonth(MakeMonthIndex(in.KariYYYY, in.KariMM), in.BnsMM),
                             in.RemainingMonths());
}

std::optional<PlanFailure> CheckPlanContract(const SimInput& in, int currentYear) {
    if (in.Debt < 1 || in.Debt > 99999) return Fail(kPlanDebtRange, PlanField::Debt);
    if (in.DebtBns < 0 || in.DebtBns > in.Debt * 0.5) {
        return Fail(msg::kDebtBnsRange, PlanField::DebtBns);
    }
    if (RateOutside(in.Kinri)) return Fail(kPlanKinriRange, PlanField::Kinri);
    if (in.PayTrm < 1 || in.PayTrm > kPlanMaxYears) return Fail(kPlanPayTrmRange, PlanField::PayTrm);
    if (in.LoanYYYY < currentYear - kPlanMaxYears || in.LoanYYYY > currentYear) {
        return PlanFailure{msg::ContractYearRange(currentYear), PlanField::LoanYYYY};
    }
    if (in.LoanMM < 1 || in.LoanMM > 12) return Fail(msg::kLoanMonth, PlanField::LoanMM);
    if (in.KariMM < 1 || in.KariMM > 12) return Fail(msg::kKariMonth, PlanField::KariMM);
    if (in.LoanIdx() + 6 >= in.KariIdx()) return Fail(msg::kTooEarly, PlanField::KariYYYY);
    if (RateOutside(in.Kinri2)) return Fail(kPlanKinri2Range, PlanField::Kinri2);
    if (in.Kinri2 >= in.Kinri) return Fail(msg::kKinri2NotLower, PlanField::Kinri2);
    if (in.KariIdx() > in.LoanIdx() + std::int32_t{in.PayTrm} * 12) {
        return Fail(msg::kRepaid, PlanField::KariYYYY);
    }
    return std::nullopt;
}

std::optional<PlanFailure> CheckPlanStatement(const StatementInput& in, int currentYear) {
    if (in.RestDebt < 10'000 || in.RestDebt > 999'990'000) {
        return Fail(kRestDebtRange, PlanField::RestDebt);
    }
    if (in.RestDebtBns < 0 || in.RestDebtBns > in.RestDebt * 0.5) {
        return Fail(kRestDebtBnsRange, PlanField::RestDebtBns);
    }
    if (in.RestYer < 0 || in.RestYer > kPlanMaxYears) return Fail(kRestTermRange, PlanField::RestYer);
    if (in.RestMon < 0 || in.RestMon > 11) return Fail(kRestMonRange, PlanField::RestMon);
    if (in.RemainingMonths() < 1 || in.RemainingMonths() > kPlanMaxMonths) {
        return Fail(kRestTermRange, PlanField::RestYer);
    }
    if (RateOutside(in.Kinri)) return Fail(kPlanKinriRange, PlanField::Kinri);
    // Without a bonus part the bonus month may be left out (0).
    const int lowestBonusMonth = in.RestDebtBns > 0 ? 1 : 0;
    if (in.BnsMM < lowestBonusMonth || in.BnsMM > 12) return Fail(kBnsMonth, PlanField::BnsMM);
    if (in.KariYYYY < currentYear - kPlanMaxYears || in.KariYYYY > currentYear + kPlanMaxYears) {
        return PlanFailure{msg::YearRange("借り換え予定", currentYear - kPlanMaxYears,
                                          currentYear + kPlanMaxYears),
                           PlanField::KariYYYY};
    }
    if (in.KariMM < 1 || in.KariMM > 12) return Fail(msg::kKariMonth, PlanField::KariMM);
    if (in.RestDebtBns > 0 && BonusMonthsWithin(in) < 1) {
        return Fail(kNoBonusMonth, PlanField::RestDebtBns);
    }
    if (RateOutside(in.Kinri2)) return Fail(kPlanKinri2Range, PlanField::Kinri2);
    if (in.Kinri2 >= in.Kinri) return Fail(msg::kKinri2NotLower, PlanField::Kinri2);
    return std::nullopt;
}

LoanAtRefinancing ContractLoan(const SimInput& in) {
    LoanAtRefinancing loan;
    loan.values = CalcSimValues(in);
    loan.kinri = in.Kinri;
    loan.kinri2 = in.Kinri2;
    loan.refinancing = {in.KariYYYY, in.KariMM};
    // Bonus months fall every six months from the contract month.
    loan.bonusMonth = in.LoanMM;
    return loan;
}

LoanAtRefinancing StatementLoan(const StatementInput& in) {
    SimValues v;
    v.RestMon = static_cast<std::int16_t>(in.RemainingMonths());
    v.RestBns = static_cast<std::int16_t>(BonusMonthsWithin(in));
    v.RestDebtMon = in.RestDebt - in.RestDebtBns;
    v.RestDebtBns = in.RestDebtBns;
    v.MonPay = CalcPayment(in.Kinri / 12, v.RestDebtMon, v.RestMon);
    v.BnsPay = in.RestDebtBns > 0 ? CalcPayment(in.Kinri / 2, v.RestDebtBns, v.RestBns) : 0;

    LoanAtRefinancing loan;
    loan.values = CalcRefinancedValues(v, in.Kinri2);
    loan.kinri = in.Kinri;
    loan.kinri2 = in.Kinri2;
    loan.refinancing = {in.KariYYYY, in.KariMM};
    loan.bonusMonth = in.BnsMM;
    return loan;
}

std::optional<PlanFailure> ReadLoan(LoanWay way, const LoanTexts& texts, int currentYear,
                                    LoanTexts& written, LoanAtRefinancing& loan) {
    if (way == LoanWay::Contract) {
        const SimInput in = ReadSimInput(texts, ReducePayment);
        written = NormalisedTexts(in);
        auto failure = CheckPlanContract(in, currentYear);
        if (!failure) loan = ContractLoan(in);
        return failure;
    }
    const StatementInput in = ReadStatementInput(texts);
    written = NormalisedTexts(in);
    auto failure = CheckPlanStatement(in, currentYear);
    if (!failure) loan = StatementLoan(in);
    return failure;
}

}  // namespace tavrelo
