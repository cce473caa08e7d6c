// SPDX-License-Identifier: MIT
#include "measured_label.h"

#include <QEvent>

namespace tavrelo {

// Answers from up to four remembered widths and lets QLabel measure only a width not found among
// them. All four are dropped once the text or the margins differ from those they were measured
// for.
int MeasuredLabel::heightForWidth(int width) const {
    if (text() != text_ || contentsMargins() != margins_) {
        text_ = text();
        margins_ = contentsMargins();
        heights_.fill({});
    }
    for (const Measured& measured : heights_)
        if (measured.width == width) return measured.height;
    const int height = QLabel::heightForWidth(width);
    // The slots are reused in turn, 0, 1, 2, 3, 0, so a fifth width replaces the first.
    heights_[next_] = {width, height};
    next_ = (next_ + 1) % heights_.size();
    return height;
}

void MeasuredLabel::changeEvent(QEvent* event) {
    // A new font or style measures differently.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) heights_.fill({});
    QLabel::changeEvent(event);
}

SentenceLabel::SentenceLabel(QWidget* parent) : MeasuredLabel(parent) { setWordWrap(true); }

// Asks for no width and one line's height, so the sentence itself never widens its column.
QSize SentenceLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

QSize SentenceLabel::sizeHint() const { return minimumSizeHint(); }

}  // namespace tavrelo
