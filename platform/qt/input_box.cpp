// The main window's text box with a length limit on typing only.
// SPDX-License-Identifier: MIT

#include "input_box.h"

#include <algorithm>

namespace tavrelo {

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &InputBox::fitLimitAfterEdit);
}

void InputBox::setLengthLimit(int limit) {
    limit_ = limit;
    setMaxLength(std::max(limit_, static_cast<int>(text().size())));
}

void InputBox::showText(const QString& text) {
    // QLineEdit cuts a text to its maximum length, so the maximum is widened first.
    if (text.size() > maxLength()) setMaxLength(static_cast<int>(text.size()));
    setText(text);
    if (text.size() < maxLength()) setMaxLength(std::max(limit_, static_cast<int>(text.size())));
}

void InputBox::fitLimitAfterEdit() {
    const int wanted = std::max(limit_, static_cast<int>(text().size()));
    if (wanted < maxLength()) setMaxLengthKeepingCursor(wanted);
}

void InputBox::setMaxLengthKeepingCursor(int length) {
    // setMaxLength writes the text anew, which moves the cursor to the end.
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = static_cast<int>(selectedText().size());
    setMaxLength(length);
    if (selStart >= 0) {
        if (cursor == selStart)
            setSelection(selStart + selLength, -selLength);
        else
            setSelection(selStart, selLength);
    } else {
        setCursorPosition(cursor);
    }
}

}  // namespace tavrelo
