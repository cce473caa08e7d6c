// A comparison table's cell editor.
// SPDX-License-Identifier: MIT
#include "choice_cell_delegate.h"

#include <QComboBox>
#include <QLineEdit>

namespace tavrelo::comparison {

ChoiceCellDelegate::ChoiceCellDelegate(QString name, std::function<QStringList(const QModelIndex&)> choices,
                                       std::function<QString(int)> title, QObject* parent)
    : QStyledItemDelegate(parent), name_(std::move(name)), choices_(std::move(choices)), title_(std::move(title)) {}

QWidget* ChoiceCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    Q_UNUSED(option);
    const QStringList choices = choices_(index);
    if (choices.isEmpty()) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("txt") + name_ + QStringLiteral("Cell"));
        edit->setAccessibleName(title_(index.column()));
        return edit;
    }
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("cbo") + name_ + QStringLiteral("Cell"));
    list->setAccessibleName(title_(index.column()));
    list->addItems(choices);
    // A choice made is a change at once: the comparison follows without leaving the cell.
    connect(list, &QComboBox::activated, this,
            [this, list] { emit const_cast<ChoiceCellDelegate*>(this)->commitData(list); });
    return list;
}

void ChoiceCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(index.data(Qt::EditRole).toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, list->currentIndex(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace tavrelo::comparison
