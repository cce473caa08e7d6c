// The main window's text box with a length limit on typing only.
// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>

namespace tavrelo {

// A single-line text box whose length limit binds what the user types, not what the program
// writes. A text written with showText is shown in full even when it is longer than the limit;
// the user then cannot make it longer, only shorter, until it fits the limit again.
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent = nullptr);

    // Characters (UTF-16 units) the user can type at most.
    void setLengthLimit(int limit);
    int lengthLimit() const { return limit_; }

    void showText(const QString& text);

private:
    void fitLimitAfterEdit();
    void setMaxLengthKeepingCursor(int length);

    int limit_ = 32767;
};

}  // namespace tavrelo
