// Saving a file whole: what a save interrupted before it renamed its temporary file leaves
// behind is cleared by the next save of the same file, and nothing else is.
// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

#include "save_file.h"

using tavrelo::SaveBytes;

class SaveFileTest : public QObject {
    Q_OBJECT
private slots:
    void staleTemporaryFilesOfTheSameFileGo();
};

// A save killed with -9 leaves its hidden temporary file beside the target: the next save of
// the same file removes it, and leaves alone another file's, one just made and one that a save
// still holds (locked).
void SaveFileTest::staleTemporaryFilesOfTheSameFileGo() {
    QTemporaryDir dir;
    const auto make = [&dir](const char* name, bool old) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("partial") != 7) qWarning("could not write %s", name);
        file.close();
        if (old) {
            const struct timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        }
        return path;
    };
    const QString stale = make(".plan.csv.k3x9.tmp", true);
    const QString otherFiles = make(".other.csv.k3x9.tmp", true);
    const QString justMade = make(".plan.csv.a1.tmp", false);
    const QString notOurs = make(".plan.csv.NOT-A-NUMBER.tmp", true);
    const QString held = make(".plan.csv.zz1.tmp", true);
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(heldFd >= 0);
    QCOMPARE(::flock(heldFd, LOCK_EX), 0);
    QCOMPARE(SaveBytes(dir.filePath(QStringLiteral("plan.csv")), QByteArray("whole\n")), QString());
    ::close(heldFd);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(otherFiles));
    QVERIFY(QFile::exists(justMade));
    QVERIFY(QFile::exists(notOurs));
    QVERIFY(QFile::exists(held));
    QFile saved(dir.filePath(QStringLiteral("plan.csv")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("whole\n"));
}

QTEST_GUILESS_MAIN(SaveFileTest)
#include "save_file_test.moc"
