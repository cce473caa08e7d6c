// Qt's own texts in Japanese: context menus, standard buttons.
// SPDX-License-Identifier: MIT
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavrelo {

bool InstallQtCatalogue(const QString& catalogue) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;  // Qt's texts then stay in English; the program works on
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QStringList InstallQtTranslations() {
    const QString catalogue = QStringLiteral("qtbase_ja");
    if (InstallQtCatalogue(catalogue)) return {};
    return {catalogue};
}

}  // namespace tavrelo
