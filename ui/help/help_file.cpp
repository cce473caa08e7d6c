// Finding the program's help file.
// SPDX-License-Identifier: MIT

#include "help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavrelo {

QStringList HelpFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // cleanPath folds the "..": a program in /usr/bin gives /usr/share/tavrelo.
    return {programDir, QDir::cleanPath(programDir + QStringLiteral("/../share/tavrelo"))};
}

QString FindHelpFile(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), QString::fromLatin1(kHelpFileName));
        // A folder that happens to bear the help file's name is passed over, and the search goes
        // on with the next place.
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return {};
}

}  // namespace tavrelo
