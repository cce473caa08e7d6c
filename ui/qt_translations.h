// Qt's own texts in Japanese: context menus, standard buttons, the help engine's messages.
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace tavrelo {

// Loads Qt's Japanese translations (qtbase_ja.qm, qt_help_ja.qm) from Qt's translations folder
// into the application, whatever the locale: the program speaks Japanese everywhere. Once per
// process, after the application object exists. Gives the catalogues it could not load.
QStringList InstallQtTranslations();

}  // namespace tavrelo
