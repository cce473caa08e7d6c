// Where a Japanese text may break across lines, on screen and on paper: never inside a figure
// with its unit, a date, or a name in 「」, and never before its last few characters.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tavrelo::report {

// `text` for a label or a paragraph that wraps: names in 「」, amounts, months and terms are
// kept on one line, and the last few characters are never left alone on a line of their own
// (word joiners, U+2060, between their characters). Only for showing; a screen reader gets
// `text` itself.
QString WrappedForDisplay(const QString& text);
// `piece` never broken across lines (a caption with its amount).
QString KeptTogether(const QString& piece);

}  // namespace tavrelo::report
