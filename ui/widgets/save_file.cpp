// Writing a file whole or not at all: a temporary file beside the target, renamed over it.
// SPDX-License-Identifier: MIT
#include "save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>

namespace tavrelo {
namespace {

// Links followed at most on the way to the file, as the system itself does.
constexpr int kMaxLinks = 40;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

SaveError Failure(const QString& path, const QString& cause, const QString& detail = {}) {
    QString text = QStringLiteral("ファイル「%1」に保存できませんでした。ファイルは変更していません。\n%2")
                       .arg(Native(path), cause);
    if (!detail.isEmpty()) text += QStringLiteral("\n（詳しい情報：%1）").arg(detail);
    return text;
}

// The cause of a failed system call, in words for the user.
SaveError SystemFailure(const QString& path, int error) {
    const QString detail = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return Failure(path,
                           QStringLiteral("保存先のディスクの空き容量が足りません。"
                                          "不要なファイルを消して空きを作るか、別の場所に保存してください。"),
                           detail);
        case EFBIG:
            return Failure(path,
                           QStringLiteral("保存先に書き込めるファイルの大きさの上限を超えます。"
                                          "別の場所に保存してください。"),
                           detail);
        case EACCES:
        case EPERM:
            return Failure(path,
                           QStringLiteral("保存先のフォルダに書き込む権限がありません。"
                                          "別のフォルダに保存してください。"),
                           detail);
        case EROFS:
            return Failure(path, QStringLiteral("保存先は読み取り専用です。別の場所に保存してください。"),
                           detail);
        case ENOENT:
        case ENOTDIR:
            return Failure(path, QStringLiteral("保存先のフォルダがありません。"), detail);
        case ELOOP:
            return Failure(path,
                           QStringLiteral("シンボリックリンクをたどりきれません（循環しているか、多すぎます）。"),
                           detail);
        default:
            return Failure(path,
                           QStringLiteral("保存先のフォルダがあり、書き込みができ、"
                                          "空き容量が足りているか確かめてください。"),
                           detail);
    }
}

// Where the bytes go: `path`, or the file its chain of symbolic links ends at (which need not
// exist yet); its status when it exists.
struct Target {
    QByteArray path;
    std::optional<struct stat> status;
    int error = 0;  // a failure on the way, as errno
};

Target ResolveTarget(const QString& path) {
    Target target{QFile::encodeName(QFileInfo(path).absoluteFilePath()), std::nullopt, 0};
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(target.path.constData(), &status) != 0) {
            if (errno != ENOENT) target.error = errno;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.status = status;
            return target;
        }
        if (links == kMaxLinks) {
            target.error = ELOOP;
            return target;
        }
        QByteArray next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.path.constData(), next.data(), next.size());
        if (length < 0 || length >= next.size()) {
            target.error = length < 0 ? errno : ENAMETOOLONG;
            return target;
        }
        next.truncate(length);
        if (!next.startsWith('/')) {
            next = target.path.left(target.path.lastIndexOf('/') + 1) + next;
        }
        target.path = next;
    }
}

// Whether `entry` is the name of a temporary file of `file` (".NAME.xxxx.tmp").
bool IsTemporaryOf(const QByteArray& entry, const QByteArray& file) {
    const QByteArray stem = '.' + file + '.';
    if (!entry.startsWith(stem) || !entry.endsWith(".tmp")) return false;
    const QByteArray middle = entry.mid(stem.size(), entry.size() - stem.size() - 4);
    if (middle.isEmpty() || middle.size() > 7) return false;  // a 32-bit number in base 36
    return std::all_of(middle.begin(), middle.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Removes the temporary files of `target` that a save killed on the way left beside it. A
// save holds a lock on its temporary file while it writes: one that can be locked, and was
// last written a minute ago or more (not one just made, before its lock), is no save's any more.
void RemoveStaleTemporaries(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray file = target.mid(slash + 1);
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!IsTemporaryOf(name, file)) continue;
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            status.st_mtime + 60 <= ::time(nullptr) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, name.constData(), 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Opens a new file beside `target`, with the permissions a new file gets (the umask applies),
// locked for as long as it is open.
int CreateBeside(const QByteArray& target, QByteArray& name) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray stem = target.left(slash + 1) + '.' + target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `bytes`, going on after a short write; 0 or the errno of the failure.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

// Writes the temporary file through to the disk and closes it; 0 or the first errno.
int FinishFile(int fd, const struct stat* replaced) {
    int error = 0;
    if (replaced && ::fchmod(fd, replaced->st_mode & 07777) != 0) error = errno;
    // A file system that cannot sync says EINVAL; a full disk may only show here.
    if (::fsync(fd) != 0 && errno != EINVAL && error == 0) error = errno;
    if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
    return error;
}

}  // namespace

QString FileKindName(unsigned mode) {
    if (S_ISDIR(mode)) return QStringLiteral("フォルダ");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("デバイス");
    if (S_ISFIFO(mode)) return QStringLiteral("名前付きパイプ");
    if (S_ISSOCK(mode)) return QStringLiteral("ソケット");
    return QStringLiteral("特殊なファイル");
}

SaveError SaveBytes(const QString& path, const QByteArray& bytes) {
    const Target target = ResolveTarget(path);
    if (target.error != 0) return SystemFailure(path, target.error);
    if (target.status && !S_ISREG(target.status->st_mode)) {
        return Failure(path, QStringLiteral("「%1」は%2で、通常のファイルではありません。"
                                            "通常のファイルにだけ保存できます。別の名前を指定してください。")
                                 .arg(Native(QFile::decodeName(target.path)), FileKindName(target.status->st_mode)));
    }

    RemoveStaleTemporaries(target.path);
    QByteArray temporary;
    const int fd = CreateBeside(target.path, temporary);
    if (fd < 0) return SystemFailure(path, errno);
    int error = WriteAll(fd, bytes);
    const int finished = FinishFile(fd, target.status ? &*target.status : nullptr);
    if (error == 0) error = finished;
    if (error == 0 && ::rename(temporary.constData(), target.path.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return SystemFailure(path, error);
    }
    // The rename itself reaches the disk with its folder; a folder that cannot sync is no fault.
    const QByteArray folder = target.path.left(std::max<qsizetype>(1, target.path.lastIndexOf('/')));
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

SaveError SaveThrough(const QString& path,
                      const std::function<bool(QIODevice& device, QString& detail)>& write) {
    // The contents are made in memory first: nothing reaches the disk unless all of it can.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString detail;
    if (!write(buffer, detail)) {
        return Failure(path, QStringLiteral("保存する内容を作れませんでした。"),
                       detail.isEmpty() ? buffer.errorString() : detail);
    }
    buffer.close();
    return SaveBytes(path, bytes);
}

}  // namespace tavrelo
