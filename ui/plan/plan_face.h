// The other face the plan window can show in place of its inputs and results, and the commands
// of the File and Help menus it answers while it is shown.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace tavrelo::plan {

class PlanFace : public QWidget {
public:
    using QWidget::QWidget;

    virtual void saveCsvAs() = 0;
    virtual void savePdfAs() = 0;
    virtual void print() = 0;
    virtual void restoreExample() = 0;
    virtual void showHelp() = 0;
};

}  // namespace tavrelo::plan
