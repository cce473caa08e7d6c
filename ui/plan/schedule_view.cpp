// The schedule table: a table view whose selection copies as tab-separated text.
// SPDX-License-Identifier: MIT
#include "schedule_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace tavrelo::plan {

ScheduleView::ScheduleView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    // One stop in the window's Tab order: the arrow keys move among the cells, Tab leaves.
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* copy = new QAction(QStringLiteral("コピー(&C)"), this);
    copy->setObjectName(QStringLiteral("actScheduleCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ScheduleView::copySelection);
    addAction(copy);
    auto* all = new QAction(QStringLiteral("すべて選択(&A)"), this);
    all->setObjectName(QStringLiteral("actScheduleSelectAll"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setShortcutContext(Qt::WidgetShortcut);
    connect(all, &QAction::triggered, this, &QTableView::selectAll);
    addAction(all);
}

QString ScheduleView::selectionText() const {
    const QAbstractItemModel* source = model();
    if (!source || source->rowCount() == 0) return {};
    int top = source->rowCount() - 1, bottom = 0, left = source->columnCount() - 1, right = 0;
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty()) {
        top = 0;
        bottom = source->rowCount() - 1;
        left = 0;
        right = source->columnCount() - 1;
    }
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // What is copied is what the table shows: hidden columns stay out.
    QList<int> columns;
    for (int column = left; column <= right; ++column)
        if (!isColumnHidden(column)) columns << column;
    QStringList lines;
    QStringList cells;
    for (int column : columns) cells << source->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << cells.join(QLatin1Char('\t'));
    for (int row = top; row <= bottom; ++row) {
        cells.clear();
        for (int column : columns) cells << source->index(row, column).data(Qt::DisplayRole).toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ScheduleView::copySelection() const { QApplication::clipboard()->setText(selectionText()); }

void ScheduleView::fitColumns() {
    horizontalHeader()->setResizeContentsPrecision(24);
    resizeColumnsToContents();
}

}  // namespace tavrelo::plan
