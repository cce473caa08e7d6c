// Reading a whole regular file, refusing anything a read could wait on.
// SPDX-License-Identifier: MIT
#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "save_file.h"

namespace tavrelo {
namespace {

// Turns an errno into the user's words. The system's own text is added only in the default case,
// where the sentence alone does not tell the cause.
QString SystemCause(int error) {
    const QString detail = QStringLiteral("（詳しい情報：%1）").arg(QString::fromLocal8Bit(std::strerror(error)));
    switch (error) {
        case ENOENT: return QStringLiteral("ファイルがありません。");
        case ENOTDIR: return QStringLiteral("途中のフォルダがありません。");
        case EACCES:
        case EPERM: return QStringLiteral("ファイルを読む権限がありません。");
        case ELOOP: return QStringLiteral("シンボリックリンクをたどりきれません（循環しているか、多すぎます）。");
        case ENAMETOOLONG: return QStringLiteral("ファイルの名前が長すぎます。");
        case EISDIR: return QStringLiteral("フォルダで、通常のファイルではありません。");
        default: return QStringLiteral("ファイルを読めませんでした。") + detail;
    }
}

// Whole multiples of 1048576 bytes are given in MB, others in bytes: 10485760 shows as 10 MB,
// 1500000 as 1500000 バイト.
QString TooLarge(qint64 limit) {
    const QString size = limit % (1 << 20) == 0 ? QStringLiteral("%1 MB").arg(limit >> 20)
                                                : QStringLiteral("%1 バイト").arg(limit);
    return QStringLiteral("開けるファイルとしては大きすぎます（%1 まで）。").arg(size);
}

QString NotRegular(mode_t mode) {
    return QStringLiteral("%1で、通常のファイルではありません。開けるのは通常のファイルだけです。").arg(FileKindName(mode));
}

}  // namespace

// Checks the kind of file twice, by name before opening and by descriptor afterwards, then reads
// until the end of the file or one byte past the limit. A failure before the file is open leaves
// `bytes` untouched; a later one empties it.
QString ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // What the path is, before it is opened: opening a named pipe waits for a writer.
    if (::stat(name.constData(), &status) != 0) return SystemCause(errno);
    if (!S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
    // Replaced since? Opened without waiting, and looked at again through what was opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return SystemCause(errno);
    QString error;
    if (::fstat(fd, &status) != 0) {
        // The cause is taken from errno here, before the close below can change it.
        error = SystemCause(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error = NotRegular(status.st_mode);
    } else if (status.st_size > limit) {
        error = TooLarge(limit);
    } else {
        // One byte more than allowed, since the file may grow after its size was checked. With a
        // limit of 10 the buffer holds 11: reading 10 bytes fits, reading 11 proves the file too
        // large.
        bytes.resize(static_cast<qsizetype>(limit) + 1);
        qsizetype read = 0;
        while (read < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + read, static_cast<size_t>(bytes.size() - read));
            // A signal that interrupts the read is no failure; the same stretch is asked for
            // again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = SystemCause(errno);
                break;
            }
            if (got == 0) break;
            read += got;
        }
        // Cuts off the unread rest of the buffer, as a file is usually shorter than the limit.
        bytes.truncate(read);
        if (error.isEmpty() && read > limit) error = TooLarge(limit);
    }
    ::close(fd);
    // A partly read file, or one past the limit, never reaches the caller.
    if (!error.isEmpty()) bytes.clear();
    return error;
}

}  // namespace tavrelo
