// The window under abuse: over-long pastes into every box, a long run of Calculate and Clear
// on random box contents, and closing the window while a message box is up.
// SPDX-License-Identifier: MIT

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cmath>
#include <random>

#include "calculate.h"
#include "look.h"
#include "ui_test_support.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

QStringList BoxNames() {
    QStringList names;
    for (std::string_view name : kInputControlNames) names << ToQString(name);
    return names;
}

// What the user could type: digits, signs, points, letters, blanks, full-width characters.
QString RandomText(std::mt19937& random, int maxLength) {
    static const QString alphabet =
        QStringLiteral("0123456789012345678901234567890123456789..--+eE ,abcｱ年０１％～");
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    QString text;
    for (int i = length(random); i > 0; --i) text += alphabet[pick(random)];
    return text;
}

// A value a user could mean for the box, mostly inside its range; the boxes are independent,
// so the checks across boxes still fail now and then.
QString PlausibleText(std::mt19937& random, std::size_t box) {
    struct Range {
        int low, high, decimals;
    };
    static const Range ranges[kInputFieldCount] = {
        {100, 9999, 0}, {0, 2000, 0},    {15, 100, 1}, {10, 50, 0},     {1960, 2001, 0},
        {1, 12, 0},     {1975, 2002, 0}, {1, 12, 0},   {1000, 5000, 3},
    };
    const Range r = ranges[box];
    const int value = std::uniform_int_distribution<int>(r.low, r.high)(random);
    return r.decimals == 0 ? QString::number(value)
                           : QString::number(value / std::pow(10.0, r.decimals), 'f', r.decimals);
}

// Types the text key by key; characters without a key of their own arrive as an input
// method would deliver them, as text on a key event.
void TypeText(QLineEdit* edit, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
}

}  // namespace

class AbuseTest : public WindowTest {
    Q_OBJECT

private slots:

    // A paste longer than the box's limit is cut to the limit, whatever the box held.
    void overLongPasteKeepsTheLimit_data() {
        QTest::addColumn<QString>("box");
        for (const QString& name : BoxNames()) QTest::newRow(qPrintable(name)) << name;
    }
    void overLongPasteKeepsTheLimit() {
        QFETCH(QString, box);
        auto* edit = Control<QLineEdit>(window_.get(), box);
        QVERIFY(edit);
        const int limit = edit->maxLength();
        QVERIFY(limit <= 5);
        QGuiApplication::clipboard()->setText(QString(1000, u'9') + QStringLiteral("借入額"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString(limit, u'9'));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);  // pasting into a full box
        QCOMPARE(edit->text(), QString(limit, u'9'));
        QTest::keyClicks(edit, QStringLiteral("12"));
        QCOMPARE(edit->text().size(), limit);
    }

    // A thousand commands on random inputs: after each Calculate the table is either the one
    // it showed before (a check failed) or exactly the table of the inputs as typed; after
    // each Clear it is all zeros. Never a mix, never a crash.
    void randomCalculateAndClear() {
        std::mt19937 random(20020801);
        std::bernoulli_distribution clearNow(0.25);
        std::bernoulli_distribution shorten(0.5);
        std::bernoulli_distribution junk(0.1);
        const QStringList names = BoxNames();
        QStringList previous = ResultTexts(window_.get());
        BoxCloser closer(window_.get());
        int failures = 0;
        int results = 0;
        for (int round = 0; round < 1000; ++round) {
            if (clearNow(random)) {
                Control<QPushButton>(window_.get(), "cmdClear")->click();
                QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
                for (const QString& name : names) QCOMPARE(BoxText(window_.get(), name), QString());
                previous = AllZeroResults();
                continue;
            }
            // Type into each box as a user would: the limits hold.
            InputTexts typed;
            for (qsizetype i = 0; i < names.size(); ++i) {
                auto* edit = Control<QLineEdit>(window_.get(), names[i]);
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(edit, Qt::Key_Delete);
                const auto box = static_cast<std::size_t>(i);
                TypeText(edit, junk(random) ? RandomText(random, edit->maxLength() + 2)
                                            : PlausibleText(random, box));
                QVERIFY(edit->text().size() <= edit->maxLength());
                typed[box] = edit->text().toStdString();
            }
            const int pattern = shorten(random) ? 1 : 0;
            Control<QComboBox>(window_.get(), "cboSimType")->setCurrentIndex(pattern);
            const CalcOutcome expected = Calculate(typed, static_cast<std::int16_t>(pattern), 2002);

            const std::size_t boxesBefore = closer.seen.size();
            QTest::keyClick(Control<QLineEdit>(window_.get(), "txtDebt"), Qt::Key_Return);
            for (qsizetype i = 0; i < names.size(); ++i) {
                QCOMPARE(BoxText(window_.get(), names[i]),
                         ToQString(expected.written[static_cast<std::size_t>(i)]));
            }
            QStringList now = ResultTexts(window_.get());
            if (expected.failure) {
                ++failures;
                QCOMPARE(closer.seen.size(), boxesBefore + 1);
                QCOMPARE(closer.seen.back().text, ToQString(expected.failure->message));
                QCOMPARE(now, previous);
            } else {
                ++results;
                QCOMPARE(closer.seen.size(), boxesBefore);
                QStringList fresh;
                for (std::size_t column = 0; column < kResultColumnCount; ++column) {
                    for (std::size_t row = 0; row < kResultRowCount; ++row) {
                        fresh << ToQString(expected.result.texts[row][column]);
                    }
                }
                QCOMPARE(now, fresh);
            }
            previous = now;
        }
        qInfo("%d failed checks, %d result tables", failures, results);
        QVERIFY(failures > 100);
        QVERIFY(results > 100);
    }

    // Closing the window while a check's message box is up ends the program cleanly.
    void closingWhileAMessageBoxIsOpen() {
        SetBoxText(window_.get(), "txtDebt", QStringLiteral("1"));
        bool closedDuringBox = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) && !closedDuringBox) {
                closedDuringBox = true;
                window_->close();
            }
        });
        poll.start(5);
        QTimer::singleShot(0, window_.get(), [this] {
            Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // guard
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(closedDuringBox);
        QVERIFY(!window_->isVisible());
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
    }
};

QTEST_MAIN(AbuseTest)
#include "abuse_test.moc"
