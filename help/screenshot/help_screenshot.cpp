// tavrelo-help-screenshot: a picture of the help viewer on a real page, for reviewing the help
// file's look. Not installed. Usage: tavrelo-help-screenshot OUT.png [HELP_FOLDER]
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDeadlineTimer>
#include <QHelpIndexWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <cstdio>

#include "help_file.h"
#include "help_viewer.h"

namespace {

// Lets the viewer's background work (building the index) and painting run until `done`.
template <typename Done>
bool ProcessEventsUntil(Done done, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

void SendKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT.png [HELP_FOLDER]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QStringList folders =
        argc == 3 ? QStringList{QString::fromLocal8Bit(argv[2])} : tavrelo::HelpFolders();

    tavrelo::HelpViewer viewer(folders);
    viewer.resize(900, 600);
    viewer.showKeywordSearch();
    if (!viewer.isHelpLoaded()) {
        std::fprintf(stderr, "no help file found\n");
        return 1;
    }
    auto* index = viewer.findChild<QHelpIndexWidget*>(QStringLiteral("helpIndex"));
    auto* keywordBox = viewer.findChild<QLineEdit*>(QStringLiteral("txtKeyword"));
    if (!index || !keywordBox ||
        !ProcessEventsUntil([index] { return index->model()->rowCount() > 0; }, 10000)) {
        std::fprintf(stderr, "the keyword index did not appear\n");
        return 1;
    }
    // Types part of a keyword as an input method commits Japanese text, then opens the first
    // entry it leaves.
    for (const QChar c : QStringLiteral("残り")) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(keywordBox, &commit);
    }
    SendKey(keywordBox, Qt::Key_Down);
    SendKey(keywordBox, Qt::Key_Return);
    ProcessEventsUntil([] { return false; }, 200);
    if (!viewer.grab().save(out)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
