// Finds and loads the library with the main window's printing and help viewer on first use.
// SPDX-License-Identifier: MIT
#include "window_services.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavrelo {
namespace {

using Entry = WindowServices* (*)();

LoadedServices FromEntry(void* symbol) {
    // The symbol must be non-null and really have the type Entry, since the cast checks nothing.
    return {reinterpret_cast<Entry>(symbol)(), QString()};
}

}  // namespace

QStringList WindowServicesFolders(const QString& programFolder) {
    return {programFolder,
            QDir::cleanPath(programFolder + u'/' + QStringLiteral(TAVRELO_PRIVATE_LIBDIR))};
}

LoadedServices LoadWindowServices(const QStringList& folders) {
    // A library already linked in wins, so no second copy is loaded and the folders are not
    // searched.
    if (void* linked = dlsym(RTLD_DEFAULT, kWindowServicesEntry)) return FromEntry(linked);
    QString failure;
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder), QString::fromLatin1(kWindowServicesLibrary));
        // A missing file leaves failure untouched; when no folder has one, the message only lists
        // the places searched.
        if (!file.isFile()) continue;
        // Kept loaded for the rest of the process: the windows it makes use its code.
        void* library = dlopen(QFile::encodeName(file.absoluteFilePath()).constData(),
                               RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = QString::fromLocal8Bit(dlerror());
            // A library that fails to load does not end the search. A later folder may still
            // succeed, and otherwise the last failure is the one reported.
            continue;
        }
        // RTLD_LOCAL keeps the library's symbols out of the global scope, so the entry is looked
        // up through its handle.
        if (void* entry = dlsym(library, kWindowServicesEntry)) return FromEntry(entry);
        failure = QStringLiteral("%1 がありません").arg(QString::fromLatin1(kWindowServicesEntry));
    }
    QString text = QStringLiteral("印刷とヘルプの部品「%1」を読み込めません。")
                       .arg(QString::fromLatin1(kWindowServicesLibrary));
    if (!failure.isEmpty()) text += u'\n' + failure;
    text += QStringLiteral("\n\n次の場所を探しました。\n");
    for (const QString& folder : folders) text += QStringLiteral("・%1\n").arg(folder);
    text += QStringLiteral("\nTavrelo をインストールし直してください。計算はこのままできます。");
    return {nullptr, text};
}

LoadedServices ProgramWindowServices() {
    static LoadedServices loaded;
    // Only success is kept for good: after a failure the next call searches again, so a library
    // installed meanwhile is found without a restart.
    if (!loaded.services) {
        loaded = LoadWindowServices(WindowServicesFolders(QCoreApplication::applicationDirPath()));
    }
    return loaded;
}

}  // namespace tavrelo
