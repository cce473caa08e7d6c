// What each choice comes to at its worst and the tax credit it keeps: its worst advantage over
// staying beside its highest total cost net of the credit (CostsModel), and the housing-loan
// tax credit it earns from the refinancing month on (CreditModel: one column where every
// choice earns the same in every scenario, else one per scenario, as the grid's). Staying is
// the first row of each. Every figure comes from the core.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo::comparison {

// The rows of the choices, staying first; what a comparison's result tables share.
class ChoicesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setComparison(const ComparisonInput& input, const ComparisonResult& result);
    // The figures are those of inputs no longer shown: in italics, and said so.
    void setStale(bool stale);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    // The columns a result asks for; a change of them resets the model.
    virtual int columnsOf(const ComparisonInput& input, const ComparisonResult& result) const = 0;
    virtual QString columnTitle(int column) const = 0;
    // A cell's figures for the display and other roles, before the italics of stale figures.
    virtual QVariant cell(const QModelIndex& index, int role) const = 0;

    ComparisonInput input_;
    ComparisonResult result_;
    int columns_ = 0;
    bool stale_ = false;
};

class CostsModel : public ChoicesModel {
    Q_OBJECT
public:
    enum Column { Worst, WorstCost, ColumnCount };
    using ChoicesModel::ChoicesModel;

    void setLossColour(const QColor& colour);
    int columnCount(const QModelIndex& parent = {}) const override;

protected:
    int columnsOf(const ComparisonInput& input, const ComparisonResult& result) const override;
    QString columnTitle(int column) const override;
    QVariant cell(const QModelIndex& index, int role) const override;

private:
    QColor loss_;
};

class CreditModel : public ChoicesModel {
    Q_OBJECT
public:
    using ChoicesModel::ChoicesModel;

    // Column j is scenario j's; a single column, where no credit differs by scenario, is
    // every scenario's.
    int columnCount(const QModelIndex& parent = {}) const override;

protected:
    // None without the tax credit.
    int columnsOf(const ComparisonInput& input, const ComparisonResult& result) const override;
    QString columnTitle(int column) const override;
    QVariant cell(const QModelIndex& index, int role) const override;
};

}  // namespace tavrelo::comparison
