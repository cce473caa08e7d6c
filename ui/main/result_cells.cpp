// What a screen reader reads for the result cells of the main window.
// SPDX-License-Identifier: MIT
#include "result_cells.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include "control_names.h"
#include "qt_form.h"

namespace tavrelo {

QString ResultCellDescription(const QString& cellName, const QString& figure) {
    // A cell's name is its row and column, then its unit in wide parentheses.
    const qsizetype open = cellName.indexOf(u'（');
    if (open < 0 || !cellName.endsWith(u'）')) return cellName + u' ' + figure;
    const QString unit = cellName.mid(open + 1, cellName.size() - open - 2);
    return cellName.left(open) + u' ' + figure + u' ' + unit;
}

void DescribeResultCells(QWidget* client) {
    for (int column = 0; column < static_cast<int>(kResultColumnCount); ++column) {
        for (std::string_view family : kResultFamilies) {
            auto* cell = client->findChild<QLabel*>(ResultLabelName(family, column));
            if (!cell) continue;
            const QString description = ResultCellDescription(cell->accessibleName(), cell->text());
            if (description == cell->accessibleDescription()) continue;
            cell->setAccessibleDescription(description);
            QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

}  // namespace tavrelo
