// What the plan window remembers: the inputs, the fee units, the schedule's pattern and the
// geometry come back in the next window; a damaged, foreign or hostile settings file gives the
// example and never a crash.
// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>
#include <climits>

#include "plan_calculation.h"
#include "plan_settings.h"
#include "plan_test_support.h"

using namespace tavrelo;
using namespace tavrelo::plan;
using namespace tavrelo::plan::testing;

namespace {

// A rectangle by its edges, as a geometry entry holds it: each pixel included.
struct Edges {
    qint32 left, top, right, bottom;
};
Edges Area(qint32 x, qint32 y, qint32 width, qint32 height) {
    return {x, y, qint32(qint64(x) + width - 1), qint32(qint64(y) + height - 1)};
}

// A geometry entry laid out as QWidget::saveGeometry lays it out (version 3.0).
QByteArray GeometryEntry(Edges frame, Edges normal, Edges client, bool maximized = false,
                         quint32 magic = 0x1D9D0CB) {
    QByteArray entry;
    QDataStream stream(&entry, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    const auto put = [&stream](Edges edges) {
        stream << edges.left << edges.top << edges.right << edges.bottom;
    };
    stream << magic << quint16(3) << quint16(0);
    put(frame);
    put(normal);
    stream << qint32(0) << quint8(maximized ? Qt::WindowMaximized : 0) << quint8(0) << qint32(1920);
    put(client);
    return entry;
}
QByteArray GeometryEntry(Edges all) { return GeometryEntry(all, all, all); }

}  // namespace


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
    void aGeometryIsKeptOnlyWhenItFitsAScreen_data();
    void aGeometryIsKeptOnlyWhenItFitsAScreen();
    void aHostileGeometryGivesTheDefaultSize_data();
    void aHostileGeometryGivesTheDefaultSize();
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
    window.resize(740, 610);  // within the offscreen screen's 800 x 800
    const PlanInputs typed = window.inputPanel()->inputs();
    const QSize size = window.size();

    fixture.reopen();
    PlanWindow& next = fixture.window();
    QCOMPARE(next.inputPanel()->inputs(), typed);
    QCOMPARE(next.inputPanel()->inputs().guaranteeUnit, FeeUnit::Percent);
    QCOMPARE(ShownSchedulePattern(next), PlanPattern::ShortenTerm);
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
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
    QTest::newRow("binary garbage") << binary;
    QTest::newRow("not closed") << QByteArray("[plan\nformat=1\nway=1\ntxtDebt=\"3");
    QTest::newRow("another program's") << QByteArray("[General]\ncolor=blue\n[plan]\nway=1\ntxtDebt=99\n");
    QTest::newRow("a later format") << QByteArray("[plan]\nformat=2\nway=1\ntxtDebt=99\n");
    QTest::newRow("wrong types") << QByteArray(
        "[plan]\nformat=1\nway=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18QList<int>)\n"
        "txtDebt=@ByteArray(\\xff\\xfe)\ntxtKinri=1, 2, 3\ngeometry=not geometry\n");
    QTest::newRow("out of range") << QByteArray(
        "[plan]\nformat=1\nway=7\ntxtHandlingUnit=-1\nschedulePattern=99999999999\n"
        "txtDebt=" + QByteArray(5000, '9') + "\ngeometry=@ByteArray(" + QByteArray(300, 'x') + ")\n");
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
        QSettings settings(fixture.settingsFile(), QSettings::IniFormat);
        settings.setValue("plan/txtKinri", QString(500, QLatin1Char('1')));
        settings.setValue("plan/way", QStringLiteral("sideways"));
    }
    fixture.reopen();
    QCOMPARE(fixture.window().inputPanel()->box("txtDebt")->text(), QStringLiteral("2800"));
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
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kept") << QByteArray("%1/bank") << true << "%1/bank";
    QTest::newRow("none: documents") << QByteArray() << true << "%1/Documents";
    QTest::newRow("none, no documents folder: home") << QByteArray() << false << "%1";
    QTest::newRow("relative") << QByteArray("bank") << true << "%1/Documents";
    QTest::newRow("gone") << QByteArray("%1/gone") << true << "%1/Documents";
    QTest::newRow("a file, not a folder") << QByteArray("%1/bank/plan.csv") << true << "%1/Documents";
    QTest::newRow("not a text") << QByteArray("@ByteArray(%1/bank)") << true << "%1/Documents";
    QTest::newRow("a list") << QByteArray("%1/bank, %1/bank") << true << "%1/Documents";
    QTest::newRow("too long") << QByteArray("%1/" + QByteArray(5000, 'x')) << true << "%1/Documents";
}

void PlanSettingsTest::theSaveFolderIsKeptOnlyWhileItIsThere() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, documents);
    QFETCH(QString, expected);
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
        if (!entry.isEmpty()) file.write("saveFolder=" + entry.replace("%1", QFile::encodeName(home.path())) + "\n");
    }
    fixture.reopen();
    // The folder the next save dialog opens in.
    QCOMPARE(AnswerSaveDialog([&] { fixture.window().saveCsvAs(); }, {}), expected.arg(home.path()));
    QVERIFY(fixture.window().resultsCurrent());
}

void PlanSettingsTest::aGeometryIsKeptOnlyWhenItFitsAScreen_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("fits");
    const Edges window = Area(100, 80, 1000, 720);
    const Edges client = Area(101, 110, 998, 689);
    QTest::newRow("on the first screen") << GeometryEntry(window, window, client) << true;
    QTest::newRow("on the second screen") << GeometryEntry(Area(2000, 50, 1000, 720)) << true;
    QTest::newRow("filling a screen") << GeometryEntry(Area(0, 0, 1920, 1040)) << true;
    QTest::newRow("maximized, its normal size fits")
        << GeometryEntry(Area(-8, -8, 1936, 1056), window, Area(0, 0, 1920, 1040), true) << true;
    QTest::newRow("maximized, its normal size does not fit")
        << GeometryEntry(Area(0, 0, 1920, 1040), Area(-1995, -2235, 32767, 32767), Area(0, 0, 1920, 1040), true)
        << false;
    QTest::newRow("32767 square off to the top left") << GeometryEntry(Area(-1995, -2235, 32767, 32767)) << false;
    QTest::newRow("taller than every screen") << GeometryEntry(Area(0, 0, 1000, 1100)) << false;
    QTest::newRow("across two screens") << GeometryEntry(Area(1500, 0, 1000, 720)) << false;
    QTest::newRow("partly above the screen") << GeometryEntry(Area(100, -30, 1000, 720)) << false;
    QTest::newRow("beside every screen") << GeometryEntry(Area(4000, 0, 1000, 720)) << false;
    QTest::newRow("INT_MIN corner") << GeometryEntry(Edges{INT_MIN, INT_MIN, INT_MIN + 999, INT_MIN + 719}) << false;
    QTest::newRow("INT_MAX corner") << GeometryEntry(Edges{INT_MAX - 999, INT_MAX - 719, INT_MAX, INT_MAX}) << false;
    QTest::newRow("INT_MIN to INT_MAX") << GeometryEntry(Edges{INT_MIN, INT_MIN, INT_MAX, INT_MAX}) << false;
    QTest::newRow("edges the wrong way round") << GeometryEntry(Edges{1000, 700, 100, 80}) << false;
    QTest::newRow("smaller than the window can be") << GeometryEntry(Area(100, 80, 68, 108)) << false;
    QTest::newRow("normal size off screen") << GeometryEntry(window, Area(-5000, 0, 1000, 720), client) << false;
    QTest::newRow("client area off screen") << GeometryEntry(window, window, Area(-5000, 0, 1000, 720)) << false;
    QTest::newRow("not a geometry") << GeometryEntry(window, window, client, false, 0x12345678) << false;
    QTest::newRow("empty") << QByteArray() << false;
    const QByteArray whole = GeometryEntry(window, window, client);
    for (const qsizetype cut : {qsizetype(4), qsizetype(8), qsizetype(24), qsizetype(40), qsizetype(46), qsizetype(50), whole.size() - 1})
        QTest::addRow("cut to %d bytes", int(cut)) << whole.left(cut) << false;
}

void PlanSettingsTest::aGeometryIsKeptOnlyWhenItFitsAScreen() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, fits);
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(GeometryFits(entry, screens, QSize(400, 300)), fits);
}

void PlanSettingsTest::aHostileGeometryGivesTheDefaultSize_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("32767 square off to the top left") << GeometryEntry(Area(-1995, -2235, 32767, 32767));
    QTest::newRow("INT_MIN corner") << GeometryEntry(Edges{INT_MIN, INT_MIN, INT_MIN + 999, INT_MIN + 719});
    QTest::newRow("INT_MAX corner") << GeometryEntry(Edges{INT_MAX - 999, INT_MAX - 719, INT_MAX, INT_MAX});
    QTest::newRow("cut short") << GeometryEntry(Area(10, 10, 400, 300)).left(40);
}

// A saved geometry that no screen holds gives the window its default size on the screen, and
// the next close writes that sane geometry over the hostile one.
void PlanSettingsTest::aHostileGeometryGivesTheDefaultSize() {
    QFETCH(QByteArray, entry);
    WindowFixture fixture;
    const QSize defaults = fixture.window().size();
    fixture.window().close();
    {
        QSettings settings(fixture.settingsFile(), QSettings::IniFormat);
        settings.setValue("plan/geometry", entry);
    }
    fixture.reopen();
    PlanWindow& window = fixture.window();
    const QRect screen = window.screen()->availableGeometry();
    QCOMPARE(window.size(), defaults);
    QVERIFY2(screen.contains(window.geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())));
    QVERIFY(!window.isMaximized() && !window.isFullScreen());
    window.close();
    QSettings settings(fixture.settingsFile(), QSettings::IniFormat);
    QVERIFY(GeometryFits(settings.value("plan/geometry").toByteArray(), AvailableScreenAreas(), {}));
}

QTEST_MAIN(PlanSettingsTest)
#include "plan_settings_test.moc"
