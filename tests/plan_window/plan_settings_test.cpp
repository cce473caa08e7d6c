// What the plan window remembers: the inputs, the fee units, the schedule's pattern and the
// geometry come back in the next window; a damaged, foreign or hostile settings file gives the
// example and never a crash.
// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>

#include "plan_calculation.h"
#include "plan_settings.h"
#include "plan_test_support.h"

using namespace tavrelo;
using namespace tavrelo::plan;
using namespace tavrelo::plan::testing;

// Plants or types settings through a WindowFixture, calls reopen() and inspects the window that
// comes up. The tests that plant content close the window first, because closing writes the
// settings and would otherwise go over what was planted. Some write raw bytes with QFile, to get
// entries QSettings would not write by itself; one edits single keys with QSettings. A fallback is
// judged against the example's values, and the status bar tells whether something was dropped.
class PlanSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallPlanLook(); }
    void inputsAndGeometryComeBack();
    void aBrokenSettingsFileGivesTheExample_data();
    void aBrokenSettingsFileGivesTheExample();
    void aBadEntryFallsBackAloneAndTheRestIsKept();
    void theSaveFolderIsKeptOnlyWhileItIsThere_data();
    void theSaveFolderIsKeptOnlyWhileItIsThere();
};

void PlanSettingsTest::inputsAndGeometryComeBack() {
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture.type("txtRestDebt", QStringLiteral("25,304,369"));
    fixture.type("txtRestYer", QStringLiteral("23"));
    fixture.type("txtRestMon", QStringLiteral("3"));
    fixture.type("txtGuarantee", QStringLiteral("0.5"));
    window.findChild<QComboBox*>(QStringLiteral("cboGuaranteeUnit"))->setCurrentIndex(1);
    fixture.type("txtStamp", QStringLiteral("20000"));
    window.findChild<QComboBox*>(QStringLiteral("cboSchedulePattern"))->setCurrentIndex(1);
    window.resize(840, 610);
    // Both values are copied before reopen(), after which the window has to be asked for again
    // through fixture.window(); the old reference is not used past that point.
    const PlanInputs typed = window.inputPanel()->inputs();
    const QSize size = window.size();

    fixture.reopen();
    PlanWindow& next = fixture.window();
    QCOMPARE(next.inputPanel()->inputs(), typed);
    // The equality above would also hold if setCurrentIndex(1) had changed nothing and both sides
    // had the default unit, so the unit is checked by name as well.
    QCOMPARE(next.inputPanel()->inputs().guaranteeUnit, FeeUnit::Percent);
    QCOMPARE(next.schedulePattern(), std::int16_t{ShortenTerm});
    // The platform may add its frame's few pixels on the way back.
    QVERIFY2(std::abs(next.width() - size.width()) <= 8 && std::abs(next.height() - size.height()) <= 8,
             qPrintable(QStringLiteral("%1x%2").arg(next.width()).arg(next.height())));
    QVERIFY(next.resultsCurrent());
    // The contract way kept the example.
    QCOMPARE(next.inputPanel()->box("txtDebt")->text(), QStringLiteral("3000"));
    // Nothing was dropped, so nothing is said.
    QCOMPARE(next.statusBar()->currentMessage(), QString());
}

void PlanSettingsTest::aBrokenSettingsFileGivesTheExample_data() {
    QTest::addColumn<QByteArray>("contents");
    QByteArray binary;
    // 7919 is odd, so the values run through all 256 bytes before repeating: 13, 252, 235 and so
    // on, 16 rounds in 4096 bytes. The content is the same on each run, and the largest product,
    // about 32 million, fits an int.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
    QTest::newRow("binary garbage") << binary;
    QTest::newRow("not closed") << QByteArray("[plan\nformat=1\nway=1\ntxtDebt=\"3");
    // The [plan] group is there but has no format entry, so its otherwise usable txtDebt=99 must
    // not be taken over.
    QTest::newRow("another program's") << QByteArray("[General]\ncolor=blue\n[plan]\nway=1\ntxtDebt=99\n");
    QTest::newRow("a later format") << QByteArray("[plan]\nformat=2\nway=1\ntxtDebt=99\n");
    // The entries parse as INI but give other types than text or a number: a serialized variant, a
    // byte array, and a string list, which is how QSettings reads unquoted commas.
    QTest::newRow("wrong types") << QByteArray(
        "[plan]\nformat=1\nway=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18QList<int>)\n"
        "txtDebt=@ByteArray(\\xff\\xfe)\ntxtKinri=1, 2, 3\ngeometry=not geometry\n");
    // Here the entries have a plausible form but impossible values. 99999999999, for one, is
    // beyond a 32-bit integer, and the geometry is a real byte array with meaningless content.
    QTest::newRow("out of range") << QByteArray(
        "[plan]\nformat=1\nway=7\ntxtHandlingUnit=-1\nschedulePattern=99999999999\n"
        "txtDebt=" + QByteArray(5000, '9') + "\ngeometry=@ByteArray(" + QByteArray(300, 'x') + ")\n");
    // QSettings decodes the escape to a NUL character, so the text is "30" with an invisible
    // character after it, not a plain 30.
    QTest::newRow("control characters") << QByteArray("[plan]\nformat=1\ntxtDebt=30\\x0000\n");
    QTest::newRow("empty file") << QByteArray();
}

namespace {
const QString kDroppedNotice = QStringLiteral("前回の設定の一部が読めなかったため、その項目は例の値で始めます。");
}  // namespace

void PlanSettingsTest::aBrokenSettingsFileGivesTheExample() {
    QFETCH(QByteArray, contents);
    WindowFixture fixture;
    fixture.window().close();
    {
        // The inner scope ends the QFile's life, which flushes and closes it before reopen() reads
        // the settings.
        QFile file(fixture.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    fixture.reopen();
    QCOMPARE(ToPlanTexts(fixture.window().inputPanel()->inputs()), ExampleTexts());
    QVERIFY(fixture.window().resultsCurrent());
    QVERIFY(fixture.window().isVisible());
    // What was dropped is said once; an empty file held nothing to drop.
    QCOMPARE(fixture.window().statusBar()->currentMessage(), contents.isEmpty() ? QString() : kDroppedNotice);
    // Closing writes a good file over the broken one, which the next window reads.
    fixture.type("txtDebt", QStringLiteral("2800"));
    fixture.reopen();
    QCOMPARE(fixture.window().inputPanel()->box("txtDebt")->text(), QStringLiteral("2800"));
}

void PlanSettingsTest::aBadEntryFallsBackAloneAndTheRestIsKept() {
    WindowFixture fixture;
    fixture.type("txtDebt", QStringLiteral("2800"));
    fixture.type("txtKinri", QStringLiteral("1.2"));
    fixture.window().close();
    {
        // Leaving this scope destroys the QSettings, which writes its pending changes to the file;
        // without that the next window could read the old entries.
        QSettings settings(fixture.settingsFile(), QSettings::IniFormat);
        settings.setValue("plan/txtKinri", QString(500, QLatin1Char('1')));
        settings.setValue("plan/way", QStringLiteral("sideways"));
    }
    fixture.reopen();
    QCOMPARE(fixture.window().inputPanel()->box("txtDebt")->text(), QStringLiteral("2800"));
    // 1.5 is the example's rate. As 1.2 was typed and 500 digits planted, this result can come
    // from neither of them.
    QCOMPARE(fixture.window().inputPanel()->box("txtKinri")->text(), QStringLiteral("1.5"));
    QCOMPARE(fixture.window().inputPanel()->inputs().way, LoanWay::Contract);
    QCOMPARE(fixture.window().statusBar()->currentMessage(), kDroppedNotice);
    // The next opening has nothing to say: the file was written whole at the close.
    fixture.reopen();
    QCOMPARE(fixture.window().statusBar()->currentMessage(), QString());
}

void PlanSettingsTest::theSaveFolderIsKeptOnlyWhileItIsThere_data() {
    // In `entry` and `expected`, %1 stands for the test's home folder.
    QTest::addColumn<QByteArray>("entry");
    // Tells ScopedHome whether the home folder gets a Documents folder, the first choice when the
    // saved folder cannot be used.
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kept") << QByteArray("%1/bank") << true << "%1/bank";
    QTest::newRow("none: documents") << QByteArray() << true << "%1/Documents";
    QTest::newRow("none, no documents folder: home") << QByteArray() << false << "%1";
    QTest::newRow("relative") << QByteArray("bank") << true << "%1/Documents";
    QTest::newRow("gone") << QByteArray("%1/gone") << true << "%1/Documents";
    // The test creates this file, so the path exists; what rules it out is that it is not a
    // folder.
    QTest::newRow("a file, not a folder") << QByteArray("%1/bank/plan.csv") << true << "%1/Documents";
    // The folder inside the brackets exists, but QSettings hands the entry over as a byte array
    // instead of a string.
    QTest::newRow("not a text") << QByteArray("@ByteArray(%1/bank)") << true << "%1/Documents";
    QTest::newRow("a list") << QByteArray("%1/bank, %1/bank") << true << "%1/Documents";
    QTest::newRow("too long") << QByteArray("%1/" + QByteArray(5000, 'x')) << true << "%1/Documents";
}

void PlanSettingsTest::theSaveFolderIsKeptOnlyWhileItIsThere() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, documents);
    QFETCH(QString, expected);
    // Declared before the fixture, so the home is in place when the window is built and is undone
    // after the window is gone.
    ScopedHome home(documents);
    QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/bank")));
    {
        QFile file(home.path() + QStringLiteral("/bank/plan.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    WindowFixture fixture;
    fixture.window().close();
    {
        QFile file(fixture.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[plan]\nformat=1\n");
        // The entry goes in unescaped, so that QSettings itself interprets "@ByteArray(" and the
        // comma. An empty entry leaves the key out altogether, which is the "none" case.
        if (!entry.isEmpty()) file.write("saveFolder=" + entry.replace("%1", QFile::encodeName(home.path())) + "\n");
    }
    fixture.reopen();
    QCOMPARE(fixture.window().saveFolder(), expected.arg(home.path()));
    QVERIFY(fixture.window().resultsCurrent());
}

QTEST_MAIN(PlanSettingsTest)
#include "plan_settings_test.moc"
