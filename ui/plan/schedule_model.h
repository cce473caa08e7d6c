// The month-by-month schedule of one pattern as a table model: one row per month, the bonus
// months marked, the break-even month highlighted.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "schedule.h"

namespace tavrelo::plan {

class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Month, Bonus, CurrentMonthly, CurrentBonus, NewMonthly, NewBonus,
        CurrentBalance, NewBalance, Difference, Position, Note, ColumnCount
    };
    // Data role that is true on the break-even row.
    static constexpr int BreakEvenRole = Qt::UserRole + 1;
    // The cell for a spreadsheet: figures as plain whole numbers (no 円, no separators).
    static constexpr int PlainRole = Qt::UserRole + 2;

    explicit ScheduleModel(QObject* parent = nullptr);

    // netCost: the costs less the refund, for each month's position (what repaying both loans
    // then would leave ahead).
    void setSchedule(std::vector<ScheduleRow> rows, std::optional<YearMonth> breakEven, std::int64_t netCost);
    // The row of the break-even month, or -1.
    int breakEvenRow() const { return breakEvenRow_; }
    // Whether any month has a bonus payment: without one the bonus columns say nothing.
    bool hasBonusMonths() const { return hasBonusMonths_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell as the table shows it.
    QString cellText(int row, int column) const;
    // The row whose figure in `column` has the longest text (that of the largest or of the
    // smallest amount), or -1 for a column of no amounts or a table of no rows.
    int longestFigureRow(int column) const;
    static QString columnTitle(int column);

private:
    // The title as the table's header shows it: a long one on two lines.
    static QString headerTitle(int column);
    QString plainText(int row, int column) const;

    std::vector<ScheduleRow> rows_;
    std::int64_t netCost_ = 0;
    int breakEvenRow_ = -1;
    bool hasBonusMonths_ = false;
};

}  // namespace tavrelo::plan
