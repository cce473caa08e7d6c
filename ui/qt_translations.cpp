// Qt's own texts in Japanese: context menus, standard buttons, the help engine's messages.
// SPDX-License-Identifier: MIT
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavrelo {

QStringList InstallQtTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList missing;
    for (const QString& catalogue : {QStringLiteral("qtbase_ja"), QStringLiteral("qt_help_ja")}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(catalogue, folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
            missing << catalogue;  // Qt's texts then stay in English; the program works on
        }
    }
    return missing;
}

}  // namespace tavrelo
