// The offers as a table the homeowner edits in place: one row an offer, one column a term of it
// (the kinds, rules and units chosen from lists, the ticks checked); cells that do not apply
// to the row's kind are greyed. A new row starts as a copy of the one above.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QStyledItemDelegate>

#include "cell_failure.h"
#include "comparison_form.h"

namespace tavrelo::comparison {

class OffersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OffersModel(QObject* parent = nullptr);

    const QList<OfferTexts>& offers() const { return offers_; }
    void setOffers(const QList<OfferTexts>& offers);

    // Each returns false when the table cannot take it (eight rows, the last row, no row).
    bool addOffer(int after);  // a copy of row `after`, below it (an empty offer when there is none)
    bool duplicateOffer(int row);
    bool removeOffer(int row);
    bool moveOffer(int row, int by);

    // The cell of a failing check, marked until cleared; (-1, -1) for none.
    void setFailure(int row, int column, const QString& message, const QColor& alert, const QIcon& mark);
    void clearFailure();

    // Whether the column means anything for the row's kind.
    bool applies(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void offersChanged();

private:
    QList<OfferTexts> offers_;
    CellFailure failure_{this};
};

// The choices of the list columns (kind, rule, units), for the table's editor.
QStringList OfferChoices(int column);

// Edits the list columns with a drop-down list, the others with a line edit.
// The cell editors of the offers' table: a list where a column offers choices, a line box elsewhere.
QStyledItemDelegate* OffersDelegate(QObject* parent);

}  // namespace tavrelo::comparison
