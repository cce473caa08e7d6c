#pragma once
// Builds the main window's controls and menu bar from the layout tables.
// SPDX-License-Identifier: MIT

#include <functional>

#include "main_window_layout.h"
#include "twips.h"

class QLineEdit;
class QMenuBar;
class QPalette;
class QWidget;

namespace tavrelo {

using CommandRunner = std::function<void(Command)>;

// Creates every control of the table as a child of `client`, at its place, with its text,
// look, length limit, object name and accessible name; text boxes and the list lie above
// the labels they overlap, and the focus runs in the table's order. Buttons run their
// command through `run`.
void BuildControls(QWidget* client, const TwipsScale& scale, const CommandRunner& run);

// The two menus and their entries; each entry runs its command through `run`.
void BuildMenus(QMenuBar* bar, const CommandRunner& run);

// A text box's back colour, text colour and tab stop.
void ApplyInputLook(QLineEdit* box, const QPalette& system);

}  // namespace tavrelo
