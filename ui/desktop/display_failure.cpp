// Qt's abort when the display that is set cannot be reached, replaced by a message and status 1.
// SPDX-License-Identifier: MIT
#include "display_failure.h"

#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tavrelo {

namespace {

std::string programName;
QtMessageHandler forwardTo = nullptr;
std::atomic<bool> displayUnreachable = false;
QString unreachableDisplay;  // as the warning names it

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The words of the X11 plugin's warning and of QGuiApplication's fatal message that follows
    // it; a plugin failing for another reason (a library missing) keeps Qt's own message.
    const QString unreachable = QStringLiteral("could not connect to display");
    if (!displayUnreachable && message.contains(unreachable)) {
        unreachableDisplay = message.mid(message.indexOf(unreachable) + unreachable.size()).trimmed();
        displayUnreachable = true;
    }
    if (type == QtFatalMsg && displayUnreachable &&
        message.contains(QStringLiteral("no Qt platform plugin could be initialized"))) {
        std::fprintf(stderr,
                     "%s: 画面 %s に接続できません。デスクトップが動いているか、DISPLAY（または "
                     "-display）がその画面を指しているかを確かめてください。\n"
                     "画面なしで試すときは QT_QPA_PLATFORM=offscreen を付けます。計算だけなら "
                     "tavrelo-sim が画面なしで答えます。\n",
                     programName.c_str(), qPrintable(unreachableDisplay));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (forwardTo != nullptr) forwardTo(type, context, message);
}

}  // namespace

DisplayFailureMessage::DisplayFailureMessage(std::string program) {
    programName = std::move(program);
    previous_ = qInstallMessageHandler(Handle);  // Qt's default handler when none was installed
    forwardTo = previous_;
}

void DisplayFailureMessage::release() {
    if (released_) return;
    qInstallMessageHandler(previous_);
    released_ = true;
}

}  // namespace tavrelo
