// Names of the fields a plan's failure can point at.
// SPDX-License-Identifier: MIT
#include "plan_texts.h"

namespace tavrelo {

PlanField ToPlanField(StatementField field) {
    switch (field) {
        case StatementField::RestDebt: return PlanField::RestDebt;
        case StatementField::RestDebtBns: return PlanField::RestDebtBns;
        case StatementField::RestYer: return PlanField::RestYer;
        case StatementField::RestMon: return PlanField::RestMon;
        case StatementField::Kinri: return PlanField::Kinri;
        case StatementField::BnsMM: return PlanField::BnsMM;
        case StatementField::KariYYYY: return PlanField::KariYYYY;
        case StatementField::KariMM: return PlanField::KariMM;
        case StatementField::Kinri2: return PlanField::Kinri2;
    }
    return PlanField::RestDebt;
}

std::string_view PlanFieldName(PlanField field) {
    constexpr std::string_view kStatementNames[] = {
        "txtRestDebt", "txtRestDebtBns", "txtRestYer", "txtRestMon", "txtBnsMM",
    };
    constexpr std::string_view kCostNames[] = {
        "handling", "guarantee", "registration", "stamp", "early", "refund",
    };
    const int index = static_cast<int>(field);
    if (field < PlanField::RestDebt) return kInputControlNames[static_cast<std::size_t>(index)];
    if (field < PlanField::Handling) {
        return kStatementNames[index - static_cast<int>(PlanField::RestDebt)];
    }
    return kCostNames[index - static_cast<int>(PlanField::Handling)];
}

}  // namespace tavrelo
