// A cell drawn as the style draws it, its text from a layout kept for that text.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

namespace tavrelo {

// Draws each cell's text from a layout kept for that text, laid out and placed as the style
// lays out and places it. A key repaints every cell in view though only some of them change;
// laying out and shaping each text again (twice, for a text of more than one line) was most
// of that repaint. Texts the cell cannot hold whole are left to the style, which shortens them
// with 「…」.
class KeptTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Laid {
        QTextLayout layout;
        QSizeF size;  // the lines' widest natural width and their height together
    };
    const Laid& kept(const QString& text, const QStyleOptionViewItem& cell, int width) const;

    mutable QHash<QString, std::shared_ptr<Laid>> laid_;
    mutable QFont keyedFont_;
    mutable QString fontKey_;
};

}  // namespace tavrelo
