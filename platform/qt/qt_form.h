#pragma once
// The form operations over a tree of Qt widgets. Every operation looks its control up by
// object name under the root widget when it runs, so the form knows no layout:
//   text boxes   QLineEdit (usually InputBox) named like the control, e.g. "txtDebt"
//   list         QComboBox named like the control, e.g. "cboSimType"
//   result label QLabel named "<family>_<column>", e.g. "lblPayMon_0" .. "lblPayAll_2"
// A name that matches no control of the expected kind makes the operation do nothing (and
// a read give an empty text or -1).
// SPDX-License-Identifier: MIT

#include <QPointer>
#include <QString>
#include <string>
#include <string_view>

#include "form_ops.h"

class QMessageBox;
class QWidget;

namespace tavrelo {

// Object name of the label that shows column `column` of a result family.
QString ResultLabelName(std::string_view family, int column);

// Text for a Qt message box: each line end of the system's texts (LF CR, CR LF, or either
// alone) becomes one line break.
QString MessageBoxText(std::string_view text);

class QtForm : public FormOps {
public:
    explicit QtForm(QWidget* root) : root_(root) {}

    std::string Text(std::string_view control) override;
    void SetText(std::string_view control, std::string_view text) override;
    void SetSelStart(std::string_view control, int start) override;
    void SetSelLength(std::string_view control, int length) override;

    int ListIndex(std::string_view control) override;
    void SetListIndex(std::string_view control, int index) override;
    void AddListItem(std::string_view control, std::string_view text, int index) override;

    void SetCaption(std::string_view family, int column, std::string_view text) override;

    // Also makes the control's window the active one, once it is on the screen.
    void SetFocus(std::string_view control) override;

    // A box modal to the root's window once that is on the screen (other windows of the
    // program stay usable), otherwise application-modal; in the window's palette and font.
    void ShowMessage(std::string_view text, MessageStyle style, std::string_view title) override;

private:
    template <typename Widget>
    Widget* find(std::string_view name) const;

    QWidget* root_;
    QPointer<QMessageBox> boxes_[2];  // over the root's window, one for each style, reused
};

}  // namespace tavrelo
