// tavrelo-plan: the refinancing plan window as a program of its own; `tavrelo-plan FILE.json`
// opens a comparison of offers at start.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "comparison_attach.h"
#include "display_failure.h"
#include "font_configuration.h"
#include "plan_command_line.h"
#include "plan_look.h"
#include "plan_window.h"

int main(int argc, char** argv) {
    const tavrelo::DesktopCommandLine commandLine = tavrelo::plan::ReadPlanCommandLine(argc, argv);
    if (commandLine.exitStatus) return tavrelo::AnswerCommandLine(commandLine);  // no window system
    tavrelo::QtArgv qtArgv(commandLine.qtArguments);
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    tavrelo::DisplayFailureMessage displayFailure("tavrelo-plan");  // instead of Qt's abort
    QApplication app(qtArgv.argc(), qtArgv.argv());
    displayFailure.release();
    tavrelo::plan::SetUpPlanProgram(fontConfiguration);
    tavrelo::plan::PlanWindow window;
    tavrelo::comparison::AttachComparisonFace(window);
    QString error;
    if (!commandLine.files.empty()) {
        error = tavrelo::comparison::OpenComparisonAtStart(window,
                                                           QString::fromLocal8Bit(commandLine.files.front()));
    }
    window.show();
    window.activateWindow();
    if (!error.isEmpty())
        QTimer::singleShot(0, &window, [&window, error] { QMessageBox::warning(&window, window.windowTitle(), error); });
    return app.exec();
}
