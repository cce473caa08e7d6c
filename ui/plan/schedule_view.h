// The schedule table: a table view whose selection copies as tab-separated text with the
// column titles, as spreadsheet programs paste it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QTableView>

namespace tavrelo::plan {

class ScheduleView : public QTableView {
    Q_OBJECT
public:
    explicit ScheduleView(QWidget* parent = nullptr);

    // The selected cells (their bounding rows and shown columns), titles first; all when none is.
    QString selectionText() const;
    void copySelection() const;

    // Sizes the columns to their contents once, from a sample of rows: the full measure would
    // read every row's texts.
    void fitColumns();
};

}  // namespace tavrelo::plan
