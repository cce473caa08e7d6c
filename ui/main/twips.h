// Twips to pixels.
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

#include "main_window_layout.h"

namespace tavrelo {

// Turns twips into device-independent pixels for a screen of the given logical resolution
// (15 twips make one pixel at 96 dpi). The pixel rows and columns of the 96-dpi grid are
// mapped one by one, so two cells that share a border line there share one at any scale.
class TwipsScale {
public:
    explicit TwipsScale(double logicalDpi = 96.0) : factor_(logicalDpi / 96.0) {}

    double factor() const { return factor_; }

    QRect toPixels(TwipsRect rect) const;
    QSize toPixels(int widthTwips, int heightTwips) const;
    int offset(int twips) const;  // a distance from an edge, such as the window's place

private:
    int line(int pixel96) const;

    double factor_;
};

}  // namespace tavrelo
