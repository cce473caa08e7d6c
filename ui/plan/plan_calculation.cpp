// The plan window's inputs as the plan core reads them, and the box a failing check names.
// SPDX-License-Identifier: MIT
#include "plan_calculation.h"

#include <array>

#include "qt_text.h"
#include "values.h"

namespace tavrelo::plan {
namespace {

// Box keys in the order of the core's texts.
constexpr std::array<std::string_view, kLoanFieldCount> kStatementKeys = {
    "txtRestDebt", "txtRestDebtBns", "txtRestYer",  "txtRestMon", "txtRestKinri",
    "txtBnsMM",    "txtKariYYYY",    "txtKariMM",   "txtKinri2",
};
constexpr std::array<std::string_view, kCostFieldCount> kCostKeys = {
    kHandlingFee, kGuaranteeFee, "txtRegistration", kStampDuty, "txtEarly", "txtRefund",
};

const std::array<std::string_view, kLoanFieldCount>& LoanKeys(LoanWay way) {
    return way == LoanWay::Contract ? kInputControlNames : kStatementKeys;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

PlanTexts ToPlanTexts(const PlanInputs& inputs) {
    PlanTexts texts;
    texts.way = inputs.way;
    const auto& keys = LoanKeys(inputs.way);
    for (std::size_t i = 0; i < kLoanFieldCount; ++i) texts.loan[i] = Utf8(inputs.text(keys[i]));
    for (std::size_t i = 0; i < kCostFieldCount; ++i)
        texts.costs.texts[i] = Utf8(inputs.text(kCostKeys[i]));
    texts.costs.handlingUnit = inputs.handlingUnit;
    texts.costs.guaranteeUnit = inputs.guaranteeUnit;
    return texts;
}

QString BoxKey(LoanWay way, PlanField field) {
    const int index = static_cast<int>(field);
    if (field >= PlanField::Handling)
        return ToQString(kCostKeys[static_cast<std::size_t>(index - static_cast<int>(PlanField::Handling))]);
    if (field <= PlanField::Kinri2) {
        // The statement way's rate and refinancing boxes are named as in the contract way.
        if (way == LoanWay::Statement && field == PlanField::Kinri)
            return ToQString(kStatementKeys[static_cast<std::size_t>(StatementField::Kinri)]);
        return ToQString(kInputControlNames[static_cast<std::size_t>(index)]);
    }
    // The statement's own boxes, in PlanField order.
    constexpr std::array<std::string_view, 5> kStatementOnly = {
        "txtRestDebt", "txtRestDebtBns", "txtRestYer", "txtRestMon", "txtBnsMM",
    };
    return ToQString(kStatementOnly[static_cast<std::size_t>(index - static_cast<int>(PlanField::RestDebt))]);
}

PlanOutcome Recalculate(const PlanInputs& inputs, YearMonth today) {
    return CalculatePlan(ToPlanTexts(inputs), {today.year, today.month});
}

void SetStatementFromPlan(PlanInputs& inputs, const Plan& plan) {
    const SimValues& values = plan.loan.values;
    // The balance the plan shows: the two parts' floored balances added.
    inputs.setText("txtRestDebt", ToQString(IntToText(static_cast<std::int64_t>(plan.balance))));
    inputs.setText("txtRestDebtBns",
                   ToQString(IntToText(static_cast<std::int64_t>(Floor(values.RestDebtBns)))));
    inputs.setText("txtRestYer", ToQString(IntToText(values.RestMon / 12)));
    inputs.setText("txtRestMon", ToQString(IntToText(values.RestMon % 12)));
    inputs.setText("txtRestKinri", ToQString(NumberToText(plan.loan.kinri)));
    const MonthIndex refinancing = MakeMonthIndex(plan.loan.refinancing);
    const int firstBonus = FirstBonusMonth(refinancing, plan.loan.bonusMonth);
    // The bonus month of the statement: the first bonus month from the refinancing on.
    if (firstBonus >= 0)
        inputs.setText("txtBnsMM", ToQString(IntToText(MonthOf(refinancing + firstBonus))));
}

}  // namespace tavrelo::plan
