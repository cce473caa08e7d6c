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
    const MonthIndex contract = MakeMonthIndex(today) - 120;
    const MonthIndex refinancing = MakeMonthIndex(today) + 1;

    PlanInputs inputs;
    inputs.way = LoanWay::Contract;
    inputs.setText("txtDebt", QStringLiteral("3000"));
    inputs.setText("txtDebtBns", QStringLiteral("0"));
    inputs.setText("txtKinri", QStringLiteral("1.5"));
    inputs.setText("txtPayTrm", QStringLiteral("35"));
    inputs.setText("txtLoanYYYY", QString::number(YearOf(contract)));
    inputs.setText("txtLoanMM", QString::number(MonthOf(contract)));
    inputs.setText("txtKariYYYY", QString::number(YearOf(refinancing)));
    inputs.setText("txtKariMM", QString::number(MonthOf(refinancing)));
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
