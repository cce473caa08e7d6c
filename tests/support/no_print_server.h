#pragma once
// Shared by the printing tests: a print system of the test's own in which no print server
// answers, whatever print server or printers the machine has.
// SPDX-License-Identifier: MIT

#include <QTemporaryDir>
#include <QtGlobal>

namespace tavrelo::testing {

// While it lives, the print system of this process looks for its server (CUPS_SERVER) at a
// local socket in a fresh folder, where nothing listens: every lookup fails at once, so there
// is no default printer. Make it before the first printer lookup of the process, and before
// any other thread could read the variable.
class NoPrintServer {
public:
    NoPrintServer() {
        qputenv("CUPS_SERVER", folder_.filePath(QStringLiteral("cups.sock")).toLocal8Bit());
    }
    ~NoPrintServer() { qunsetenv("CUPS_SERVER"); }
    NoPrintServer(const NoPrintServer&) = delete;
    NoPrintServer& operator=(const NoPrintServer&) = delete;

    bool isValid() const { return folder_.isValid(); }

private:
    QTemporaryDir folder_;
};

}  // namespace tavrelo::testing
