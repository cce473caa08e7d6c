// What the desktop program sets up before its main window exists.
// SPDX-License-Identifier: MIT
#include "program_setup.h"

#include <QGuiApplication>

#include "look.h"
#include "qt_translations.h"

namespace tavrelo {

void SetUpMainProgram(FontConfigurationReader& fontConfiguration) {
    fontConfiguration.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.Tavrelo"));
    InstallQtTranslations();
    InstallLook();
}

}  // namespace tavrelo
