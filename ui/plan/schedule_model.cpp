// The month-by-month schedule of one pattern as a table model.
// SPDX-License-Identifier: MIT
#include "schedule_model.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <tuple>

#include "plan_palette.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "schedule_csv.h"
#include "values.h"

namespace tavrelo::plan {
namespace {

// Bonus payments show only in the months that have them.
QString BonusYen(const ScheduleRow& row, std::int64_t yen) {
    return row.bonusMonth || yen != 0 ? Yen(yen) : QString();
}

}  // namespace

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleModel::setSchedule(std::vector<ScheduleRow> rows, std::optional<YearMonth> breakEven,
                                std::int64_t netCost) {
    // Rows taken away or added at the end and the others changed in place, not a reset: the
    // view keeps its place, its selection and its column widths, and repaints only what shows.
    const int before = rowCount();
    const int after = static_cast<int>(rows.size());
    if (after < before) beginRemoveRows({}, after, before - 1);
    if (after > before) beginInsertRows({}, before, after - 1);
    rows_ = std::move(rows);
    netCost_ = netCost;
    breakEvenRow_ = -1;
    hasBonusMonths_ = std::any_of(rows_.begin(), rows_.end(), [](const ScheduleRow& row) { return row.bonusMonth; });
    if (breakEven) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].when == *breakEven) {
                breakEvenRow_ = static_cast<int>(i);
                break;
            }
        }
    }
    if (after < before) endRemoveRows();
    if (after > before) endInsertRows();
    const int changed = std::min(before, after);
    if (changed > 0) emit dataChanged(index(0, 0), index(changed - 1, ColumnCount - 1));
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString ScheduleModel::cellText(int row, int column) const {
    const ScheduleRow& r = rows_[static_cast<std::size_t>(row)];
    switch (column) {
        case Month: return MonthText(r.when);
        case Bonus: return r.bonusMonth ? QStringLiteral("○") : QString();
        case CurrentMonthly: return Yen(r.currentMonthly);
        case CurrentBonus: return BonusYen(r, r.currentBonus);
        case NewMonthly: return Yen(r.newMonthly);
        case NewBonus: return BonusYen(r, r.newBonus);
        case CurrentBalance: return FlooredYen(r.currentBalance);
        case NewBalance: return FlooredYen(r.newBalance);
        case Difference: return Yen(r.difference);
        case Position: return Yen(tavrelo::Position(r, netCost_));
        case Note: return row == breakEvenRow_ ? QStringLiteral("諸費用を回収") : QString();
        default: return {};
    }
}

int ScheduleModel::longestFigureRow(int column) const {
    if (rows_.empty() || column < CurrentMonthly || column > Position) return -1;
    const auto amount = [this, column](const ScheduleRow& r) -> double {
        switch (column) {
            case CurrentMonthly: return static_cast<double>(r.currentMonthly);
            case CurrentBonus: return r.bonusMonth ? static_cast<double>(r.currentBonus) : 0.0;
            case NewMonthly: return static_cast<double>(r.newMonthly);
            case NewBonus: return r.bonusMonth ? static_cast<double>(r.newBonus) : 0.0;
            case CurrentBalance: return r.currentBalance;
            case NewBalance: return r.newBalance;
            case Difference: return static_cast<double>(r.difference);
            default: return static_cast<double>(tavrelo::Position(r, netCost_));
        }
    };
    std::size_t largest = 0, smallest = 0;
    double high = amount(rows_.front()), low = high;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        const double value = amount(rows_[i]);
        if (value > high) std::tie(high, largest) = std::make_pair(value, i);
        if (value < low) std::tie(low, smallest) = std::make_pair(value, i);
    }
    // A figure's text grows with its size and with its sign.
    const int top = static_cast<int>(largest), bottom = static_cast<int>(smallest);
    return cellText(bottom, column).size() > cellText(top, column).size() ? bottom : top;
}

QString ScheduleModel::plainText(int row, int column) const {
    const ScheduleRow& r = rows_[static_cast<std::size_t>(row)];
    const auto number = [](std::int64_t value) { return QString::number(value); };
    const auto floored = [](double value) { return QString::number(static_cast<std::int64_t>(Floor(value))); };
    switch (column) {
        case CurrentMonthly: return number(r.currentMonthly);
        case CurrentBonus: return BonusYen(r, r.currentBonus).isEmpty() ? QString() : number(r.currentBonus);
        case NewMonthly: return number(r.newMonthly);
        case NewBonus: return BonusYen(r, r.newBonus).isEmpty() ? QString() : number(r.newBonus);
        case CurrentBalance: return floored(r.currentBalance);
        case NewBalance: return floored(r.newBalance);
        case Difference: return number(r.difference);
        case Position: return number(tavrelo::Position(r, netCost_));
        default: return cellText(row, column);
    }
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const bool breakEven = index.row() == breakEvenRow_;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return cellText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            if (index.column() == Month || index.column() == Note) return int(Qt::AlignLeft | Qt::AlignVCenter);
            if (index.column() == Bonus) return int(Qt::AlignCenter);
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (breakEven) return MarkedRowColor(QGuiApplication::palette());
            return {};
        case Qt::FontRole:
            if (breakEven) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
            if (breakEven) return QStringLiteral("この月以降は、売却などで完済しても借り換えたほうが得です。");
            if (index.column() == Position)
                return QStringLiteral("この月に売却などで両方のローンを完済した場合に、借り換えで得をしている額（返済額の差に残高の差を加え、諸費用を引いた額）");
            if (rows_[static_cast<std::size_t>(index.row())].bonusMonth && index.column() == Bonus)
                return QStringLiteral("ボーナス返済の月");
            return {};
        case BreakEvenRole:
            return breakEven;
        case PlainRole:
            return plainText(index.row(), index.column());
        default:
            return {};
    }
}

QString ScheduleModel::columnTitle(int column) {
    // The figures' columns follow the CSV's order and titles.
    static_assert(Difference - Bonus + 1 == int(kScheduleFigureCount));
    if (column == Month) return QStringLiteral("年月");
    if (column == Note) return QStringLiteral("備考");
    if (column == Position) return QStringLiteral("この月に完済した場合の得");
    if (column >= Bonus && column <= Difference)
        return ToQString(ScheduleFigureTitle(static_cast<ScheduleFigure>(column - Bonus)));
    return {};
}

QString ScheduleModel::headerTitle(int column) {
    // After the first 「の」: 「借り換え後の」 over 「ボーナス返済額」.
    if (column == Position) return QStringLiteral("この月に完済\nした場合の得");
    QString title = columnTitle(column);
    const qsizetype no = title.indexOf(QStringLiteral("の"));
    if (no > 0 && no + 1 < title.size()) title.insert(no + 1, QLatin1Char('\n'));
    return title;
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headerTitle(section);
    if (orientation == Qt::Horizontal && role == Qt::AccessibleTextRole) return columnTitle(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace tavrelo::plan
