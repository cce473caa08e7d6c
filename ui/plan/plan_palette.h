// Colours the plan window adds to the desktop's palette, chosen to stay legible on it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

namespace tavrelo::plan {

// Whether the palette shows dark backgrounds (a dark desktop theme).
bool IsDark(const QPalette& palette);

// Text for a loss and for a failing check: a red that reads on the palette's window and base.
QColor AlertColor(const QPalette& palette);

// The background of the schedule's break-even row: the highlight colour, softened toward the
// base so that the row's ordinary text stays legible.
QColor MarkedRowColor(const QPalette& palette);

}  // namespace tavrelo::plan
