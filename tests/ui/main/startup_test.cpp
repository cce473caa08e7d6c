// Start-up: the version box before the window, then the window placed, captioned and filled
// in, with the focus in txtDebt; and the version box's text.
// SPDX-License-Identifier: MIT

#include <QScreen>

#include "app_title.h"
#include "look.h"
#include "ui_test_support.h"
#include "version_box.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// Fixed dates handed to MainWindow as its source of today, so that the year and month filled in at
// start-up do not depend on the day the tests run. They are the last and first days of a year,
// where a month counted from zero or moved by one would show at once.
Date December2010() { return {2010, 12, 31}; }
Date January2002() { return {2002, 1, 1}; }

}  // namespace

// Lets a DateSource travel through the test table by addColumn and QFETCH. The macro specialises a
// Qt template, so it stands outside the namespaces and names the type in full.
Q_DECLARE_METATYPE(tavrelo::DateSource)

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        InstallLook();
        // The version box closes while no other window is visible, which Qt would otherwise take
        // for the last window closing and answer by quitting.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void versionBoxComesBeforeTheWindow() {
        MainWindow window(August2002);
        BoxCloser closer(&window);
        window.start();
        QCOMPARE(closer.seen.size(), 1u);
        const SeenBox& box = closer.seen[0];
        // Recorded while the box was up, so it proves the order; after start() returns the window
        // is visible either way.
        QVERIFY(!box.ownerVisible);
        QCOMPARE(box.parent, nullptr);
        QVERIFY(box.modal);
        QCOMPARE(box.title, QStringLiteral("バージョン情報"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(box.text.split(u'\n').first(), QStringLiteral("Tavrelo v2.0c"));
        QVERIFY(window.isVisible());

        window.start();  // start-up runs once
        // Gives a box queued in the event loop time to appear before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(closer.seen.size(), 1u);
    }

    void windowAfterStartUp_data() {
        QTest::addColumn<DateSource>("today");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        // The cast matters: the value streamed in must have exactly the column's type, not that of
        // a function. Months are expected without a leading zero, "8" and not "08".
        QTest::newRow("August 2002") << DateSource(August2002) << "2002"
                                     << "8";
        QTest::newRow("December 2010") << DateSource(December2010) << "2010"
                                       << "12";
        QTest::newRow("January 2002") << DateSource(January2002) << "2002"
                                      << "1";
    }
    void windowAfterStartUp() {
        QFETCH(DateSource, today);
        QFETCH(QString, year);
        QFETCH(QString, month);
        MainWindow window(today);
        auto* kinri2 = Control<QLineEdit>(&window, "txtKinri2");
        // A copy taken before start(), so the background can be compared across start-up.
        const QPalette kinri2Before = kinri2->palette();
        BoxCloser closer(&window);
        window.start();
        // Keyboard focus settles only once the window is active, and FocusedName() below relies on
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QCOMPARE(AppTitle, std::string("Tavrelo v2.0c"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavrelo v2.0c"));
        // A screen's origin need not be (0, 0), so the position is measured from its corner.
        const QPoint screen = window.screen()->geometry().topLeft();
        // At 96 pixels an inch a pixel is 15 twips, so 300 twips make 20 pixels. It is the frame's
        // corner that is placed, title bar included.
        QCOMPARE(window.frameGeometry().topLeft(), screen + QPoint(20, 20));  // 300 twips
        auto* list = Control<QComboBox>(&window, "cboSimType");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("毎回の返済額を軽減！"));
        QCOMPARE(list->itemText(1), QStringLiteral("残り返済期間を短縮！"));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(BoxText(&window, "txtKariYYYY"), year);
        QCOMPARE(BoxText(&window, "txtKariMM"), month);
        QCOMPARE(BoxText(&window, "txtDebt"), QStringLiteral("800"));
        QCOMPARE(FocusedName(), QStringLiteral("txtDebt"));
        QCOMPARE(ResultTexts(&window), AllZeroResults());
        QCOMPARE(kinri2->palette().color(QPalette::Base), kinri2Before.color(QPalette::Base));
        QCOMPARE(kinri2->palette().color(QPalette::Text), QColor(0, 0, 255));
        QVERIFY(kinri2->focusPolicy() & Qt::TabFocus);
        // Re-applying the look at start-up leaves txtKinri2 looking like every other box.
        auto* kinri = Control<QLineEdit>(&window, "txtKinri");
        QCOMPARE(kinri2->palette().color(QPalette::Base), kinri->palette().color(QPalette::Base));
        QCOMPARE(kinri2->palette().color(QPalette::Text), kinri->palette().color(QPalette::Text));
        QCOMPARE(kinri2->focusPolicy(), kinri->focusPolicy());
    }

    void versionTextHasSevenLinesEndedByLfCr() {
        // No window is started in this test, so the title that opens the text is set here.
        SetAppTitle();
        const std::string text = VersionText();
        QVERIFY(text.starts_with("Tavrelo v2.0c\n\r"));
        QVERIFY(text.ends_with("\n\r\n\r最初にヘルプをご一読下さい。"));
        QVERIFY(
            text.find("\n\r\n\rこのソフトは以下のサイトからダウンロードできます。\n\rhttps://") !=
            std::string::npos);
        std::size_t lineEnds = 0;
        // Steps over both characters of a pair, so "\n\r\n\r" counts as two line ends.
        for (std::size_t at = text.find("\n\r"); at != std::string::npos;
             at = text.find("\n\r", at + 2)) {
            ++lineEnds;
        }
        // Six line ends part seven lines; the last line has none after it.
        QCOMPARE(lineEnds, 6u);
        // With six pairs found, exactly six of each character means that no LF or CR stands alone.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 6);
        QCOMPARE(std::count(text.begin(), text.end(), '\r'), 6);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
