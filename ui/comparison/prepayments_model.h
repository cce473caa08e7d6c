// The early repayments as a table the homeowner edits in place: one row a repayment, its
// amount in yen or the cash an offer costs (chosen from the offers' names), its kind chosen
// from a list; the amount's cell is greyed while an offer's cash is used.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QStyledItemDelegate>

#include "cell_failure.h"
#include "comparison_form.h"

namespace tavrelo::comparison {

class PrepaymentsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PrepaymentsModel(QObject* parent = nullptr);

    const QList<PrepaymentTexts>& prepayments() const { return prepayments_; }
    void setPrepayments(const QList<PrepaymentTexts>& prepayments);
    // The offers' titles, which the amount's list offers; a row whose offer is gone keeps
    // none (its amount must be typed again) rather than another offer's.
    void setOfferTitles(const QStringList& titles);
    // The cash each offer costs, shown greyed in the amount of a row that uses it.
    void setOfferCash(const QList<std::int64_t>& cash);
    // An offer row inserted at `row`, removed from it, or moved from `from` to `to`: the rows
    // naming an offer follow it.
    void offerInserted(int row);
    void offerRemoved(int row);
    void offerMoved(int from, int to);

    // Each returns false when the table cannot take it (four rows, no row).
    bool addPrepayment(int after, const PrepaymentTexts& prepayment);
    bool duplicatePrepayment(int row);
    bool removePrepayment(int row);

    void setFailure(int row, int column, const QString& message, const QColor& alert, const QIcon& mark);
    void clearFailure();
    bool applies(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The choices of a list column, for the table's editor.
    QStringList choices(int column) const;

signals:
    void prepaymentsChanged();

private:
    void changedRow(int row);

    QList<PrepaymentTexts> prepayments_;
    QStringList offerTitles_;
    QList<std::int64_t> offerCash_;
    CellFailure failure_{this};
};

// Edits the list columns with a drop-down list, the others with a line edit.
// The cell editors of the early repayments' table: a list where a column offers choices, a line box elsewhere.
QStyledItemDelegate* PrepaymentsDelegate(QObject* parent);

}  // namespace tavrelo::comparison
