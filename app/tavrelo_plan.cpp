// tavrelo-plan: the refinancing plan window as a program of its own; `tavrelo-plan FILE.json`
// opens a comparison of offers at start.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "comparison_attach.h"
#include "font_configuration.h"
#include "plan_look.h"
#include "plan_window.h"

int main(int argc, char** argv) {
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    QApplication app(argc, argv);
    tavrelo::plan::SetUpPlanProgram(fontConfiguration);
    tavrelo::plan::PlanWindow window;
    tavrelo::comparison::AttachComparisonFace(window);
    const QStringList arguments = QApplication::arguments();
    QString error;
    if (arguments.size() > 1) error = tavrelo::comparison::OpenComparisonAtStart(window, arguments.at(1));
    window.show();
    window.activateWindow();
    if (!error.isEmpty())
        QTimer::singleShot(0, &window, [&window, error] { QMessageBox::warning(&window, window.windowTitle(), error); });
    return app.exec();
}
