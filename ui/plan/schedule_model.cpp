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
#include "schedule_columns.h"
#include "values.h"

namespace tavrelo::plan {
namespace {

// The figures' columns, Bonus to Position, are those of the core's table, in its order.
static_assert(ScheduleModel::Position - ScheduleModel::Bonus + 1 == int(kScheduleColumns.size()));
static_assert(ScheduleModel::Bonus == 1 && ScheduleModel::Note == ScheduleModel::Position + 1);

const ScheduleColumn* FigureColumn(int column) {
    if (column < ScheduleModel::Bonus || column > ScheduleModel::Position) return nullptr;
    return &kScheduleColumns[static_cast<std::size_t>(column - ScheduleModel::Bonus)];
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
    if (column == Month) return MonthText(r.when);
    if (column == Note) return row == breakEvenRow_ ? QStringLiteral("諸費用を回収") : QString();
    const ScheduleColumn* figure = FigureColumn(column);
    if (!figure || !Shown(*figure, r)) return {};
    const std::int64_t value = figure->value(r, netCost_);
    if (figure->mark) return value != 0 ? QStringLiteral("○") : QString();
    return Yen(value);
}

int ScheduleModel::longestFigureRow(int column) const {
    const ScheduleColumn* figure = FigureColumn(column);
    if (rows_.empty() || !figure || figure->mark) return -1;
    const auto amount = [this, figure](const ScheduleRow& r) -> std::int64_t {
        return Shown(*figure, r) ? figure->value(r, netCost_) : 0;
    };
    std::size_t largest = 0, smallest = 0;
    std::int64_t high = amount(rows_.front()), low = high;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        const std::int64_t value = amount(rows_[i]);
        if (value > high) std::tie(high, largest) = std::make_pair(value, i);
        if (value < low) std::tie(low, smallest) = std::make_pair(value, i);
    }
    // A figure's text grows with its size and with its sign.
    const int top = static_cast<int>(largest), bottom = static_cast<int>(smallest);
    return cellText(bottom, column).size() > cellText(top, column).size() ? bottom : top;
}

QString ScheduleModel::plainText(int row, int column) const {
    const ScheduleRow& r = rows_[static_cast<std::size_t>(row)];
    const ScheduleColumn* figure = FigureColumn(column);
    if (!figure || figure->mark) return cellText(row, column);
    return Shown(*figure, r) ? QString::number(figure->value(r, netCost_)) : QString();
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
    if (column == Month) return QStringLiteral("年月");
    if (column == Note) return QStringLiteral("備考");
    if (const ScheduleColumn* figure = FigureColumn(column)) return ToQString(figure->title).remove(QLatin1Char('\n'));
    return {};
}

QString ScheduleModel::headerTitle(int column) {
    // Where the title breaks, or after its first 「の」: 「借り換え後の」 over 「ボーナス返済額」.
    if (const ScheduleColumn* figure = FigureColumn(column); figure && figure->title.find('\n') != std::string_view::npos)
        return ToQString(figure->title);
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
