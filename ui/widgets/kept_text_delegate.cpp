// A cell's text drawn from a layout kept for it.
// SPDX-License-Identifier: MIT
#include "kept_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace tavrelo {
namespace {

// Kept layouts: a few screens of a table's different texts.
constexpr qsizetype kKeptLayouts = 4096;

}  // namespace

void KeptTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QWidget* view = cell.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // What QStyledItemDelegate::paint does, with the cell's options already made.
    const auto drawnByStyle = [&] { style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view); };
    if (cell.text.isEmpty() ||
        (cell.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)) ||
        (cell.state & QStyle::State_Editing)) {
        drawnByStyle();
        return;
    }
    const QString shown = std::exchange(cell.text, QString());
    // The room for the text is the cell's whatever it says (without a decoration or a check
    // box); measured without it, the style does not lay the text out once more.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).adjusted(margin, 0, -margin, 0);
    const Laid& laid = kept(shown, cell, room.width());
    // A text wider or taller than its room is shortened by the style.
    if (laid.size.width() > room.width() || laid.size.height() > room.height()) {
        cell.text = shown;
        drawnByStyle();
        return;
    }
    drawnByStyle();  // the background, the selection and the focus
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // The lines are aligned within the room's width; the whole text is placed in its height.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                             laid.layout.boundingRect().size().toSize(), room);
    laid.layout.draw(painter, QPointF(room.x(), placed.top()));
    painter->restore();
}

const KeptTextDelegate::Laid& KeptTextDelegate::kept(const QString& text, const QStyleOptionViewItem& cell, int width) const {
    // Every cell but a marked row's has the same font: its key is made once.
    if (cell.font != keyedFont_ || fontKey_.isEmpty()) {
        keyedFont_ = cell.font;
        fontKey_ = cell.font.key() + QLatin1Char('\x1f');
    }
    const bool wrapped = cell.features & QStyleOptionViewItem::WrapText;
    const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    const QString key = fontKey_ + QString::number(width) + QLatin1Char(wrapped ? 'w' : 'm') +
                        QString::number(int(alignment)) + QLatin1Char(cell.direction == Qt::RightToLeft ? 'r' : 'l') +
                        QLatin1Char('\x1f') + text;
    if (auto found = laid_.constFind(key); found != laid_.constEnd()) return **found;
    if (laid_.size() >= kKeptLayouts) laid_.clear();
    auto made = std::make_shared<Laid>();
    QTextLayout& layout = made->layout;
    layout.setText(text);
    layout.setFont(cell.font);
    layout.setCacheEnabled(true);
    QTextOption textOption;
    textOption.setWrapMode(wrapped ? QTextOption::WordWrap : QTextOption::ManualWrap);
    textOption.setTextDirection(cell.direction);
    textOption.setAlignment(alignment);
    layout.setTextOption(textOption);
    // As the style lays a cell's text out: every line the room's width, one under the other.
    qreal height = 0, widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    made->size = QSizeF(widest, height);
    return **laid_.insert(key, std::move(made));
}

}  // namespace tavrelo
