// The commands: Calculate on the worked example and on inputs that fail a check, Clear,
// Exit, and the version box from the Help menu.
// SPDX-License-Identifier: MIT

#include <QAction>
#include <QSignalSpy>

#include "app_title.h"
#include "check_messages.h"
#include "help_viewer.h"
#include "look.h"
#include "no_print_server.h"
#include "ui_test_support.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// The expected text is built for the year of August2002(), not for the real clock, so the rows
// that use it stay the same whenever the tests run.
QString Message(Check check) {
    return QString::fromStdString(ExpectedFailure(check, August2002().year).message);
}

// Looks the action up by object name at any depth below the window, so the caller need not know
// which menu holds it. A name that matches no action triggers nothing, and the caller's own checks
// then find the window unchanged.
void Trigger(const QWidget* window, const QString& entry) {
    if (auto* action = window->findChild<QAction*>(entry)) action->trigger();
}

}  // namespace

// Most tests take their route or input from data rows, run a command, and read the outcome back
// from the window by control name. A test that expects or rules out a message box creates its
// BoxCloser before the command, because a modal box holds up the command until it is closed. The
// window starts with the worked example in its inputs and zeros in its results.
class CommandsTest : public WindowTest {
    Q_OBJECT

    void runBy(const QString& how, const QString& button, const QString& entry) {
        // The exact text "button" clicks; every other value of how goes to the menu entry. The
        // click is made in code, so it does not move the focus to the button as a mouse click
        // could.
        if (how == QStringLiteral("button")) {
            Control<QPushButton>(window_.get(), button)->click();
        } else {
            Trigger(window_.get(), entry);
        }
    }

private slots:

    void calculateFillsTheResultTable_data() {
        QTest::addColumn<QString>("how");
        // The index to choose in cboSimType: 0 lowers every payment, 1 shortens the term. The
        // expected results depend on this index and not on the route, so the first two rows share
        // one table.
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("button, lower every payment") << "button" << 0 << WorkedExampleResults();
        QTest::newRow("menu, lower every payment") << "menu" << 0 << WorkedExampleResults();
        QTest::newRow("button, shorten the term")
            << "button" << 1 << WorkedExampleShortenedResults();
    }
    void calculateFillsTheResultTable() {
        QFETCH(QString, how);
        QFETCH(int, pattern);
        QFETCH(QStringList, results);
        // Chosen before the command runs, because the choice decides which of the two result
        // tables comes out.
        Control<QComboBox>(window_.get(), "cboSimType")->setCurrentIndex(pattern);
        // No box is expected here. The closer is present so that an unwanted one ends up in seen
        // and fails the check below.
        BoxCloser closer(window_.get());
        runBy(how, "cmdSimulation", "mnuFileSimulation");
        QCOMPARE(ResultTexts(window_.get()), results);
        QVERIFY(closer.seen.empty());
        // Calculating must leave a valid input as it was, with its three decimals intact.
        QCOMPARE(BoxText(window_.get(), "txtKinri2"), QStringLiteral("2.375"));
    }

    // A failing check: its message in a modal box titled AppTitle, then the focus in the box
    // it names with the whole normalised text selected, and the results as they were.
    void failingCheckShowsItsMessage_data() {
        // Each row edits the worked example just enough to make one check fail, so the other
        // inputs stay valid and cannot raise a different message first.
        QTest::addColumn<QStringList>("edits");  // name, text, name, text, ...
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("selected");
        // Normalising drops the x, and the 50 that remains is what the check refuses and what the
        // box shows afterwards.
        QTest::newRow("amount too small, normalised")
            << QStringList{"txtDebt", "50x"} << Message(Check::Debt) << "txtDebt"
            << "50";
        // The leading zero makes five characters in a box that takes four typed ones. The
        // program's own text must still appear uncut.
        QTest::newRow("normalised text longer than the box's limit")
            << QStringList{"txtDebt", ".001"} << Message(Check::Debt) << "txtDebt"
            << "0.001";
        // The worked example borrows 800, so half is 400 and 500 is above it.
        QTest::newRow("bonus part above half")
            << QStringList{"txtDebtBns", "500"} << Message(Check::DebtBns) << "txtDebtBns"
            << "500";
        QTest::newRow("contract year before the range")
            << QStringList{"txtLoanYYYY", "1940"} << Message(Check::LoanYear) << "txtLoanYYYY"
            << "1940";
        QTest::newRow("contract month 13")
            << QStringList{"txtLoanMM", "13"} << Message(Check::LoanMonth) << "txtLoanMM"
            << "13";
        // Year and month are changed together, but the focus is expected in the year box.
        QTest::newRow("refinancing within half a year")
            << QStringList{"txtKariYYYY", "1992", "txtKariMM", "9"} << Message(Check::HalfYear)
            << "txtKariYYYY"
            << "1992";
        QTest::newRow("new rate not lower")
            << QStringList{"txtKinri2", "6.0"} << Message(Check::LowerRate) << "txtKinri2"
            << "6";
    }
    void failingCheckShowsItsMessage() {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, selected);
        // A good calculation first puts non-zero results in the table. Without it, the last check
        // could not tell results that were kept from results that were reset.
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        QCOMPARE(ResultTexts(window_.get()), WorkedExampleResults());
        // Steps through the name and text pairs; the bound i + 1 keeps edits[i + 1] inside the
        // list even if its length is odd.
        for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
            SetBoxText(window_.get(), edits[i], edits[i + 1]);
        // No row expects the focus in txtPayTrm, so the focus check below cannot pass unless the
        // failing check moved it.
        Control<QLineEdit>(window_.get(), "txtPayTrm")->setFocus();

        // Created after the first calculation, so seen holds just what the second one shows.
        BoxCloser closer(window_.get());
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();

        QCOMPARE(closer.seen.size(), 1u);
        // Taking element 0 is valid here because a failed QCOMPARE returns from the test, so a
        // size other than 1 does not get this far.
        const SeenBox& box = closer.seen[0];
        QCOMPARE(box.title, QStringLiteral("Tavrelo v2.0c"));
        // The literal above pins what the user reads; this line pins that it comes from the shared
        // constant.
        QCOMPARE(box.title, QString::fromStdString(AppTitle));
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.okButton);
        QVERIFY(box.modal);
        QCOMPARE(box.parent, window_.get());
        // Retried, because the focus may come back to the window through events handled after the
        // box has closed.
        QTRY_COMPARE(FocusedName(), focus);
        auto* field = Control<QLineEdit>(window_.get(), focus);
        QCOMPARE(field->text(), selected);
        QCOMPARE(field->selectedText(), selected);
        // A start of 0 together with a selected text equal to the full text shows that the whole
        // box is selected.
        QCOMPARE(field->selectionStart(), 0);
        QCOMPARE(ResultTexts(window_.get()), WorkedExampleResults());
    }

    void clearTwiceGivesTheClearedState_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("menu") << "menu";
    }
    void clearTwiceGivesTheClearedState() {
        QFETCH(QString, how);
        auto* list = Control<QComboBox>(window_.get(), "cboSimType");
        // Starts away from the cleared state: the second pattern is chosen, the table is filled
        // and, further down, the focus is put in another box. Clear then has something to undo in
        // each.
        list->setCurrentIndex(1);
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        QCOMPARE(ResultTexts(window_.get()), WorkedExampleShortenedResults());
        Control<QLineEdit>(window_.get(), "txtKariMM")->setFocus();
        // The second round clears a window that is already clear and must end in the same state.
        for (int round = 1; round <= 2; ++round) {
            runBy(how, "cmdClear", "mnuFileClear");
            for (std::string_view name : kInputControlNames) {
                QCOMPARE(BoxText(window_.get(), ToQString(name)), QString());
            }
            // Clear goes back to the first pattern but keeps both entries in the list.
            QCOMPARE(list->currentIndex(), 0);
            QCOMPARE(list->currentText(), QStringLiteral("毎回の返済額を軽減！"));
            QCOMPARE(list->count(), 2);
            QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
            QTRY_COMPARE(FocusedName(), QStringLiteral("txtDebt"));
        }
    }

    // Exit ends the program even while another top-level window is open.
    void exitEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("menu") << "menu";
        QTest::newRow("close box") << "close box";
    }
    void exitEndsTheProgram() {
        QFETCH(QString, how);
        // Qt ends the event loop by itself when the last visible window closes. This second window
        // rules that out, so exec() returns 0 only if the exit route ends the loop itself.
        QWidget other;
        other.show();
        // Queued with a delay of zero so that it runs once exec() has started; a quit requested
        // before that would have no effect. The lambda copies how because it runs later.
        QTimer::singleShot(0, window_.get(), [this, how] {
            if (how == QStringLiteral("close box")) {
                window_->close();
            } else {
                runBy(how, "cmdExit", "mnuFileExit");
            }
        });
        // If the program does not end, the loop stops after five seconds with code 1, and the
        // comparison with 0 fails instead of the test hanging.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // guard
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window_->isVisible());
    }

    void versionBoxFromTheHelpMenu() {
        BoxCloser closer(window_.get());
        Trigger(window_.get(), "mnuHelpAbout");
        QCOMPARE(closer.seen.size(), 1u);
        const SeenBox& box = closer.seen[0];
        QCOMPARE(box.title, QStringLiteral("バージョン情報"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.okButton);
        QVERIFY(box.modal);
        QCOMPARE(box.parent, window_.get());  // over the window, which takes no input meanwhile
        const QStringList lines = box.text.split(u'\n');
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("Tavrelo v2.0c"));
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[3], QStringLiteral("このソフトは以下のサイトからダウンロードできます。"));
        QVERIFY(lines[4].startsWith(QStringLiteral("https://")));
        QCOMPARE(lines[5], QString());
        QCOMPARE(lines[6], QStringLiteral("最初にヘルプをご一読下さい。"));
        QVERIFY(!lines[1].isEmpty());
    }

    // Both help commands and F1 open the one help viewer, a window of its own that stays
    // open after the command returns; a second call brings the same window forward.
    void helpCommandsShareOneViewer_data() {
        // Both orders are tried, so either command may be the one that creates the viewer.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("contents, then keyword search") << "mnuHelpContents"
                                                       << "mnuHelpSearch";
        QTest::newRow("keyword search, then contents") << "mnuHelpSearch"
                                                       << "mnuHelpContents";
        QTest::newRow("F1, then contents") << "F1"
                                           << "mnuHelpContents";
    }
    void helpCommandsShareOneViewer() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        auto open = [this](const QString& how) {
            if (how == QStringLiteral("F1")) {
                // The key goes to a text box and not to the window, so the test also shows that an
                // input does not swallow F1.
                QTest::keyClick(Control<QLineEdit>(window_.get(), "txtDebt"), Qt::Key_F1);
            } else {
                Trigger(window_.get(), how);
            }
        };
        open(first);
        // The viewer is found as a child object of the main window although it is a window of its
        // own on the screen. The list is kept for the comparison after the second command.
        const auto viewers = window_->findChildren<HelpViewer*>();
        QCOMPARE(viewers.size(), 1);
        QTRY_VERIFY(viewers[0]->isVisible());
        QVERIFY(viewers[0]->isWindow());
        QVERIFY(!viewers[0]->isModal());
        open(second);
        // Compares pointers, not just the count, so closing the viewer and creating another would
        // fail here.
        QCOMPARE(window_->findChildren<HelpViewer*>(), viewers);
        QVERIFY(viewers[0]->isVisible());
    }

    // Without a printer, the Print command says so in a box titled AppTitle.
    void printWithoutAPrinterSaysSo() {
        // Set up before the command and kept until the test ends, so Print runs while it is in
        // force.
        const NoPrintServer noPrintServer;
        QVERIFY(noPrintServer.isValid());
        BoxCloser closer(window_.get());
        Trigger(window_.get(), "mnuFilePrint");
        QCOMPARE(closer.seen.size(), 1u);
        QCOMPARE(closer.seen[0].title, QStringLiteral("Tavrelo v2.0c"));
        QCOMPARE(closer.seen[0].text, QStringLiteral("印刷できるプリンタがありません"));
        // The refused Print must not have calculated anything on the way.
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so moc's output has to be included after it;
// without that include the program would not link.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
