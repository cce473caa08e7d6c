// The texts a refinancing plan is read from: the current loan in one of two ways, and the six
// costs of refinancing. What a window's boxes or a driver line hold goes in; the same structs
// come back with every text in its normalised form.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "control_names.h"
#include "sim_input.h"

namespace tavrelo {

// How the current loan is described.
enum class LoanWay {
    Contract,   // the main window's nine inputs (InputField order), with the plan's wider ranges
    Statement,  // today's statement (StatementField order)
};

// The nine texts of the statement way, in this order.
enum class StatementField {
    RestDebt,     // balance still owed, yen
    RestDebtBns,  // the part of it repaid through bonus payments, yen
    RestYer,      // remaining term, whole years (the refinancing month counted)
    RestMon,      // remaining term, months beyond the whole years (0-11)
    Kinri,        // current annual rate, percent
    BnsMM,        // month of one of the two bonus payments (the other six months later)
    KariYYYY,     // planned refinancing year
    KariMM,       // planned refinancing month
    Kinri2,       // annual rate after refinancing, percent
};
inline constexpr std::size_t kStatementFieldCount = 9;

// Texts of either way: InputField order for the contract, StatementField order for the
// statement. Both ways have nine.
inline constexpr std::size_t kLoanFieldCount = 9;
using LoanTexts = std::array<std::string, kLoanFieldCount>;
static_assert(kLoanFieldCount == kInputFieldCount && kLoanFieldCount == kStatementFieldCount);

// The six costs, in the order they are read and checked.
enum class CostField {
    Handling,      // 事務手数料: yen, or a percentage of the balance
    Guarantee,     // 保証料: yen, or a percentage of the balance
    Registration,  // 登記費用: yen
    Stamp,         // 印紙税: yen; empty means "from the stamp-duty table"
    Early,         // 繰上返済手数料: yen
    Refund,        // 保証料の戻り: yen, counted against the costs
};
inline constexpr std::size_t kCostFieldCount = 6;

// What a fee's number means. A fee text ending in "%" (or "％") is a percentage whatever the
// unit says.
enum class FeeUnit { Yen, Percent };

struct CostTexts {
    // Indexed by CostField. Yen texts may group digits with "," and end in "円"; blanks around
    // the number are ignored; an empty text is 0 yen (the stamp duty: from the table).
    std::array<std::string, kCostFieldCount> texts;
    FeeUnit handlingUnit = FeeUnit::Yen;
    FeeUnit guaranteeUnit = FeeUnit::Yen;

    const std::string& Text(CostField field) const { return texts[static_cast<std::size_t>(field)]; }
    std::string& Text(CostField field) { return texts[static_cast<std::size_t>(field)]; }

    bool operator==(const CostTexts&) const = default;
};

struct PlanTexts {
    LoanWay way = LoanWay::Contract;
    LoanTexts loan;
    CostTexts costs;

    bool operator==(const PlanTexts&) const = default;
};

// Every field a plan's failure can name: the contract boxes (as InputField), the statement
// boxes that the contract way has not (the shared rate and refinancing boxes are named as in
// the contract way), and the six costs.
enum class PlanField {
    Debt, DebtBns, Kinri, PayTrm, LoanYYYY, LoanMM, KariYYYY, KariMM, Kinri2,
    RestDebt, RestDebtBns, RestYer, RestMon, BnsMM,
    Handling, Guarantee, Registration, Stamp, Early, Refund,
};

constexpr PlanField ToPlanField(InputField field) { return static_cast<PlanField>(field); }
PlanField ToPlanField(StatementField field);
constexpr PlanField ToPlanField(CostField field) {
    return static_cast<PlanField>(static_cast<int>(PlanField::Handling) + static_cast<int>(field));
}

// The field's name in the driver's output: a box's control name ("txtDebt", "txtRestDebt",
// "txtKinri2" …) or a cost's key ("handling", "guarantee", "registration", "stamp", "early",
// "refund").
std::string_view PlanFieldName(PlanField field);

// The first failing check of a plan: its Japanese message and the field to fix.
struct PlanFailure {
    std::string message;
    PlanField field;

    bool operator==(const PlanFailure&) const = default;
};

}  // namespace tavrelo
