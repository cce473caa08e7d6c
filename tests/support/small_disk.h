// What the tests share for saving on a full disk: a file-size limit for this process, and a
// small tmpfs of the test's own that can be filled to a chosen number of free bytes.
// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace tavrelo::testing {

// While it lives, no file of this process may grow past `bytes`: a write beyond the limit
// fails with EFBIG (SIGXFSZ ignored meanwhile) as a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = std::min(bytes, previous_.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*handler_)(int);
};

// A tmpfs of its own while it lives (only root may mount one; mounted() says whether it is),
// that can be filled up to a chosen number of free bytes, or that is read-only.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes, bool readOnly = false) {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        mounted_ = ::mount("tavrelo-test", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                           MS_NOSUID | MS_NODEV | MS_NOEXEC | (readOnly ? MS_RDONLY : 0),
                           options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    qint64 freeBytes() const {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(dir_.path()).constData(), &disk) != 0) return -1;
        return qint64(disk.f_bavail) * qint64(disk.f_frsize);
    }

    // Fills the disk with a file of its own until `free` bytes are left.
    bool leave(qint64 free) {
        const QByteArray filler = QFile::encodeName(path(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const QByteArray block(4096, 'x');
        qint64 size = 0;
        for (ssize_t written; (written = ::write(fd, block.constData(), block.size())) > 0;) size += written;
        const bool ok = errno == ENOSPC && ::ftruncate(fd, std::max<qint64>(0, size - free)) == 0;
        ::close(fd);
        return ok;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

}  // namespace tavrelo::testing
