// A label that remembers the heights it has measured for its text. QLabel lays a wrapped text
// out again for every width a layout asks about, and for a sentence of Japanese that shaping
// is most of a window's layout time.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QMargins>
#include <array>

namespace tavrelo {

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

// A wrapped sentence in a column that other content makes wide (a table, a grid of figures)
// and whose every line takes the column's whole width: only its height at that width counts.
// What a wrapped QLabel works out for its own widths at every new text (the text laid out
// three to five times more, most of a recalculation's layout) would be thrown away.
class SentenceLabel : public MeasuredLabel {
    Q_OBJECT
public:
    explicit SentenceLabel(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};

}  // namespace tavrelo
