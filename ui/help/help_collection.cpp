// The help viewer's working copy of the help collection, kept in the user's cache folder.
// SPDX-License-Identifier: MIT
#include "help_collection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavrelo {

namespace {

constexpr char kCollectionName[] = "mervalo.qhc";
constexpr char kSourceKey[] = "TavreloHelpFile";

// The help file a collection was built from: its path and a digest of its contents.
QString SourceStamp(const QString& helpFile) {
    QFile file(helpFile);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file)) return {};
    return QFileInfo(helpFile).absoluteFilePath() + u'\n' + QString::fromLatin1(digest.result().toHex());
}

bool IsCurrent(const QString& collection, const QString& stamp, const QString& helpNamespace) {
    if (!QFileInfo(collection).isFile()) return false;
    QHelpEngineCore core(collection);
    core.setReadOnly(true);
    return core.setupData() && core.customValue(QString::fromLatin1(kSourceKey)).toString() == stamp &&
           core.registeredDocumentations().contains(helpNamespace);
}

// Builds the collection under a name of its own, then puts it in place in one step, so a
// program reading the old one, or killed meanwhile, never sees half a collection. Returns
// false with Qt Help's own account of the failure, if it gave one, in `error`.
bool Build(const QString& helpFile, const QString& stamp, const QString& folder, QString* error) {
    QTemporaryFile scratch(QDir(folder).filePath(QStringLiteral("mervalo-XXXXXX.qhc")));
    scratch.setAutoRemove(false);
    if (!scratch.open()) return false;
    const QString building = scratch.fileName();
    scratch.close();
    bool built = false;
    {
        QHelpEngineCore core(building);
        core.setReadOnly(false);
        built = core.setupData() && core.registerDocumentation(helpFile) &&
                core.setCustomValue(QString::fromLatin1(kSourceKey), stamp);
        if (!built) *error = core.error();
    }
    const QString collection = QDir(folder).filePath(QString::fromLatin1(kCollectionName));
    if (built && std::rename(QFile::encodeName(building).constData(),
                             QFile::encodeName(collection).constData()) == 0)
        return true;
    QFile::remove(building);
    return false;
}

// Unfinished builds of a program killed while building, once they are surely not in use.
void SweepUnfinishedBuilds(const QString& folder) {
    const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
    const QFileInfoList builds = QDir(folder).entryInfoList({QStringLiteral("mervalo-??????.qhc")}, QDir::Files);
    for (const QFileInfo& build : builds)
        if (build.lastModified() < aMinuteAgo) QFile::remove(build.absoluteFilePath());
}

// Earlier versions kept the collection in <temp>/<program>-XXXXXX/mervalo.qhc and left it
// behind when killed.
void SweepOldTemporaryCopies() {
    const QString pattern = QCoreApplication::applicationName() + QStringLiteral("-??????");
    const QFileInfoList folders = QDir(QDir::tempPath()).entryInfoList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        QDir dir(folder.absoluteFilePath());
        if (folder.ownerId() == ::getuid() &&
            dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ==
                QStringList{QString::fromLatin1(kCollectionName)}) {
            dir.removeRecursively();
        }
    }
}

// The first part of `path` that exists, and whether it is a file where a folder should be.
QString FirstFileOnTheWay(const QString& path) {
    QString part = QDir::cleanPath(path);
    QString fileOnTheWay;
    while (!part.isEmpty() && part != QStringLiteral("/")) {
        const QFileInfo info(part);
        if (info.exists() && !info.isDir()) fileOnTheWay = part;
        if (info.exists()) break;
        part = QFileInfo(part).path();
    }
    return fileOnTheWay;
}

// Room a collection takes while it is built, with its journal, and some to spare (a built one
// is under 100 KiB).
constexpr qint64 kCollectionRoom = qint64{1} << 20;

// Writes as much as a collection takes into the folder, through to the disk, and checks that
// the disk has that room besides; 0, or the errno of the failure.
int WriteProbe(const QString& folder) {
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".tavrelo-write-test")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    static const char block[64 * 1024] = {};
    int error = 0;
    for (qint64 left = kCollectionRoom; left > 0 && error == 0;) {
        const ssize_t written = ::write(fd, block, std::min<qint64>(left, sizeof block));
        if (written > 0) {
            left -= written;  // after a short write, the next one says why
        } else if (written == 0) {
            error = ENOSPC;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    struct statvfs disk {};
    if (error == 0 && ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 &&
        qint64(disk.f_bavail) * qint64(disk.f_frsize) < kCollectionRoom)
        error = ENOSPC;
    return error;
}

// Why `folder` cannot be used: 0, or the errno of the first step that fails, and in `where`
// the folder that step concerns (a missing folder's first ancestor there is, when the folder
// cannot be made in it).
int FolderProblem(const QString& folder, QString* where) {
    *where = folder;
    if (!QFileInfo(folder).isDir()) {
        QString ancestor = QDir::cleanPath(folder);
        QString child;
        while (!QFileInfo(ancestor).exists()) {
            child = ancestor;
            ancestor = QFileInfo(ancestor).path();
            if (ancestor == child) return ENOENT;
        }
        if (!child.isEmpty() && ::mkdir(QFile::encodeName(child).constData(), 0700) != 0 && errno != EEXIST) {
            *where = ancestor;
            return errno;
        }
        if (!QDir().mkpath(folder)) return errno != 0 ? errno : EACCES;
    }
    return WriteProbe(folder);
}

}  // namespace

QString HelpCollectionFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString UnusableFolderText(const QString& folder) {
    QString what;
    QString todo;
    const QString fileOnTheWay = FirstFileOnTheWay(folder);
    if (!fileOnTheWay.isEmpty()) {
        what = QStringLiteral("「%1」がフォルダではなくファイルになっています。").arg(fileOnTheWay);
        todo = QStringLiteral("そのファイルを別の場所へ移すか名前を変えてから");
    } else {
        QString where;
        const int error = FolderProblem(folder, &where);
        const QString place = QDir::toNativeSeparators(where);
        switch (error) {
            case 0:
                what = QStringLiteral("このフォルダに作業用のファイルを作れませんでした。");
                todo = QStringLiteral("フォルダの権限と空き容量を確かめてから");
                break;
            case EACCES:
            case EPERM:
                what = where == folder ? QStringLiteral("このフォルダに書き込む権限がありません。")
                                       : QStringLiteral("「%1」に書き込む権限がないため、フォルダを作れません。").arg(place);
                todo = QStringLiteral("フォルダに書き込めるように権限を直してから");
                break;
            case EROFS:
                what = QStringLiteral("「%1」は読み取り専用のディスクにあります。").arg(place);
                todo = QStringLiteral("書き込めるディスクにしてから");
                break;
            case ENOSPC:
            case EDQUOT:
                what = QStringLiteral("「%1」のあるディスクの空き容量が足りません（1 MB ほど要ります）。").arg(place);
                todo = QStringLiteral("不要なファイルを消してディスクに空きを作ってから");
                break;
            case EFBIG:
                what = QStringLiteral("書き込めるファイルの大きさの上限が小さすぎて、作業用のファイル（1 MB ほど）が入りません。");
                todo = QStringLiteral("ファイルの大きさの上限（ulimit -f）を広げてから");
                break;
            default:
                what = QStringLiteral("「%1」に書き込めません（%2）。")
                           .arg(place, QString::fromLocal8Bit(std::strerror(error)));
                todo = QStringLiteral("フォルダの権限と空き容量を確かめてから");
                break;
        }
    }
    return QStringLiteral(
               "ヘルプを表示するための作業用フォルダ「%1」を使えません。\n%2\n"
               "%3、ヘルプをもう一度開いてください。計算はヘルプなしでもできます。")
        .arg(QDir::toNativeSeparators(folder), what, todo);
}

HelpCollection PrepareHelpCollection(const QString& helpFile, const QString& folder) {
    SweepOldTemporaryCopies();
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return {{}, UnusableFolderText(folder), {}};
    SweepUnfinishedBuilds(folder);

    const QString collection = QDir(folder).filePath(QString::fromLatin1(kCollectionName));
    const QString stamp = SourceStamp(helpFile);
    if (IsCurrent(collection, stamp, QHelpEngineCore::namespaceName(helpFile))) return {collection, {}, {}};
    QString error;
    if (Build(helpFile, stamp, folder, &error)) return {collection, {}, {}};
    // Either the folder would not take the collection, or the help file would not go in.
    if (WriteProbe(folder) != 0 || error.isEmpty()) return {{}, UnusableFolderText(folder), error};
    return {{}, {}, error};
}

}  // namespace tavrelo
