#pragma once
// Names by which the commands reach the main window's controls.
// SPDX-License-Identifier: MIT

#include <array>
#include <cstddef>
#include <string_view>

namespace tavrelo {

// The nine input boxes, in the order they are written back and cleared.
enum class InputField { Debt, DebtBns, Kinri, PayTrm, LoanYYYY, LoanMM, KariYYYY, KariMM, Kinri2 };
inline constexpr std::size_t kInputFieldCount = 9;

inline constexpr std::array<std::string_view, kInputFieldCount> kInputControlNames = {
    "txtDebt",   "txtDebtBns",  "txtKinri",  "txtPayTrm", "txtLoanYYYY",
    "txtLoanMM", "txtKariYYYY", "txtKariMM", "txtKinri2",
};

constexpr std::string_view ControlName(InputField field) {
    return kInputControlNames[static_cast<std::size_t>(field)];
}

inline constexpr std::string_view kSimTypeList = "cboSimType";

// The pattern list's entries, indexed by the pattern (0 lower every payment, 1 shorten the
// term).
inline constexpr std::array<std::string_view, 2> kSimTypeEntries = {
    "毎回の返済額を軽減！",
    "残り返済期間を短縮！",
};

// Rows of the result table, the name of each (as the scenario driver writes it) and the
// label family that shows each.
enum class ResultRow { PayMon, PayBns, PayTrmYer, PayTrmMon, PayAll };
inline constexpr std::size_t kResultRowCount = 5;
inline constexpr std::size_t kResultColumnCount = 3;  // current, after refinancing, saving

inline constexpr std::array<std::string_view, kResultRowCount> kResultRowNames = {
    "PayMon", "PayBns", "PayTrmYer", "PayTrmMon", "PayAll",
};

inline constexpr std::array<std::string_view, kResultRowCount> kResultFamilies = {
    "lblPayMon", "lblPayBns", "lblPayTrmYer", "lblPayTrmMon", "lblPayAll",
};

}  // namespace tavrelo
