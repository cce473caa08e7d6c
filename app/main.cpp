// main of the desktop program tavrelo: the look, the main window, the event loop.
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "main_window.h"
#include "program_setup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrelo::SetUpMainProgram();
    tavrelo::MainWindow window;
    window.start();
    return app.exec();
}
