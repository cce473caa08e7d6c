// The editor of a comparison table's cell: a list when its column offers choices (a choice
// made is a change at once), otherwise a line box; both named for the column they edit.
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

namespace tavrelo::comparison {

class ChoiceCellDelegate : public QStyledItemDelegate {
public:
    // `choices` gives a cell's choices (none: a line box), `title` its column's title; the
    // editors are named "txt" / "cbo" + `name` + "Cell".
    ChoiceCellDelegate(QString name, std::function<QStringList(const QModelIndex&)> choices,
                       std::function<QString(int)> title, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString name_;
    std::function<QStringList(const QModelIndex&)> choices_;
    std::function<QString(int)> title_;
};

}  // namespace tavrelo::comparison
