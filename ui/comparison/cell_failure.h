// The failing cell of one of the comparison's input tables, and how every such table shows it:
// the alert colour for its text, the mark beside it, the check's message as its tool tip and
// as what a screen reader is told of it (its accessible description).
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <optional>

namespace tavrelo::comparison {

class CellFailure {
public:
    static constexpr int kWholeRow = -1;

    // The failure of `model`'s table, whose rows it repaints as it moves.
    explicit CellFailure(QAbstractItemModel* model) : model_(model) {}

    // The cell at (row, column), or every cell of the row for kWholeRow, fails with `message`.
    void set(int row, int column, const QString& message, const QColor& alert, const QIcon& mark);
    void clear();
    // Forgotten without repainting: inside a reset of the model.
    void forget() { row_ = column_ = -1; }

    int row() const { return row_; }
    int column() const { return column_; }
    // Whether (row, column) is the failing cell, or in the failing row set whole.
    bool covers(int row, int column) const {
        return row_ >= 0 && row == row_ && (column_ == kWholeRow || column == column_);
    }

    // What a failing cell shows for `role`: the alert colour, the mark (where `markHere`,
    // nothing beside the others), the message; none for a role the failure does not change.
    std::optional<QVariant> data(int role, bool markHere) const;

private:
    void repaint(int row) const;

    QAbstractItemModel* model_;
    int row_ = -1;
    int column_ = -1;
    QString message_;
    QColor alert_;
    QIcon mark_;
};

}  // namespace tavrelo::comparison
