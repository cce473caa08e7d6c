// Colours the plan window adds to the desktop's palette, chosen to stay legible on it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

namespace tavrelo {

// Whether the palette shows dark backgrounds (a dark desktop theme).
bool IsDark(const QPalette& palette);

// Text for a loss and for a failing check: a red that reads on the palette's window and base.
QColor AlertColor(const QPalette& palette);

// The background of the schedule's break-even row: the highlight colour, softened toward the
// base so that the row's ordinary text stays legible.
QColor MarkedRowColor(const QPalette& palette);

// The edge of a text box or a radio button's ring: the window's colour moved toward its text
// until it stands 3 : 1 against the window.
QColor EdgeColor(const QPalette& palette);

// Disabled texts moved toward their enabled colour until they stand 4.5 : 1 against their
// background's colour, so that they keep 3 : 1 on the lighter or darker shades a style draws
// buttons with: dimmer than enabled ones, but readable.
void ReadableDisabledTexts(QPalette& palette);

}  // namespace tavrelo
