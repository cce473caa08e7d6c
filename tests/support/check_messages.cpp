// The tests' own copy of the messages of the eleven input checks.
// SPDX-License-Identifier: MIT
#include "check_messages.h"

namespace tavrelo {

// Builds the message and input field expected from each input check, for tests to compare with
// what the program reports. ExpectedFailure handles one check, and ExpectedFailures calls it for
// the whole enum in order. Only the contract-year text is put together at run time, from the year
// passed in.
InputFailure ExpectedFailure(Check check, int currentYear) {
    switch (check) {
        case Check::Debt:
            return {"計算可能な借入額の範囲は 100万円～9999万円 です", InputField::Debt};
        case Check::DebtBns:
            return {"計算可能なボーナス分借入額の範囲は 借入額の50%以下 です", InputField::DebtBns};
        case Check::Kinri:
            return {"計算可能な金利の範囲は 1～10％ です", InputField::Kinri};
        case Check::PayTrm:
            return {"計算可能な返済期間の範囲は 10～50年 です", InputField::PayTrm};
        case Check::LoanYear:
            // The range covers the given year and the 50 before it: 2002 gives 1952～2002.
            return {std::string(kLoanYearMessageStart) + std::to_string(currentYear - 50) + "～" +
                        std::to_string(currentYear) + " です",
                    InputField::LoanYYYY};
        case Check::LoanMonth:
            return {"ローン契約締結の月が正しく入力されていません", InputField::LoanMM};
        case Check::KariMonth:
            return {"借り換え予定の月が正しく入力されていません", InputField::KariMM};
        case Check::HalfYear:
            return {"半年以上返済していないローンに対しては計算できません", InputField::KariYYYY};
        case Check::Kinri2:
            return {"計算可能な借換後金利の範囲は 1～10％ です", InputField::Kinri2};
        case Check::LowerRate:
            return {"現在のローンより低い金利に対してのみ計算可能です", InputField::Kinri2};
        case Check::PaidOff:
            return {"返済が終わったローンに対しては計算できません", InputField::KariYYYY};
    }
    // Reached only by a value outside the enum; a new check needs its own case above.
    return {};
}

std::array<InputFailure, kCheckCount> ExpectedFailures(int currentYear) {
    std::array<InputFailure, kCheckCount> failures;
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        // Check starts at 1 and the array at 0, so index 0 holds Debt and index 10 PaidOff.
        failures[i] = ExpectedFailure(static_cast<Check>(i + 1), currentYear);
    }
    return failures;
}

}  // namespace tavrelo
