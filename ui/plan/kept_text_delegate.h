// A cell drawn as the style draws it, its text from a layout kept for that text.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

namespace tavrelo::plan {

// Draws each cell's text from a layout kept for that text, as the style would draw it. A key
// repaints every row in view though only some of its figures change; laying out and shaping
// each text again was most of that repaint. Texts the cell cannot hold whole on one line are
// left to the style, which shortens them with 「…」 or wraps them as the view asks.
class KeptTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& kept(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable QFont keyedFont_;
    mutable QString fontKey_;
};

}  // namespace tavrelo::plan
