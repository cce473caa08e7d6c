// Finding the program's help file.
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace tavrelo {

// The program's help file, named without a folder.
inline constexpr char kHelpFileName[] = "mervalo.hlp";

// Where the help file is looked for, in order: the program's own folder, then the installed
// data folder (<prefix>/share/tavrelo, found relative to the program in <prefix>/bin).
QStringList HelpFolders();

// The path of the help file in the first of `folders` that holds one; empty when none does.
QString FindHelpFile(const QStringList& folders);

}  // namespace tavrelo
