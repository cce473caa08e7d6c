// The schedule table: a table view whose selection copies as tab-separated text with the
// column titles, as spreadsheet programs paste it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QTableView>

class QSortFilterProxyModel;

namespace tavrelo::plan {

// The columns the view leaves out are left out of its model too (a proxy between the view and
// the schedule), so that a screen reader's table has only the columns that show.
class ScheduleView : public QTableView {
    Q_OBJECT
public:
    explicit ScheduleView(QWidget* parent = nullptr);

    // The view shows `model` through its column filter; model() is that filter.
    void setModel(QAbstractItemModel* model) override;

    // In the schedule model's own columns.
    void setSourceColumnHidden(int column, bool hidden);
    bool isSourceColumnHidden(int column) const;

    // The selected cells (their bounding rows and shown columns), one-line titles first, then
    // the figures as plain numbers (no 円, no separators) for a spreadsheet; all when nothing
    // is selected.
    QString selectionText() const;
    void copySelection() const;

    // Sizes the columns to their contents once, from a sample of rows: the full measure would
    // read every row's texts.
    void fitColumns();
    // Widens the column of the schedule model's `column`, when it is narrower, to show the
    // cell in `row` whole.
    void widenToShow(int row, int column);

protected:
    // While disabled (its figures out of date) the table stays readable: its text at full
    // contrast, in italics, under the window's line that says so.
    void changeEvent(QEvent* event) override;

private:
    void keepReadableWhenDisabled();

    QSortFilterProxyModel* columns_ = nullptr;
    bool adjusting_ = false;
    QSet<int> hidden_;
};

}  // namespace tavrelo::plan
