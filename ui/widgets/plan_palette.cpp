// Colours the plan window adds to the desktop's palette, chosen to stay legible on it.
// SPDX-License-Identifier: MIT
#include "plan_palette.h"

#include <algorithm>
#include <cmath>

namespace tavrelo {

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

QColor AlertColor(const QPalette& palette) {
    return IsDark(palette) ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
}

QColor MarkedRowColor(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor accent = palette.color(QPalette::Highlight);
    constexpr double kShare = 0.35;
    const auto mix = [](int a, int b) { return static_cast<int>(a + (b - a) * kShare); };
    return QColor(mix(base.red(), accent.red()), mix(base.green(), accent.green()),
                  mix(base.blue(), accent.blue()));
}

namespace {

double Luminance(const QColor& colour) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// WCAG's contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

// `colour` moved toward `toward` in small steps until it stands `ratio` against `ground`.
QColor Toward(const QColor& colour, const QColor& toward, const QColor& ground, double ratio) {
    QColor shown = colour;
    for (int step = 1; step <= 20 && ContrastRatio(shown, ground) < ratio; ++step)
        shown = Mix(colour, toward, step / 20.0);
    return shown;
}

}  // namespace

QColor EdgeColor(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    // A little above the least, so that rounding of the steps does not fall short.
    return Toward(window, palette.color(QPalette::WindowText), window, 3.2);
}

void ReadableDisabledTexts(QPalette& palette) {
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole ground;
    } pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
    };
    for (const auto& pair : pairs) {
        const QColor ground = palette.color(QPalette::Disabled, pair.ground);
        const QColor text = palette.color(QPalette::Disabled, pair.text);
        palette.setColor(QPalette::Disabled, pair.text,
                         Toward(text, palette.color(QPalette::Active, pair.text), ground, 4.5));
    }
}

}  // namespace tavrelo
