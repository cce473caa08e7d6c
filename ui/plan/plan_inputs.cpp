// Everything the user has entered in the plan window, as texts, and the opening example.
// SPDX-License-Identifier: MIT
#include "plan_inputs.h"

#include "qt_text.h"

namespace tavrelo::plan {

QString PlanInputs::Text(std::string_view key) const { return texts.value(ToQString(key)); }

void PlanInputs::SetText(std::string_view key, const QString& text) {
    texts.insert(ToQString(key), text);
}

PlanInputs ExampleInputs(YearMonth today) {
    const int todayIndex = today.year * 12 + (today.month - 1);
    const int contract = todayIndex - 120;
    const int refinancing = todayIndex + 1;

    PlanInputs inputs;
    inputs.way = LoanWay::Contract;
    inputs.SetText("txtDebt", QStringLiteral("3000"));
    inputs.SetText("txtDebtBns", QStringLiteral("0"));
    inputs.SetText("txtKinri", QStringLiteral("1.5"));
    inputs.SetText("txtPayTrm", QStringLiteral("35"));
    inputs.SetText("txtLoanYYYY", QString::number(contract / 12));
    inputs.SetText("txtLoanMM", QString::number(contract % 12 + 1));
    inputs.SetText("txtKariYYYY", QString::number(refinancing / 12));
    inputs.SetText("txtKariMM", QString::number(refinancing % 12 + 1));
    inputs.SetText("txtKinri2", QStringLiteral("0.6"));
    inputs.SetText(kHandlingFee, QStringLiteral("2.2"));
    inputs.handlingUnit = FeeUnit::Percent;
    inputs.SetText(kGuaranteeFee, QStringLiteral("0"));
    inputs.guaranteeUnit = FeeUnit::Yen;
    inputs.SetText("txtRegistration", QStringLiteral("150000"));
    inputs.SetText(kStampDuty, QString());
    inputs.SetText("txtEarly", QStringLiteral("0"));
    inputs.SetText("txtRefund", QStringLiteral("0"));
    return inputs;
}

}  // namespace tavrelo::plan
