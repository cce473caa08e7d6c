// The schedule table: a table view whose selection copies as tab-separated text.
// SPDX-License-Identifier: MIT
#include "schedule_view.h"

#include <QFontMetrics>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <functional>
#include <utility>

#include "kept_text_delegate.h"
#include "schedule_model.h"

namespace tavrelo::plan {
namespace {

// Passes every row, and the columns a predicate keeps.
class ColumnFilter : public QSortFilterProxyModel {
public:
    ColumnFilter(std::function<bool(int)> keeps, QObject* parent)
        : QSortFilterProxyModel(parent), keeps_(std::move(keeps)) {}
    void refilter() { invalidateColumnsFilter(); }

protected:
    bool filterAcceptsColumn(int column, const QModelIndex&) const override { return keeps_(column); }

private:
    std::function<bool(int)> keeps_;
};

// A header that measures its sections' titles again only when they change. QHeaderView measures
// them (the first and last hundred rows' numbers, the two-line column titles) every time the
// table lays itself out, which for a schedule of hundreds of rows is most of that layout.
class MeasuredHeader : public QHeaderView {
public:
    MeasuredHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        // As the table's own headers: a click selects the row or the column.
        setSectionsClickable(true);
        setHighlightSections(true);
        connect(this, &QHeaderView::sectionCountChanged, this, &MeasuredHeader::forget);
    }
    QSize sizeHint() const override {
        if (!measured_.isValid()) measured_ = QHeaderView::sizeHint();
        return measured_;
    }
    void setModel(QAbstractItemModel* model) override {
        if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
        QHeaderView::setModel(model);
        forget();
        if (!model) return;
        connect(model, &QAbstractItemModel::headerDataChanged, this, &MeasuredHeader::forget);
        connect(model, &QAbstractItemModel::modelReset, this, &MeasuredHeader::forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, &MeasuredHeader::forget);
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) forget();
        QHeaderView::changeEvent(event);
    }

private:
    void forget() {
        if (!measured_.isValid()) return;
        measured_ = QSize();
        emit geometriesChanged();
    }
    mutable QSize measured_;
};

}  // namespace

ScheduleView::ScheduleView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new KeptTextDelegate(this));
    setHorizontalHeader(new MeasuredHeader(Qt::Horizontal, this));
    setVerticalHeader(new MeasuredHeader(Qt::Vertical, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    columns_ = new ColumnFilter([this](int column) { return !hidden_.contains(column); }, this);
    // One stop in the window's Tab order: the arrow keys move among the cells, Tab leaves.
    setTabKeyNavigation(false);
    keepReadableWhenDisabled();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    // Titles of two lines (the model breaks the long ones) rather than cut ones.
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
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

void ScheduleView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (adjusting_) return;
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
        keepReadableWhenDisabled();
}

void ScheduleView::keepReadableWhenDisabled() {
    adjusting_ = true;
    QPalette readable = palette();
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    if (readable != palette()) setPalette(readable);
    QFont shown = font();
    shown.setItalic(!isEnabled());
    if (shown != font()) setFont(shown);
    adjusting_ = false;
}

void ScheduleView::setModel(QAbstractItemModel* model) {
    columns_->setSourceModel(model);
    QTableView::setModel(columns_);
}

void ScheduleView::setSourceColumnHidden(int column, bool hidden) {
    if (hidden_.contains(column) == hidden) return;
    if (hidden) hidden_.insert(column);
    else hidden_.remove(column);
    static_cast<ColumnFilter*>(columns_)->refilter();
}

bool ScheduleView::isSourceColumnHidden(int column) const { return hidden_.contains(column); }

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
    // What is copied is what the table shows: the columns left out stay out.
    QStringList lines;
    QStringList cells;
    for (int column = left; column <= right; ++column)
        cells << source->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    lines << cells.join(QLatin1Char('\t'));
    for (int row = top; row <= bottom; ++row) {
        cells.clear();
        for (int column = left; column <= right; ++column)
            cells << source->index(row, column).data(ScheduleModel::PlainRole).toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ScheduleView::copySelection() const { QApplication::clipboard()->setText(selectionText()); }

void ScheduleView::fitColumns() {
    horizontalHeader()->setResizeContentsPrecision(24);
    resizeColumnsToContents();
    // The last column stretches into the room the figures leave: sized to its title alone, it
    // never pushes them into scrolling sideways.
    const int last = horizontalHeader()->count() - 1;
    if (last > 0) {
        const QString title = model()->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString();
        const QFontMetrics metrics = horizontalHeader()->fontMetrics();
        horizontalHeader()->resizeSection(
            last, metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, title).width() + 2 * metrics.height());
    }
}

void ScheduleView::widenToShow(int row, int column) {
    if (!columns_->sourceModel() || row < 0) return;
    const QModelIndex shown = columns_->mapFromSource(columns_->sourceModel()->index(row, column));
    if (!shown.isValid()) return;
    // As the table measures a column for its contents: the cell's size and its grid line.
    const int needed = sizeHintForIndex(shown).width() + (showGrid() ? 1 : 0);
    if (columnWidth(shown.column()) < needed) setColumnWidth(shown.column(), needed);
}

}  // namespace tavrelo::plan
