// The plan window program's look: the desktop's own style and palette, the main window's fonts.
// SPDX-License-Identifier: MIT
#include "plan_look.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include "look.h"
#include "plan_style.h"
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
    // The desktop's style stays; only its edges and disabled texts are drawn to be seen.
    if (!qobject_cast<PlanStyle*>(QApplication::style()))
        QApplication::setStyle(new PlanStyle(QApplication::style()->name()));

    QFont font = QApplication::font();
    font.setFamily(FormFont().family());  // the installed Japanese gothic font
    QApplication::setFont(font);
}

}  // namespace tavrelo::plan
