// Reading, writing back and checking the inputs of one Calculate command.
// SPDX-License-Identifier: MIT

#include "sim_input.h"

#include "input_messages.h"
#include "values.h"

namespace tavrelo {

namespace {

// Turns the box texts into typed values, turns those values back into box texts, and tests them
// against the limits the calculation relies on. ReadSimInput applies no limits of its own;
// CheckSimInput does that afterwards, stopping at the first failure and pairing its message with
// the box to correct. Texts are found by InputField position throughout.
const std::string& TextOf(const InputTexts& texts, InputField field) {
    return texts[static_cast<std::size_t>(field)];
}

// Parses as a double first and rounds afterwards, so the checks and the written-back text both see
// the whole number.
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
    // Positional: the entries must stay in InputField order, because readers index the array by
    // that enum. SimType has no text here.
    return {
        NumberToText(input.Debt),  NumberToText(input.DebtBns), NumberToText(input.Kinri),
        IntToText(input.PayTrm),   IntToText(input.LoanYYYY),   IntToText(input.LoanMM),
        IntToText(input.KariYYYY), IntToText(input.KariMM),     NumberToText(input.Kinri2),
    };
}

std::optional<InputFailure> CheckSimInput(const SimInput& in, int currentYear) {
    namespace msg = check_messages;
    auto fail = [](std::string_view message, InputField field) {
        return std::optional<InputFailure>(InputFailure{std::string(message), field});
    };

    if (in.Debt < 100 || in.Debt > 9999) {
        return fail(msg::kDebtRange, InputField::Debt);
    }
    if (in.DebtBns < 0 || in.DebtBns > in.Debt * 0.5) {
        return fail(msg::kDebtBnsRange, InputField::DebtBns);
    }
    if (in.Kinri < 1 || in.Kinri > 10) {
        return fail(msg::kKinriRange, InputField::Kinri);
    }
    if (in.PayTrm < 10 || in.PayTrm > 50) {
        return fail(msg::kPayTrmRange, InputField::PayTrm);
    }
    // Both ends are allowed: with currentYear 2024, 1974 to 2024 pass. ContractYearRange repeats
    // the 50, so change them together.
    if (in.LoanYYYY < currentYear - 50 || in.LoanYYYY > currentYear) {
        return fail(msg::ContractYearRange(currentYear), InputField::LoanYYYY);
    }
    if (in.LoanMM < 1 || in.LoanMM > 12) {
        return fail(msg::kLoanMonth, InputField::LoanMM);
    }
    if (in.KariMM < 1 || in.KariMM > 12) {
        return fail(msg::kKariMonth, InputField::KariMM);
    }
    // The months were checked first because an index cannot tell month 13 from January of the next
    // year. At least seven months must separate the two: a contract in 2020/1 (24241) rejects
    // 2020/7 (24247) and accepts 2020/8.
    if (in.LoanIdx() + 6 >= in.KariIdx()) {
        return fail(msg::kTooEarly, InputField::KariYYYY);
    }
    if (in.Kinri2 < 1 || in.Kinri2 > 10) {
        return fail(msg::kKinri2Range, InputField::Kinri2);
    }
    if (in.Kinri2 >= in.Kinri) {
        return fail(msg::kKinri2NotLower, InputField::Kinri2);
    }
    // Past the last month of the term nothing is left to refinance, and the figures would
    // divide zero by zero.
    if (in.KariIdx() > in.LoanIdx() + std::int32_t{in.PayTrm} * 12) {
        // For ten years from 2020/1 the limit is 24241 + 120 = 24361, so 2030/1 passes with one
        // payment left and 2030/2 fails.
        return fail(msg::kRepaid, InputField::KariYYYY);
    }
    return std::nullopt;
}

namespace check_messages {

std::string YearRange(std::string_view what, int first, int last) {
    return "計算可能な" + std::string(what) + "の範囲は " + IntToText(first) + "～" + IntToText(last) +
           " です";
}

std::string ContractYearRange(int currentYear) {
    return YearRange("ローン契約", currentYear - 50, currentYear);
}

}  // namespace check_messages

}  // namespace tavrelo
