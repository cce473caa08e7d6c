// A message under a box of a form, a row of the form only while it is shown.
// SPDX-License-Identifier: MIT
#include "form_message_row.h"

#include <QFormLayout>
#include <QLabel>

namespace tavrelo {

void ShowFormMessageRow(QFormLayout* form, QWidget* rowWidget, QLabel* message, bool shown) {
    if (!form || !rowWidget) {
        message->setVisible(shown);
        return;
    }
    const bool inForm = form->indexOf(message) >= 0;
    if (shown && !inForm) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(rowWidget, &row, &role);
        form->insertRow(row + 1, message);
    } else if (!shown && inForm) {
        // The row goes, the label stays its parent's; the layout's items for it are ours to delete.
        const QFormLayout::TakeRowResult taken = form->takeRow(message);
        delete taken.labelItem;
        delete taken.fieldItem;
    }
    message->setVisible(shown);
}

}  // namespace tavrelo
