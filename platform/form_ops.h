#pragma once
// The operations the commands need of the main window, reaching each control by its name
// (and a result label by its family name and column index) when the operation runs. The Qt
// implementation lives beside this header; tests use an in-memory form.
// SPDX-License-Identifier: MIT

#include <string>
#include <string_view>

namespace tavrelo {

enum class MessageStyle {
    Exclamation = 48,  // exclamation icon, one OK button
    Information = 64,  // information icon, one OK button
};

class FormOps {
public:
    virtual ~FormOps() = default;

    // Text boxes.
    virtual std::string Text(std::string_view control) = 0;
    virtual void SetText(std::string_view control, std::string_view text) = 0;
    // Puts the cursor at the character position, with nothing selected.
    virtual void SetSelStart(std::string_view control, int start) = 0;
    // Selects that many characters from the selection start.
    virtual void SetSelLength(std::string_view control, int length) = 0;

    // The drop-down list.
    virtual int ListIndex(std::string_view control) = 0;
    virtual void SetListIndex(std::string_view control, int index) = 0;
    virtual void AddListItem(std::string_view control, std::string_view text, int index) = 0;

    // A label of a result family, by column index.
    virtual void SetCaption(std::string_view family, int column, std::string_view text) = 0;

    virtual void SetFocus(std::string_view control) = 0;

    // Modal: returns once the user has closed the box.
    virtual void ShowMessage(std::string_view text, MessageStyle style, std::string_view title) = 0;
};

}  // namespace tavrelo
