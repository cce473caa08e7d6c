// main of the desktop program tavrelo: the look, the main window, the event loop.
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "main_window.h"
#include "program_setup.h"

int main(int argc, char** argv) {
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    QApplication app(argc, argv);
    tavrelo::SetUpMainProgram(fontConfiguration);
    tavrelo::MainWindow window;
    window.start();
    return app.exec();
}
