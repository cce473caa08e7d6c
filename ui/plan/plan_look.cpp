// The plan window program's look: the desktop's own style and palette, the main window's fonts.
// SPDX-License-Identifier: MIT
#include "plan_look.h"

#include <QApplication>
#include <QFont>

#include "look.h"
#include "qt_translations.h"

namespace tavrelo::plan {

void SetUpPlanProgram(FontConfigurationReader& fontConfiguration) {
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.TavreloPlan"));
    InstallQtTranslations();
    fontConfiguration.wait();
    InstallPlanLook();
}

void InstallPlanLook() {
    InstallFontsAndIcon();

    QFont font = QApplication::font();
    font.setFamily(JapaneseFontFamily());
    QApplication::setFont(font);
}

QString JapaneseFontFamily() { return FormFont().family(); }

}  // namespace tavrelo::plan
