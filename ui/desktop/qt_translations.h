// Qt's own texts in Japanese: context menus, standard buttons.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace tavrelo {

// Loads Qt's Japanese translations (qtbase_ja.qm) from Qt's translations folder into the
// application, whatever the locale: the program speaks Japanese everywhere. Once per process,
// after the application object exists. Gives the catalogues it could not load. Qt Help's
// (qt_help_ja.qm) come with the first help viewer.
QStringList InstallQtTranslations();

// Loads one of Qt's catalogues ("qt_help_ja") the same way; false when it is missing.
bool InstallQtCatalogue(const QString& catalogue);

}  // namespace tavrelo
