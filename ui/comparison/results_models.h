// What the comparison shows as tables: the grid of the choices × scenarios (staying as the
// baseline, each offer's and early repayment's advantage after costs and credit and its
// break-even month, each
// scenario's cheapest choice marked), each choice's costs and payments, and the month-by-month
// schedule of one loan under one scenario (each choice's worst case and tax credit are in
// costs_model.h). Every figure comes from the core.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <optional>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"
#include "loan_ledger.h"

namespace tavrelo::comparison {

// Staying's cell in the grid and its worst case: 「0円（基準）」.
inline QString BaselineText() { return QStringLiteral("0円（基準）"); }

// Each scenario's loan figures of alternative a: the current loan's for staying.
std::vector<const LoanOutcome*> ScenarioLoans(const ComparisonResult& result, int alternative);
// Its lowest advantage over the scenarios; none for staying.
std::optional<std::int64_t> WorstAdvantage(const ComparisonResult& result, int alternative);

// The month-by-month rows of the current loan (offer < 0), of an offer or, from offers.size() on,
// of an early repayment under a scenario.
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

    // Row r is the result's alternative r: staying first, then each offer, then each early repayment.
    // The cell's text as a line of a report: "advantage（break-even）", 「0円（基準）」 for staying.
    QString cellText(int row, int scenario) const;

private:
    ComparisonInput input_;
    ComparisonResult result_;
    QColor loss_;
    bool stale_ = false;
};

class DetailsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Row r is the result's alternative r, staying first.
    enum Column { Cash, Principal, FirstPayment, HighestPayment, Lender, ColumnCount };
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
    std::vector<std::int64_t> firstPayments_;  // per alternative, under the first scenario
    QColor loss_;
};

// One loan's months under one scenario: the month, then the figures of kLoanColumns the table
// shows, in their order.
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
