#pragma once
// The program's look: its style, fonts, colours and icon.
// SPDX-License-Identifier: MIT

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>

#include "main_window_layout.h"

namespace tavrelo {

// Once per process, before the first window is built: menu bars inside their windows, the
// fonts that stand in for the window's fonts where these are not installed, and the program
// icon. The desktop's own style stays.
void InstallFontsAndIcon();

// InstallFontsAndIcon, and the main window's flat style.
void InstallLook();

// The fonts the window asks for: each by its own name when that font is installed, else the
// first installed of the substitutes InstallLook registers for that name (Japanese gothic
// fonts for "ＭＳ ゴシック", Times-metric serifs for "Times New Roman").
QFont FormFont();
QFont NoticeFont();

// The light system colours the window's colours were designed against, whatever the desktop
// theme: Fusion's light palette, with the system window background white and the window text
// black. Every role of every group is set, so nothing of the desktop's palette shows through.
QPalette ClassicPalette();

// A colour value in the toolkit's terms; system colours are looked up in `system`.
QColor ToQColor(ColorValue value, const QPalette& system);

// The hermit crab, 16 and 32 pixels.
QIcon ProgramIcon();

}  // namespace tavrelo
