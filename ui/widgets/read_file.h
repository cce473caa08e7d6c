// Reading a whole file that the user named, without ever waiting on it: only a regular file is
// opened (a named pipe, a device, a folder or a socket is refused before anything is read), and
// every cause of a failure is given in Japanese.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace tavrelo {

// Fills `bytes` with the file at `path` (links followed) when it is a regular file of at most
// `limit` bytes; otherwise returns the cause, in the user's words, with the system's own
// words as a detail where they add anything. Empty on success.
QString ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes);

}  // namespace tavrelo
