// tavrelo-plan: the refinancing plan window as a program of its own.
// SPDX-License-Identifier: MIT
#include <QApplication>

#include "plan_look.h"
#include "plan_window.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.TavreloPlan"));
    tavrelo::InstallQtTranslations();
    tavrelo::plan::InstallPlanLook();
    tavrelo::plan::PlanWindow window;
    window.show();
    window.activateWindow();
    return app.exec();
}
