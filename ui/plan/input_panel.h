// The plan window's inputs: the current loan in either of its two ways, the refinancing and
// the costs, each box with its unit and a place for the message of a failing check.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QWidget>

#include "plan_inputs.h"

class QButtonGroup;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace tavrelo::plan {

class PlanBox;

class InputPanel : public QWidget {
    Q_OBJECT
public:
    explicit InputPanel(QWidget* parent = nullptr);

    PlanInputs inputs() const;
    // Shows `inputs` without announcing a change for each box.
    void setInputs(const PlanInputs& inputs);

    // Marks the box named `key` and shows `message` next to it; any earlier mark goes.
    void showFailure(const QString& key, const QString& message);
    void clearFailure();
    // A warning beside the box named `key` that does not stop the calculation; an empty
    // `notice` takes it away. A failure in the same row is shown in its place meanwhile.
    void setNotice(const QString& key, const QString& notice);
    QString notice() const { return notice_; }

    // Shows a third way, 「借り換え先を比べる」, that leads to another face of the window: choosing
    // it announces thirdWayChosen() and leaves the plan's own way as it was.
    void setThirdWay(bool shown);

    QLineEdit* box(std::string_view key) const;
    // The controls in reading order, for the window's tab order.
    QList<QWidget*> focusChain() const;

signals:
    void changed();
    void thirdWayChosen();

private:
    QWidget* buildWayBox();
    QWidget* buildGroup(FieldGroup group, QWidget* parent);
    QComboBox* buildUnitChoice(std::string_view fee, QWidget* parent);
    void showWay(LoanWay way);
    void showMessage(const QString& rowKey, const QString& message);

    QButtonGroup* wayChoice_ = nullptr;
    QWidget* thirdWay_ = nullptr;
    QStackedWidget* wayPages_ = nullptr;
    QHash<QString, PlanBox*> boxes_;
    QHash<QString, QLabel*> messages_;  // by the key of the row's first box
    QHash<QString, QFormLayout*> forms_; // the form each message row is in, by the same key
    QHash<QString, QLabel*> captions_;   // the caption of the row each message goes under
    QHash<QString, QString> rowOf_;     // box key -> key of its row's first box
    QComboBox* handlingUnit_ = nullptr;
    QComboBox* guaranteeUnit_ = nullptr;
    QList<QWidget*> focusChain_;
    QString failingKey_;
    QString noticeKey_;
    QString notice_;
    bool quiet_ = false;
};

}  // namespace tavrelo::plan
