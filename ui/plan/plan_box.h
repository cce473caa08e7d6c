// A text box of the plan window whose check can fail: marked with a warning icon and the alert
// colour, and telling a screen reader the check's message as its description.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace tavrelo::plan {

// Shows or takes away the warning icon at the end of a failing box, and its palette's alert
// colour. The icon's button is named after its box ("txtKinri2Mark"), as every control is.
void ShowFailingMark(QLineEdit* box, bool shown);

class PlanBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PlanBox(QWidget* parent = nullptr);

    // Marks the box as failing with `message` (its accessible description), or clears the mark.
    void setFailing(bool failing, const QString& message = {});

private:
    bool failing_ = false;
};

}  // namespace tavrelo::plan
