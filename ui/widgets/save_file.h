// Writing a file whole or not at all: a temporary file beside the target, renamed over it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace tavrelo {

// What became of one save: empty on success, otherwise a Japanese message for the user that
// names the file, says that nothing was changed and names the cause (a full disk, a folder
// without write permission, a target that is not a regular file, ...).
using SaveError = QString;

// Writes `bytes` to `path`: either the whole file is there afterwards or the file is as it was.
// Every write, the flush to the disk and the rename are checked. Only a regular file is
// written: a symbolic link is followed to the file it names (and stays a link); a device, a
// folder or a named pipe is refused. A replaced file keeps its permissions.
SaveError SaveBytes(const QString& path, const QByteArray& bytes);

// What a file that is not a regular file is, by its st_mode: 「フォルダ」, 「名前付きパイプ」, …
QString FileKindName(unsigned mode);

// Lets `write` fill the file through a device, then saves what it wrote as SaveBytes does;
// `write` returns false (and may fill `detail`) when it could not produce the contents, and
// the file is then left as it was.
SaveError SaveThrough(const QString& path,
                      const std::function<bool(QIODevice& device, QString& detail)>& write);

}  // namespace tavrelo
