// The window from the keyboard: focus order, Enter and the default button, Esc, access keys
// of buttons and menus, length limits and the choose-only list.
// SPDX-License-Identifier: MIT

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>

#include "look.h"
#include "ui_test_support.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// The expected Tab order by control name: nine text boxes, the list and three buttons. The list
// stands between the two groups of text boxes, not after them. Entry 0 is also where the focus is
// when a test starts, which the Tab test relies on.
const QStringList kFocusOrder = {
    "txtDebt",       "txtDebtBns", "txtKinri",   "txtPayTrm",   "txtLoanYYYY",
    "txtLoanMM",     "txtKinri2",  "cboSimType", "txtKariYYYY", "txtKariMM",
    "cmdSimulation", "cmdClear",   "cmdExit",
};

// What a key press is expected to lead to. Data rows carry one of these values, and
// expectOutcome() turns it into checks on the window.
enum class Outcome { Calculated, Cleared, Closed };

}  // namespace

// Lets Outcome be the type of a test data column. It specialises a Qt template, so it stands at
// global scope, and it must come before the first addColumn<Outcome>.
Q_DECLARE_METATYPE(Outcome)

class KeyboardTest : public WindowTest {
    Q_OBJECT

    QWidget* control(const QString& name) const { return Control(window_.get(), name); }

    // Puts the focus on a control and waits until it has arrived, because the keys that follow are
    // sent to whichever widget has the focus.
    void focus(const QString& name) {
        QWidget* widget = control(name);
        QVERIFY(widget);
        widget->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(FocusedName(), name);
    }

    // Checks the state each command leaves, waiting for a command that runs after a delay.
    void expectOutcome(Outcome outcome) {
        // The first check in each case is retried and the later ones are read once, since the
        // command has run by then. Tests call this as their last step, because a failed check
        // returns from this helper and not from the test.
        switch (outcome) {
            case Outcome::Calculated:
                QTRY_COMPARE(ResultTexts(window_.get()), WorkedExampleResults());
                QVERIFY(window_->isVisible());
                break;
            case Outcome::Cleared:
                QTRY_COMPARE(BoxText(window_.get(), "txtDebt"), QString());
                // The first and the last input box stand for all nine; the commands test goes
                // through each of them.
                QCOMPARE(BoxText(window_.get(), "txtKariMM"), QString());
                QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
                QCOMPARE(FocusedName(), QStringLiteral("txtDebt"));
                break;
            case Outcome::Closed:
                // The window object still exists after closing, as window_ owns it, so being
                // hidden is the sign to look for.
                QTRY_VERIFY(!window_->isVisible());
                break;
        }
    }

private slots:

    void tabVisitsAllThirteenAndWraps() {
        // Starts at entry 0, so the first Tab must reach entry 1. The thirteenth gives 13 % 13 =
        // 0, back at txtDebt.
        for (int i = 1; i <= kFocusOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(FocusedName(), kFocusOrder[i % kFocusOrder.size()]);
        }
        // Backwards from entry 0, the first press must wrap to entry 12, cmdExit, and the last one
        // ends at entry 0 again.
        for (int i = kFocusOrder.size() - 1; i >= 0; --i) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held, so the test
            // sends it in that form.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(FocusedName(), kFocusOrder[i]);
        }
    }

    void enterInAnInputPressesCalculate_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        for (std::string_view name : kInputControlNames) {
            QTest::newRow(name.data()) << ToQString(name) << int(Qt::Key_Return);
        }
        QTest::newRow("cboSimType") << "cboSimType" << int(Qt::Key_Return);
        // The keypad's Enter has a different key code from Return, so it needs a row; one box
        // stands for the others.
        QTest::newRow("txtKinri, keypad Enter") << "txtKinri" << int(Qt::Key_Enter);
    }
    void enterInAnInputPressesCalculate() {
        QFETCH(QString, control);
        QFETCH(int, key);
        focus(control);
        // A real keypad key arrives with this modifier, so the simulated one carries it too.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        // Read without a retry, so the calculation must be finished when keyClick returns.
        QCOMPARE(ResultTexts(window_.get()), WorkedExampleResults());
        QCOMPARE(FocusedName(), control);  // Calculate leaves the focus where it was
    }

    void enterOnAButtonPressesThatButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Outcome>("outcome");
        // With the focus on a button, Enter belongs to that button and not to the default one. If
        // the default button won, the Clear and Exit rows would calculate instead.
        QTest::newRow("cmdSimulation") << "cmdSimulation" << Outcome::Calculated;
        QTest::newRow("cmdClear") << "cmdClear" << Outcome::Cleared;
        QTest::newRow("cmdExit") << "cmdExit" << Outcome::Closed;
    }
    void enterOnAButtonPressesThatButton() {
        QFETCH(QString, button);
        QFETCH(Outcome, outcome);
        focus(button);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        expectOutcome(outcome);
    }

    void escapeRunsNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("txtDebt") << "txtDebt";
        QTest::newRow("cboSimType") << "cboSimType";
        QTest::newRow("cmdSimulation") << "cmdSimulation";
        QTest::newRow("cmdExit") << "cmdExit";
    }
    void escapeRunsNothing() {
        QFETCH(QString, control);
        focus(control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // That nothing happens cannot be polled for, so the test gives a delayed command 50 ms to
        // show itself before looking.
        QTest::qWait(50);
        QVERIFY(window_->isVisible());
        // Each possible effect has its own check: a visible window means not closed, 800 means not
        // cleared, and zero results mean not calculated.
        QCOMPARE(BoxText(window_.get(), "txtDebt"), QStringLiteral("800"));
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
        QCOMPARE(FocusedName(), control);
    }

    void buttonAccessKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << Outcome::Calculated;
        QTest::newRow("Alt+C") << int(Qt::Key_C) << Outcome::Cleared;
        QTest::newRow("Alt+X") << int(Qt::Key_X) << Outcome::Closed;
    }
    void buttonAccessKeys() {
        QFETCH(int, key);
        QFETCH(Outcome, outcome);
        // No focus is set first, so the key goes to whatever has it at the start, and the access
        // key has to work from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        expectOutcome(outcome);
    }

    void menuAccessKeys_data() {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("entryKey");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("Alt+F, S") << int(Qt::Key_F) << "mnuFile" << int(Qt::Key_S)
                                  << Outcome::Calculated;
        QTest::newRow("Alt+F, C") << int(Qt::Key_F) << "mnuFile" << int(Qt::Key_C)
                                  << Outcome::Cleared;
        QTest::newRow("Alt+F, X") << int(Qt::Key_F) << "mnuFile" << int(Qt::Key_X)
                                  << Outcome::Closed;
    }
    void menuAccessKeys() {
        QFETCH(int, menuKey);
        QFETCH(QString, menu);
        QFETCH(int, entryKey);
        QFETCH(Outcome, outcome);
        auto* popup = Control<QMenu>(window_.get(), menu);
        QVERIFY(popup);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(menuKey), Qt::AltModifier);
        // The entry's key is sent to the popup itself, so the popup must be open first. Inside the
        // menu the letter is pressed without Alt.
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key(entryKey));
        expectOutcome(outcome);
    }

    void helpMenuAccessKeyShowsTheVersionBox() {
        auto* popup = Control<QMenu>(window_.get(), "mnuHelp");
        QVERIFY(popup);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(popup->isVisible());
        // Created between opening the menu and choosing the entry, so it is ready before the modal
        // box appears.
        BoxCloser closer(window_.get());
        QTest::keyClick(popup, Qt::Key_A);
        QTRY_COMPARE(closer.seen.size(), 1u);
        QCOMPARE(closer.seen[0].title, QStringLiteral("バージョン情報"));
    }

    void lengthLimitsRefuseTheNextCharacter_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("limit");
        QTest::newRow("txtDebt") << "txtDebt" << 4;
        QTest::newRow("txtDebtBns") << "txtDebtBns" << 4;
        QTest::newRow("txtKinri") << "txtKinri" << 5;
        QTest::newRow("txtPayTrm") << "txtPayTrm" << 2;
        QTest::newRow("txtLoanYYYY") << "txtLoanYYYY" << 4;
        QTest::newRow("txtLoanMM") << "txtLoanMM" << 2;
        QTest::newRow("txtKinri2") << "txtKinri2" << 5;
        QTest::newRow("txtKariYYYY") << "txtKariYYYY" << 4;
        QTest::newRow("txtKariMM") << "txtKariMM" << 2;
    }
    void lengthLimitsRefuseTheNextCharacter() {
        QFETCH(QString, control);
        QFETCH(int, limit);
        focus(control);
        auto* box = Control<QLineEdit>(window_.get(), control);
        // The typed text must replace what is there; appended to a filled box, even the first
        // digit could be refused.
        box->selectAll();
        // Types one digit more than fits. With a limit of 4 that is 12345, of which 1234 must
        // remain. The source has seven digits, enough for the largest limit of 5 plus one.
        QTest::keyClicks(box, QStringLiteral("1234567").left(limit + 1));
        QCOMPARE(box->text(), QStringLiteral("1234567").left(limit));
        // The box is now full. Japanese text can reach it as a key press carrying a character or
        // as a commit from an input method; both routes are tried, and neither may add to the
        // text.
        QKeyEvent wideKey(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ア"));
        QApplication::sendEvent(box, &wideKey);
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("ｱ"));
        QApplication::sendEvent(box, &composed);
        QCOMPARE(box->text(), QStringLiteral("1234567").left(limit));
    }

    // A normalised text may be longer than the limit ('.001' becomes '0.001'); the box shows
    // it whole, and the user can shorten it but not lengthen it.
    void programTextBeyondTheLimitIsShownWhole() {
        auto* box = Control<QLineEdit>(window_.get(), "txtDebt");
        // Set through the form and not typed, so the limit of four does not cut these five
        // characters.
        window_->form().SetText("txtDebt", "0.001");
        QCOMPARE(box->text(), QStringLiteral("0.001"));
        // Moves the cursor to the end without selecting; typing over a selection would replace the
        // text instead of trying to lengthen it.
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("9"));
        QCOMPARE(box->text(), QStringLiteral("0.001"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("0.00"));
        // 0.00 has four characters, which is exactly the limit, so the box still counts as full.
        QTest::keyClicks(box, QStringLiteral("9"));
        QCOMPARE(box->text(), QStringLiteral("0.00"));
        QTest::keyClick(box, Qt::Key_Home);
        // Deleting the first character leaves .00, three characters, so there is room for one more
        // at the front.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(box->text(), QStringLiteral("7.00"));
    }

    void listTakesNoTypedText() {
        focus("cboSimType");
        auto* list = Control<QComboBox>(window_.get(), "cboSimType");
        // In a list that is not editable, typed characters just search for an entry that begins
        // with them. Neither entry does, so the choice stays where it was.
        QTest::keyClicks(list, QStringLiteral("abc 123"));
        QVERIFY(!list->isEditable());
        QVERIFY(!list->lineEdit());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->currentText(), QStringLiteral("毎回の返済額を軽減！"));
        QTest::keyClick(list, Qt::Key_Down);  // choosing is what the keys can do
        QCOMPARE(list->currentText(), QStringLiteral("残り返済期間を短縮！"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
