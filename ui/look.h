#pragma once
// The program's look: its style, fonts, colours and icon.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>

#include "main_window_layout.h"

namespace tavrelo {

// Once per process, before the first window is built: the flat style, and the fonts that
// stand in for the window's fonts where these are not installed.
void InstallLook();

// The fonts the window asks for, by their own names; InstallLook maps each to an installed
// font that can show its texts (a Japanese gothic font, a Times-metric serif).
QFont FormFont();
QFont NoticeFont();

// A colour value in the toolkit's terms; system colours are looked up in `system`.
QColor ToQColor(ColorValue value, const QPalette& system);

// The hermit crab, 16 and 32 pixels.
QIcon ProgramIcon();

}  // namespace tavrelo
