// What the comparison shows as tables: the grid of offers × scenarios (advantage after costs
// and credit, break-even month, each scenario's best offer marked), each offer's figures, and
// the month-by-month schedule of one loan under one scenario. Every figure comes from the core.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"
#include "loan_ledger.h"

namespace tavrelo::comparison {

// The month-by-month rows of the current loan (offer < 0) or of an offer under a scenario.
std::vector<LedgerMonth> LoanRows(const ComparisonInput& input, int scenario, int offer);

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setComparison(const ComparisonInput& input, const ComparisonResult& result);
    void setLossColour(const QColor& colour);
    // The figures are those of inputs no longer shown: in italics, without ★, and said so.
    void setStale(bool stale);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell's text as a line of a report: "advantage（break-even）".
    QString cellText(int offer, int scenario) const;

private:
    ComparisonInput input_;
    ComparisonResult result_;
    QColor loss_;
    bool stale_ = false;
};

class DetailsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Cash, Principal, FirstPayment, HighestPayment, Worst, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setComparison(const ComparisonInput& input, const ComparisonResult& result);
    void setLossColour(const QColor& colour);
    // The figures are those of inputs no longer shown: in italics, and said so.
    void setStale(bool stale);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ComparisonInput input_;
    ComparisonResult result_;
    bool stale_ = false;
    std::vector<std::int64_t> firstPayments_;
    std::vector<LedgerMonth> rows_;  // scratch
    QColor loss_;
};

class LoanScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Month, Rate, Payment, Interest, Principal, Unpaid, Balance, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setLoan(const ComparisonInput& input, int scenario, int offer);
    void clear();
    const std::vector<LedgerMonth>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    MonthIndex first_ = 0;
    std::vector<LedgerMonth> rows_;
};

}  // namespace tavrelo::comparison
