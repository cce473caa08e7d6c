// Colours the plan window adds to the desktop's palette, chosen to stay legible on it.
// SPDX-License-Identifier: MIT
#include "plan_palette.h"

namespace tavrelo::plan {

// Judged by the background of text boxes alone; lightness runs from 0 to 255, so 128 is the
// middle.
bool IsDark(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

QColor AlertColor(const QPalette& palette) {
    return IsDark(palette) ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
}

QColor MarkedRowColor(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor accent = palette.color(QPalette::Highlight);
    constexpr double kShare = 0.35;
    // Works per channel and drops the fraction: base 255 and accent 0 give 255 - 89.25 = 165.75,
    // so 165.
    const auto mix = [](int a, int b) { return static_cast<int>(a + (b - a) * kShare); };
    return QColor(mix(base.red(), accent.red()), mix(base.green(), accent.green()),
                  mix(base.blue(), accent.blue()));
}

}  // namespace tavrelo::plan
