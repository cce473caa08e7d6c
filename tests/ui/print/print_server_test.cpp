// Window test: Print against a print server that accepts the connection and never answers.
// SPDX-License-Identifier: MIT

#include <QAction>
#include <chrono>

#include "silent_print_server.h"
#include "no_print_server.h"
#include "ui_test_support.h"
#include "window_printer.h"

using namespace tavrelo;
using namespace tavrelo::testing;
using namespace std::chrono_literals;

class PrintServerTest : public WindowTest {
    Q_OBJECT

private slots:
    // The print server takes the connection and stays silent: the window goes on repainting,
    // and within a few seconds a box says the printer does not answer; a second try alike.
    // Once the server has gone, Print answers at once again.
    void silentPrintServerDoesNotFreezeTheWindow() {
        SilentListener server(20s);
        QVERIFY(server.port() > 0);
        qputenv("CUPS_SERVER", server.cupsServer());
        auto* print = window_->findChild<QAction*>(QStringLiteral("mnuFilePrint"));
        CheckPrintAgainstSilentServer(window_.get(), print,
                                      Control(window_.get(), QStringLiteral("lblPayMon_0")),
                                      QStringLiteral("Tavrelo v2.0c"), kPrinterAnswerBound);
        if (QTest::currentTestFailed()) return;
        QVERIFY(server.accepted() >= 1);  // the lookup did reach the silent server

        // The server goes away: the lookup left waiting ends, and the next Print, finding no
        // print server (the test's own, not the machine's), says at once that there is no
        // printer.
        server.stop();
        const NoPrintServer noPrintServer;
        QVERIFY(noPrintServer.isValid());
        const std::optional<QPrinterInfo> answer = DefaultPrinterWithin(30s);
        QVERIFY(answer.has_value());
        QVERIFY(answer->isNull());
        BoxCloser closer(window_.get());
        print->trigger();
        QCOMPARE(closer.seen.size(), 1u);
        QCOMPARE(closer.seen[0].text, QStringLiteral("印刷できるプリンタがありません"));
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
    }
};

QTEST_MAIN(PrintServerTest)
#include "print_server_test.moc"
