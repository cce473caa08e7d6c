// A one-line label whose text is laid out once for its size and its drawing.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QTextLayout>
#include <memory>

namespace tavrelo {

// A label of one line of plain text, measured and drawn as QLabel measures and draws it, from
// one layout kept until its text or font changes. QLabel shapes the text once to measure it
// and again at every paint: for the figures of a plan, which all change and all move at each
// recalculation, that was most of the repaint. Anything else (wrapping, a shortcut, rich text,
// several lines, a picture) is QLabel's own.
class KeptTextLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Laid {
        QString text;
        QFont font;
        std::unique_ptr<QTextLayout> layout;
        qreal naturalWidth = 0;  // what the line's glyphs cover
        qreal advance = 0;       // how far the line goes, which right alignment places
        qreal height = 0;        // its ascent and descent
    };
    // The kept layout, made again when the text or the font is not the one it was made for;
    // none when QLabel measures and draws the text itself.
    const Laid* laid() const;

    mutable std::unique_ptr<Laid> laid_;
};

}  // namespace tavrelo
