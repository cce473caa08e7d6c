// Twips to pixels.
// SPDX-License-Identifier: MIT

#include "twips.h"

#include <cmath>

namespace tavrelo {
namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

int TwipsScale::line(int pixel96) const { return static_cast<int>(std::lround(pixel96 * factor_)); }

QRect TwipsScale::toPixels(TwipsRect rect) const {
    const int left = rect.left / kTwipsPerPixel;
    const int top = rect.top / kTwipsPerPixel;
    // Mapping the last column, not the width, keeps shared borders together: lblPayMon_0 ends at
    // 92 + 81 - 1 = 172, where Label13 starts, so both round alike.
    const int right = left + rect.width / kTwipsPerPixel - 1;   // last column
    const int bottom = top + rect.height / kTwipsPerPixel - 1;  // last row
    return QRect(QPoint(line(left), line(top)), QPoint(line(right), line(bottom)));
}

QSize TwipsScale::toPixels(int widthTwips, int heightTwips) const {
    // Measured like a rectangle at the origin: 5955 twips are columns 0 to 396, at factor 2 793
    // pixels wide, not 794.
    return toPixels(TwipsRect{0, 0, widthTwips, heightTwips}).size();
}

int TwipsScale::offset(int twips) const { return line(twips / kTwipsPerPixel); }

}  // namespace tavrelo
