// Qt's abort when the display that is set cannot be reached, replaced by a message that says
// so and an ordinary failure.
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <string>

namespace tavrelo {

// While it exists, Qt failing to start its window system because the display that is set
// cannot be reached ends the program with status 1 and a message in Japanese naming the
// display, instead of Qt's advice to reinstall and its abort. Qt's own warnings before it
// still appear. Make it before the QApplication and release it once the QApplication exists;
// every other message goes where it went before.
class DisplayFailureMessage {
public:
    explicit DisplayFailureMessage(std::string program);
    ~DisplayFailureMessage() { release(); }
    DisplayFailureMessage(const DisplayFailureMessage&) = delete;
    DisplayFailureMessage& operator=(const DisplayFailureMessage&) = delete;

    // Puts back the message handler there was before; once is enough.
    void release();

private:
    QtMessageHandler previous_;
    bool released_ = false;
};

}  // namespace tavrelo
