// A label that remembers the heights it has measured for its text. QLabel lays a wrapped text
// out again for every width a layout asks about, and for a sentence of Japanese that shaping
// is most of a window's layout time.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QMargins>
#include <array>

namespace tavrelo::plan {

class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Measured {
        int width = -1;
        int height = 0;
    };
    // What the heights were measured for; any other text or margins measure again.
    mutable QString text_;
    mutable QMargins margins_;
    mutable std::array<Measured, 4> heights_{};
    mutable std::size_t next_ = 0;
};

}  // namespace tavrelo::plan
