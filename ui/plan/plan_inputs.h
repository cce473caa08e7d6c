// Everything the user has entered in the plan window, as texts: what is remembered between
// runs and what the example sets.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>

#include "plan_fields.h"
#include "plan_texts.h"
#include "schedule.h"

namespace tavrelo::plan {

struct PlanInputs {
    LoanWay way = LoanWay::Contract;
    QHash<QString, QString> texts;  // by FieldSpec::key; a missing key is an empty box
    FeeUnit handlingUnit = FeeUnit::Yen;
    FeeUnit guaranteeUnit = FeeUnit::Yen;

    QString text(std::string_view key) const;
    void setText(std::string_view key, const QString& text);

    bool operator==(const PlanInputs&) const = default;
};

// The example the window opens with: a 3,000万円 loan over 35 years at 1.5 %, contracted ten
// years before `today`'s month, refinanced the month after at 0.6 %, with a 2.2 % handling
// fee, 150,000 円 registration and the stamp duty from the table.
PlanInputs ExampleInputs(YearMonth today);

}  // namespace tavrelo::plan
