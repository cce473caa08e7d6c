// A cell's text drawn from a layout kept for it.
// SPDX-License-Identifier: MIT
#include "kept_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <utility>

namespace tavrelo::plan {

void KeptTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // What QStyledItemDelegate::paint does, with the cell's options already made.
    const auto drawnByStyle = [&] { style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view); };
    if (cell.text.isEmpty() || cell.text.contains(QChar::LineSeparator) || cell.text.contains(QLatin1Char('\n')) ||
        (cell.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)) ||
        (cell.state & QStyle::State_Editing)) {
        drawnByStyle();
        return;
    }
    const QStaticText& text = kept(cell.text, cell.font);
    const QString shown = std::exchange(cell.text, QString());
    // The room for the text is the cell's whatever it says (without a decoration or a
    // check box); measured without it, the style does not lay the text out once more.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).adjusted(margin, 0, -margin, 0);
    const QSize size = text.size().toSize();
    if (size.width() > room.width()) {
        cell.text = shown;
        drawnByStyle();
        return;
    }
    drawnByStyle();
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(room, Qt::IntersectClip);
    const QRect placed = QStyle::alignedRect(cell.direction, cell.displayAlignment, size, room);
    painter->drawStaticText(placed.topLeft(), text);
    painter->restore();
}

const QStaticText& KeptTextDelegate::kept(const QString& text, const QFont& font) const {
    // Every cell but the break-even row's has the same font: its key is made once.
    if (font != keyedFont_ || fontKey_.isEmpty()) {
        keyedFont_ = font;
        fontKey_ = font.key() + QLatin1Char('\x1f');
    }
    const QString key = fontKey_ + text;
    auto found = texts_.find(key);
    if (found != texts_.end()) return *found;
    if (texts_.size() > 8192) texts_.clear();
    QStaticText made(text);
    made.setTextFormat(Qt::PlainText);
    made.setPerformanceHint(QStaticText::AggressiveCaching);
    made.prepare(QTransform(), font);
    return *texts_.insert(key, made);
}

}  // namespace tavrelo::plan
