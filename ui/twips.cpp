// Twips to pixels.
// SPDX-License-Identifier: MIT

#include "twips.h"

#include <cmath>

namespace tavrelo {
namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

int TwipsScale::Line(int pixel96) const { return static_cast<int>(std::lround(pixel96 * factor_)); }

QRect TwipsScale::ToPixels(TwipsRect rect) const {
    const int left = rect.left / kTwipsPerPixel;
    const int top = rect.top / kTwipsPerPixel;
    const int right = left + rect.width / kTwipsPerPixel - 1;   // last column
    const int bottom = top + rect.height / kTwipsPerPixel - 1;  // last row
    return QRect(QPoint(Line(left), Line(top)), QPoint(Line(right), Line(bottom)));
}

QSize TwipsScale::ToPixels(int widthTwips, int heightTwips) const {
    return ToPixels(TwipsRect{0, 0, widthTwips, heightTwips}).size();
}

int TwipsScale::Offset(int twips) const { return Line(twips / kTwipsPerPixel); }

}  // namespace tavrelo
