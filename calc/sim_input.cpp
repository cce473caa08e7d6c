#include "sim_input.h"

#include "values.h"

namespace tavrelo {

namespace {

const std::string& TextOf(const InputTexts& texts, InputField field) {
    return texts[static_cast<std::size_t>(field)];
}

std::int16_t ReadInt16(const InputTexts& texts, InputField field) {
    return RoundToInt16(TextToNumber(TextOf(texts, field)));
}

}  // namespace

SimInput ReadSimInput(const InputTexts& texts, std::int16_t simType) {
    SimInput input;
    input.Debt = TextToNumber(TextOf(texts, InputField::Debt));
    input.DebtBns = TextToNumber(TextOf(texts, InputField::DebtBns));
    input.Kinri = TextToNumber(TextOf(texts, InputField::Kinri));
    input.PayTrm = ReadInt16(texts, InputField::PayTrm);
    input.LoanYYYY = ReadInt16(texts, InputField::LoanYYYY);
    input.LoanMM = ReadInt16(texts, InputField::LoanMM);
    input.KariYYYY = ReadInt16(texts, InputField::KariYYYY);
    input.KariMM = ReadInt16(texts, InputField::KariMM);
    input.SimType = simType;
    input.Kinri2 = TextToNumber(TextOf(texts, InputField::Kinri2));
    return input;
}

InputTexts NormalisedTexts(const SimInput& input) {
    return {
        NumberToText(input.Debt),  NumberToText(input.DebtBns), NumberToText(input.Kinri),
        IntToText(input.PayTrm),   IntToText(input.LoanYYYY),   IntToText(input.LoanMM),
        IntToText(input.KariYYYY), IntToText(input.KariMM),     NumberToText(input.Kinri2),
    };
}

std::optional<InputFailure> CheckSimInput(const SimInput& in, int currentYear) {
    auto fail = [](std::string message, InputField field) {
        return std::optional<InputFailure>(InputFailure{std::move(message), field});
    };

    if (in.Debt < 100 || in.Debt > 9999) {
        return fail("計算可能な借入額の範囲は 100万円～9999万円 です", InputField::Debt);
    }
    if (in.DebtBns < 0 || in.DebtBns > in.Debt * 0.5) {
        return fail("計算可能なボーナス分借入額の範囲は 借入額の50%以下 です", InputField::DebtBns);
    }
    if (in.Kinri < 1 || in.Kinri > 10) {
        return fail("計算可能な金利の範囲は 1～10％ です", InputField::Kinri);
    }
    if (in.PayTrm < 10 || in.PayTrm > 50) {
        return fail("計算可能な返済期間の範囲は 10～50年 です", InputField::PayTrm);
    }
    if (in.LoanYYYY < currentYear - 50 || in.LoanYYYY > currentYear) {
        return fail("計算可能なローン契約の範囲は " + IntToText(currentYear - 50) + "～" +
                        IntToText(currentYear) + " です",
                    InputField::LoanYYYY);
    }
    if (in.LoanMM < 1 || in.LoanMM > 12) {
        return fail("ローン契約締結の月が正しく入力されていません", InputField::LoanMM);
    }
    if (in.KariMM < 1 || in.KariMM > 12) {
        return fail("借り換え予定の月が正しく入力されていません", InputField::KariMM);
    }
    if (in.LoanIdx() + 6 >= in.KariIdx()) {
        return fail("半年以上返済していないローンに対しては計算できません", InputField::KariYYYY);
    }
    if (in.Kinri2 < 1 || in.Kinri2 > 10) {
        return fail("計算可能な借換後金利の範囲は 1～10％ です", InputField::Kinri2);
    }
    if (in.Kinri2 >= in.Kinri) {
        return fail("現在のローンより低い金利に対してのみ計算可能です", InputField::Kinri2);
    }
    // Past the last month of the term nothing is left to refinance, and the figures would
    // divide zero by zero.
    if (in.KariIdx() > in.LoanIdx() + std::int32_t{in.PayTrm} * 12) {
        return fail("返済が終わったローンに対しては計算できません", InputField::KariYYYY);
    }
    return std::nullopt;
}

}  // namespace tavrelo
