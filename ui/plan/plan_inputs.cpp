// Everything the user has entered in the plan window, as texts, and the opening example.
// SPDX-License-Identifier: MIT
#include "plan_inputs.h"

#include "qt_text.h"

namespace tavrelo::plan {

QString PlanInputs::text(std::string_view key) const { return texts.value(ToQString(key)); }

void PlanInputs::setText(std::string_view key, const QString& text) {
    texts.insert(ToQString(key), text);
}

PlanInputs ExampleInputs(YearMonth today) {
    const int todayIndex = today.year * 12 + (today.month - 1);
    const int contract = todayIndex - 120;
    const int refinancing = todayIndex + 1;

    PlanInputs inputs;
    inputs.way = LoanWay::Contract;
    inputs.setText("txtDebt", QStringLiteral("3000"));
    inputs.setText("txtDebtBns", QStringLiteral("0"));
    inputs.setText("txtKinri", QStringLiteral("1.5"));
    inputs.setText("txtPayTrm", QStringLiteral("35"));
    inputs.setText("txtLoanYYYY", QString::number(contract / 12));
    inputs.setText("txtLoanMM", QString::number(contract % 12 + 1));
    inputs.setText("txtKariYYYY", QString::number(refinancing / 12));
    inputs.setText("txtKariMM", QString::number(refinancing % 12 + 1));
    inputs.setText("txtKinri2", QStringLiteral("0.6"));
    inputs.setText(kHandlingFee, QStringLiteral("2.2"));
    inputs.handlingUnit = FeeUnit::Percent;
    inputs.setText(kGuaranteeFee, QStringLiteral("0"));
    inputs.guaranteeUnit = FeeUnit::Yen;
    inputs.setText("txtRegistration", QStringLiteral("150000"));
    inputs.setText(kStampDuty, QString());
    inputs.setText("txtEarly", QStringLiteral("0"));
    inputs.setText("txtRefund", QStringLiteral("0"));
    return inputs;
}

}  // namespace tavrelo::plan
