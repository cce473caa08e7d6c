// A comparison table's failing cell: where it is and what it shows.
// SPDX-License-Identifier: MIT
#include "cell_failure.h"

namespace tavrelo::comparison {

void CellFailure::set(int row, int column, const QString& message, const QColor& alert, const QIcon& mark) {
    const int before = row_;
    row_ = row;
    column_ = column;
    message_ = message;
    alert_ = alert;
    mark_ = mark;
    if (before != row) repaint(before);
    repaint(row);
}

void CellFailure::clear() {
    if (row_ < 0) return;
    const int row = row_;
    forget();
    message_.clear();
    repaint(row);
}

std::optional<QVariant> CellFailure::data(int role, bool markHere) const {
    switch (role) {
        case Qt::ForegroundRole: return QVariant(alert_);
        case Qt::DecorationRole: return markHere ? QVariant(mark_) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: return QVariant(message_);
    }
    return std::nullopt;
}

void CellFailure::repaint(int row) const {
    if (row < 0 || row >= model_->rowCount()) return;
    emit model_->dataChanged(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
}

}  // namespace tavrelo::comparison
