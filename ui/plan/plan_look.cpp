// The plan window program's look: the desktop's own style and palette, the main window's fonts.
// SPDX-License-Identifier: MIT
#include "plan_look.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include "look.h"

namespace tavrelo::plan {

void InstallPlanLook() {
    // The main window's look registers the font substitutes and the icon, but also sets its
    // own flat style; the plan window keeps the desktop's style instead.
    const QString desktopStyle = QApplication::style()->name();
    InstallLook();
    if (QStyle* style = QStyleFactory::create(desktopStyle)) QApplication::setStyle(style);

    QFont font = QApplication::font();
    font.setFamily(JapaneseFontFamily());
    QApplication::setFont(font);
}

QString JapaneseFontFamily() { return FormFont().family(); }

}  // namespace tavrelo::plan
