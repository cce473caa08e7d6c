// A one-line label laid out once for its size and its drawing.
// SPDX-License-Identifier: MIT
#include "kept_text_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextOption>
#include <QtMath>

namespace tavrelo {

const KeptTextLabel::Laid* KeptTextLabel::laid() const {
    const QString shown = text();
    // What QLabel lays out as one plain line: no indent, margin or frame to place it by.
    const bool plainLine = !shown.isEmpty() && !wordWrap() && !buddy() && indent() <= 0 && margin() == 0 &&
                           frameWidth() == 0 && textFormat() != Qt::RichText && textFormat() != Qt::MarkdownText &&
                           (textFormat() == Qt::PlainText || !Qt::mightBeRichText(shown)) &&
                           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) && layoutDirection() == Qt::LeftToRight &&
                           !shown.isRightToLeft() &&
                           std::none_of(shown.begin(), shown.end(), [](QChar c) {
                               return c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
                                      c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar::Nbsp;
                           });
    if (!plainLine) {
        laid_.reset();
        return nullptr;
    }
    if (laid_ && laid_->text == shown && laid_->font == font()) return laid_.get();
    auto made = std::make_unique<Laid>();
    made->text = shown;
    made->font = font();
    // As QPainter lays a label's text out: one line with no width to wrap at, left to right,
    // left aligned (the line is placed afterwards).
    made->layout = std::make_unique<QTextLayout>(shown, font(), this);
    QTextLayout& layout = *made->layout;
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine) {
        laid_.reset();
        return nullptr;
    }
    made->naturalWidth = line.naturalTextWidth();
    made->advance = line.horizontalAdvance();
    made->height = line.ascent() + line.descent();
    laid_ = std::move(made);
    return laid_.get();
}

QSize KeptTextLabel::sizeHint() const {
    const Laid* kept = laid();
    if (!kept) return QLabel::sizeHint();
    // The whole pixels QFontMetrics::boundingRect gives, with the contents margins.
    const QMargins margins = contentsMargins();
    const QSize text(qCeil(kept->naturalWidth), qCeil(kept->height));
    return (text + QSize(margins.left() + margins.right(), margins.top() + margins.bottom())).expandedTo(minimumSize());
}

QSize KeptTextLabel::minimumSizeHint() const {
    // A line that does not wrap needs all of its width.
    return laid() ? sizeHint() : QLabel::minimumSizeHint();
}

void KeptTextLabel::paintEvent(QPaintEvent* event) {
    const Laid* kept = laid();
    if (!kept) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QRect room = contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    // Placed as QPainter::drawText places one line in its rectangle, in the colour the style
    // gives a label's text.
    qreal x = 0, y = 0;
    if (align & Qt::AlignRight) x = room.width() - kept->advance;
    else if (align & Qt::AlignHCenter) x = (room.width() - kept->advance) / 2;
    if (align & Qt::AlignBottom) y = room.height() - kept->height;
    else if (align & Qt::AlignVCenter) y = (room.height() - kept->height) / 2;
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    painter.setClipRect(room, Qt::IntersectClip);
    kept->layout->draw(&painter, QPointF(room.x() + x, room.y() + y));
}

}  // namespace tavrelo
