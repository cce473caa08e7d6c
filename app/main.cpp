// main of the desktop program tavrelo: its command line, the look, the main window, the event
// loop.
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "display_failure.h"
#include "main_command_line.h"
#include "main_window.h"
#include "program_setup.h"

int main(int argc, char** argv) {
    const tavrelo::DesktopCommandLine commandLine = tavrelo::ReadMainCommandLine(argc, argv);
    if (commandLine.exitStatus) return tavrelo::AnswerCommandLine(commandLine);  // no window system
    tavrelo::QtArgv qtArgv(commandLine.qtArguments);
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    tavrelo::DisplayFailureMessage displayFailure("tavrelo");  // instead of Qt's abort
    QApplication app(qtArgv.argc(), qtArgv.argv());
    displayFailure.release();
    tavrelo::SetUpMainProgram(fontConfiguration);
    tavrelo::MainWindow window;
    window.start();
    return app.exec();
}
