// A message under a box of a form, made a row of the form only while it is shown: Qt 6.4's
// QFormLayout keeps a hidden row's wrapped label in its height-for-width pass, where it gives
// its empty height to a visible row (a box above collapsed to none). Both windows' forms use it.
// SPDX-License-Identifier: MIT
#pragma once

class QFormLayout;
class QLabel;
class QWidget;

namespace tavrelo {

// Shows `message` on the row after the one of `rowWidget` (the row's caption or box), or takes
// that row out of `form` and hides it; the label stays its parent's either way.
void ShowFormMessageRow(QFormLayout* form, QWidget* rowWidget, QLabel* message, bool shown);

}  // namespace tavrelo
