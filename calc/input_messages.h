// The messages of the input checks, shared by every check chain that means the same thing.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tavrelo::check_messages {

inline constexpr std::string_view kDebtRange = "計算可能な借入額の範囲は 100万円～9999万円 です";
inline constexpr std::string_view kDebtBnsRange =
    "計算可能なボーナス分借入額の範囲は 借入額の50%以下 です";
inline constexpr std::string_view kKinriRange = "計算可能な金利の範囲は 1～10％ です";
inline constexpr std::string_view kPayTrmRange = "計算可能な返済期間の範囲は 10～50年 です";
inline constexpr std::string_view kLoanMonth = "ローン契約締結の月が正しく入力されていません";
inline constexpr std::string_view kKariMonth = "借り換え予定の月が正しく入力されていません";
inline constexpr std::string_view kTooEarly = "半年以上返済していないローンに対しては計算できません";
inline constexpr std::string_view kKinri2Range = "計算可能な借換後金利の範囲は 1～10％ です";
inline constexpr std::string_view kKinri2NotLower = "現在のローンより低い金利に対してのみ計算可能です";
inline constexpr std::string_view kRepaid = "返済が終わったローンに対しては計算できません";

// "計算可能な<what>の範囲は <first>～<last> です"
std::string YearRange(std::string_view what, int first, int last);

// The contract-year message for the current year: the fifty years up to it.
std::string ContractYearRange(int currentYear);

}  // namespace tavrelo::check_messages
