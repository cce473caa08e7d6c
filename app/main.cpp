// main of the desktop program tavrelo: the look, the main window, the event loop.
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "look.h"
#include "main_window.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.Tavrelo"));
    tavrelo::InstallQtTranslations();
    tavrelo::InstallLook();
    tavrelo::MainWindow window;
    window.start();
    return app.exec();
}
