// tavrelo-plan: the refinancing plan window as a program of its own.
// SPDX-License-Identifier: MIT
#include <QApplication>

#include "font_configuration.h"
#include "plan_look.h"
#include "plan_window.h"

int main(int argc, char** argv) {
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    QApplication app(argc, argv);
    tavrelo::plan::SetUpPlanProgram(fontConfiguration);
    tavrelo::plan::PlanWindow window;
    window.show();
    window.activateWindow();
    return app.exec();
}
