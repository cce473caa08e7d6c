// The plan window's exports: the CSV holds the very bytes the driver writes for the same
// inputs; the PDF report has its pages, its column titles on every schedule page and the
// figures in its text; a failed write (a missing or locked folder, a full disk, a file-size
// limit, a target that is no regular file) says why and leaves the old file as it was.
// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "plan_test_support.h"
#include "printed_pages.h"
#include "plan_wording.h"
#include "schedule_model.h"
#include "qt_text.h"
#include "no_print_server.h"
#include "silent_print_server.h"
#include "small_disk.h"
#include "window_printer.h"

using namespace tavrelo;
using namespace tavrelo::plan;
using namespace tavrelo::plan::testing;
using tavrelo::testing::FileSizeLimit;
using tavrelo::testing::SmallDisk;
using namespace std::chrono_literals;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a poppler tool prints for the file.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(PDFINFO_EXECUTABLE, {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    // In layout order: a row at a time, as printed.
    return Run(PDFTOTEXT_EXECUTABLE, {"-layout", "-enc", "UTF-8", "-f", number, "-l", number, pdf, "-"});
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A whole report: as long as one written with room to spare, ended as a PDF file ends.
bool IsWholePdf(const QByteArray& bytes, qsizetype wholeSize) {
    return bytes.size() == wholeSize && bytes.trimmed().endsWith("%%EOF");
}

}  // namespace

class PlanExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void csvIsWhatTheDriverWrites_data();
    void csvIsWhatTheDriverWrites();
    void pdfHoldsTheReport_data();
    void pdfHoldsTheReport();
    void pdfKeepsFiguresWholeAndEachPieceAboveTheFoot_data();
    void pdfKeepsFiguresWholeAndEachPieceAboveTheFoot();
    void aFailedWriteSaysSoAndKeepsTheOldFile_data();
    void aFailedWriteSaysSoAndKeepsTheOldFile();
    void aFileSizeLimitSaysSoAndKeepsTheOldFile_data();
    void aFileSizeLimitSaysSoAndKeepsTheOldFile();
    void aNearlyFullDiskSavesWholeOrSaysSo_data();
    void aNearlyFullDiskSavesWholeOrSaysSo();
    void writesOnlyToARegularFile_data();
    void writesOnlyToARegularFile();
    void saveDialogsOpenInDocumentsThenInTheLastFolder();
    void printDoesNotFreezeOnASilentPrintServer();
};

void PlanExportTest::initTestCase() { InstallPlanLook(); }

void PlanExportTest::csvIsWhatTheDriverWrites_data() {
    QTest::addColumn<QString>("debtBonus");
    QTest::addColumn<QString>("handling");
    QTest::addColumn<int>("handlingUnit");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("driverHandling");
    QTest::newRow("example") << "0" << "2.2" << 1 << "" << "2.2%";
    QTest::newRow("bonus part, fee in yen, stamp given") << "1000" << "55000" << 0 << "10000" << "55000";
}

void PlanExportTest::csvIsWhatTheDriverWrites() {
    QFETCH(QString, debtBonus);
    QFETCH(QString, handling);
    QFETCH(int, handlingUnit);
    QFETCH(QString, stamp);
    QFETCH(QString, driverHandling);
    WindowFixture fixture;
    fixture.type("txtDebtBns", debtBonus);
    fixture.type("txtHandling", handling);
    fixture.window().findChild<QComboBox*>(QStringLiteral("cboHandlingUnit"))->setCurrentIndex(handlingUnit);
    fixture.type("txtStamp", stamp);
    QVERIFY(fixture.window().resultsCurrent());
    const QString csv = fixture.path("schedule.csv");
    QCOMPARE(fixture.window().saveCsv(csv), QString());

    const QStringList fields = {"3000", debtBonus, "1.5", "35", "2016", "5", "2026", "6", "0.6",
                                driverHandling, "0", "150000", stamp, "0", "0"};
    QProcess driver;
    driver.start(TAVRELO_SIM, {"--plan", "--schedule", "--today", "2026-05"});
    QVERIFY(driver.waitForStarted());
    driver.write((fields.join('\t') + '\n').toUtf8());
    driver.closeWriteChannel();
    QVERIFY(driver.waitForFinished(30000));
    QCOMPARE(driver.exitCode(), 0);
    const QByteArray expected = driver.readAllStandardOutput();
    QVERIFY(expected.startsWith("\xEF\xBB\xBF"));
    QVERIFY(expected.contains("\r\n"));
    QCOMPARE(ReadAll(csv), expected);
}

void PlanExportTest::pdfHoldsTheReport_data() {
    QTest::addColumn<int>("pattern");     // on the schedule tab
    QTest::addColumn<QString>("bonusPart");
    QTest::addColumn<int>("pages");
    // The example saves more by shortening. Its last 25 years run from June 2026: 300 months,
    // 25 on the chart page and 275 on six pages after it; a second schedule takes seven more.
    QTest::newRow("the one that saves more") << 1 << "0" << 2 + 6;
    QTest::newRow("the other one too") << 0 << "0" << 2 + 6 + 7;
    QTest::newRow("with a bonus part") << 1 << "500" << 2 + 6;
}

void PlanExportTest::pdfHoldsTheReport() {
    QFETCH(int, pattern);
    QFETCH(QString, bonusPart);
    QFETCH(int, pages);
    WindowFixture fixture;
    fixture.type("txtDebtBns", bonusPart);
    fixture.window().findChild<QComboBox*>(QStringLiteral("cboSchedulePattern"))->setCurrentIndex(pattern);
    QVERIFY(fixture.window().resultsCurrent());
    const Plan& plan = fixture.window().outcome().plan;
    QVERIFY(plan.patterns[1].netSaving > plan.patterns[0].netSaving);
    QList<const PatternPlan*> listed{&plan.patterns[1]};
    if (pattern == 0) listed << &plan.patterns[0];
    const QString pdf = fixture.path("plan.pdf");
    QCOMPARE(fixture.window().savePdf(pdf), QString());
    QVERIFY(ReadAll(pdf).startsWith("%PDF"));

    QCOMPARE(listed.first()->schedule.size(), std::size_t{300});
    QCOMPARE(PageCount(pdf), pages);

    const QString first = PageText(pdf, 1);
    for (const PatternPlan& each : plan.patterns) {
        QVERIFY2(first.contains(Yen(each.netSaving)), qPrintable(first));
        QVERIFY(first.contains(BreakEvenText(each.breakEven)));
        QVERIFY(first.contains(Yen(each.saving)));
    }
    QVERIFY(first.contains(Yen(plan.costs.Net())));
    QVERIFY(first.contains(FlooredYen(plan.balance)));
    QVERIFY(first.contains(QStringLiteral("3000万円")));
    QVERIFY(first.contains(QStringLiteral("2.2％")));

    // The chart's axes on the second page. Every schedule page starts with the column titles,
    // each read back whole, the bonus columns only with a bonus part; every month of each
    // listed schedule once, in order.
    QVERIFY(PageText(pdf, 2).contains(QStringLiteral("万円")));
    const bool bonus = bonusPart != "0";
    QStringList titles;
    for (int column = 0; column < ScheduleModel::Note; ++column) {
        const bool bonusColumn = column == ScheduleModel::Bonus || column == ScheduleModel::CurrentBonus ||
                                 column == ScheduleModel::NewBonus;
        if (bonus || !bonusColumn) titles << ScheduleModel::columnTitle(column);
    }
    QStringList months;
    const QRegularExpression month(QStringLiteral("(\\d{4})年(\\d{1,2})月"));
    for (int page = 2; page <= pages; ++page) {
        const QString text = PageText(pdf, page);
        for (const QString& title : titles)
            QVERIFY2(text.contains(title), qPrintable(QStringLiteral("%1 on page %2").arg(title).arg(page)));
        QCOMPARE(text.contains(QStringLiteral("ボーナス返済額")), bonus);
        const PatternPlan& shown = *listed[page > 8 ? 1 : 0];
        QVERIFY(text.contains(QStringLiteral("返済予定表（%1）").arg(ToQString(PatternTitle(shown.pattern)))));
        QVERIFY(text.contains(QStringLiteral("%1 / %2 ページ").arg(page).arg(pages)));
        for (const QRegularExpressionMatch& m : month.globalMatch(text)) months << m.captured(0);
    }
    QStringList expected;
    for (const PatternPlan* each : listed) {
        for (const ScheduleRow& row : each->schedule) expected << MonthText(row.when);
        expected << MonthText(*each->breakEven);  // named again in the note under the table
    }
    QCOMPARE(months, expected);
}

void PlanExportTest::pdfKeepsFiguresWholeAndEachPieceAboveTheFoot_data() {
    QTest::addColumn<int>("pattern");  // on the schedule tab
    QTest::addColumn<QString>("refund");
    QTest::addColumn<bool>("refundNotice");
    QTest::newRow("one schedule") << 1 << "0" << false;
    QTest::newRow("two schedules") << 0 << "0" << false;
    // The other costs of the example come to 675,284円 (the plan window test's figures).
    QTest::newRow("a refund above the other costs") << 1 << "2000000" << true;
}

// No line break of the report splits a figure from its unit, a year from its month or a name
// in 「」 (the example's summary broke 「2029／年11月」 and 「残／り返済期間を短縮」); every page ends
// with the title and its number, and nothing else reaches into the footer's band.
void PlanExportTest::pdfKeepsFiguresWholeAndEachPieceAboveTheFoot() {
    QFETCH(int, pattern);
    QFETCH(QString, refund);
    QFETCH(bool, refundNotice);
    WindowFixture fixture;
    fixture.type("txtRefund", refund);
    fixture.window().findChild<QComboBox*>(QStringLiteral("cboSchedulePattern"))->setCurrentIndex(pattern);
    QVERIFY(fixture.window().resultsCurrent());
    const QString pdf = fixture.path("plan.pdf");
    QCOMPARE(fixture.window().savePdf(pdf), QString());
    const int pages = PageCount(pdf);
    QVERIFY(pages > 2);

    const QString pdftotext = QStringLiteral(PDFTOTEXT_EXECUTABLE);
    const QStringList faults = tavrelo::testing::FootFaults(tavrelo::testing::PrintedWords(pdftotext, pdf), pages);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QString text;
    for (int page = 1; page <= pages; ++page) {
        QStringList lines = tavrelo::testing::PrintedLines(pdftotext, pdf, page);
        text += lines.join(QString());
        // The chart's axis labels on the second page stand in lines of figures of their own.
        if (page == 2) {
            while (!lines.isEmpty() && !lines.first().startsWith(QStringLiteral("返済予定表"))) lines.removeFirst();
            QVERIFY(!lines.isEmpty());
        }
        const QStringList split = tavrelo::testing::SplitFigures(lines);
        QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(split.join(QStringLiteral("、")))));
    }
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    const QString notice = QStringLiteral("保証料の戻りが、ほかの諸費用の合計（675,284円）を上回っています。");
    QCOMPARE(text.contains(notice), refundNotice);
}

void PlanExportTest::aFailedWriteSaysSoAndKeepsTheOldFile_data() {
    QTest::addColumn<bool>("pdf");
    QTest::newRow("csv") << false;
    QTest::newRow("pdf") << true;
}

void PlanExportTest::aFailedWriteSaysSoAndKeepsTheOldFile() {
    QFETCH(bool, pdf);
    WindowFixture fixture;
    const auto save = [&](const QString& path) {
        return pdf ? fixture.window().savePdf(path) : fixture.window().saveCsv(path);
    };
    // A folder that is not there.
    const QString missing = fixture.path("no such folder/plan.out");
    const QString error = save(missing);
    QVERIFY(error.contains(QStringLiteral("保存できませんでした")));
    QVERIFY(!QFile::exists(missing));

    // A name that is taken by a folder.
    QDir(fixture.path({})).mkdir("taken.out");
    QVERIFY(save(fixture.path("taken.out")).contains(QStringLiteral("保存できませんでした")));
    QVERIFY(QFileInfo(fixture.path("taken.out")).isDir());
    QCOMPARE(QDir(fixture.path({})).entryList(QDir::Files | QDir::Hidden).size(), 0);

    // A folder that cannot be written to: the file there stays as it was, nothing beside it.
    if (QFileInfo(QDir::rootPath()).isWritable()) QSKIP("running as root: every folder is writable");
    QDir(fixture.path({})).mkdir("locked");
    const QString locked = fixture.path("locked/plan.out");
    {
        QFile old(locked);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QFile::setPermissions(fixture.path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(!save(locked).isEmpty());
    QFile::setPermissions(fixture.path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(ReadAll(locked), QByteArray("old"));
    QCOMPARE(QDir(fixture.path("locked")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void PlanExportTest::aFileSizeLimitSaysSoAndKeepsTheOldFile_data() {
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<qint64>("limit");     // bytes, or bytes short of the whole file if negative
    QTest::addColumn<bool>("saved");
    for (const bool pdf : {false, true}) {
        const char* kind = pdf ? "pdf" : "csv";
        QTest::addRow("%s, nothing may be written", kind) << pdf << qint64(0) << false;
        QTest::addRow("%s, 8 KiB", kind) << pdf << qint64(8 << 10) << false;
        QTest::addRow("%s, one byte short", kind) << pdf << qint64(-1) << false;
        QTest::addRow("%s, just enough", kind) << pdf << qint64(-0) << true;
    }
}

// Each write and the final flush are checked: a file that cannot be written whole is not
// written at all, the message names the cause, and the old file is untouched.
void PlanExportTest::aFileSizeLimitSaysSoAndKeepsTheOldFile() {
    QFETCH(bool, pdf);
    QFETCH(qint64, limit);
    QFETCH(bool, saved);
    WindowFixture fixture;
    const auto save = [&](const QString& path) {
        return pdf ? fixture.window().savePdf(path) : fixture.window().saveCsv(path);
    };
    const QString roomy = fixture.path(QStringLiteral("roomy.out"));
    QCOMPARE(save(roomy), QString());
    const QByteArray whole = ReadAll(roomy);
    QVERIFY(whole.size() > 24 << 10);  // larger than the fixed limits
    if (limit <= 0 && (limit < 0 || saved)) limit += whole.size();

    const QString target = fixture.path(QStringLiteral("plan.out"));
    WriteFile(target, "old");
    QString error;
    {
        const FileSizeLimit bound{rlim_t(limit)};
        error = save(target);
    }
    const QStringList left = QDir(fixture.path({})).entryList({QStringLiteral("*.out*")}, QDir::Files | QDir::Hidden);
    if (saved) {
        QCOMPARE(error, QString());
        if (pdf) QVERIFY(IsWholePdf(ReadAll(target), whole.size()));
        else QCOMPARE(ReadAll(target), whole);
    } else {
        QVERIFY2(error.contains(QStringLiteral("保存できませんでした")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("大きさの上限")), qPrintable(error));
        QVERIFY2(error.contains(target), qPrintable(error));
        QCOMPARE(ReadAll(target), QByteArray("old"));
    }
    QCOMPARE(left, (QStringList{QStringLiteral("plan.out"), QStringLiteral("roomy.out")}));
}

void PlanExportTest::aNearlyFullDiskSavesWholeOrSaysSo_data() {
    QTest::addColumn<bool>("pdf");
    QTest::newRow("csv") << false;
    QTest::newRow("pdf") << true;
}

// Over a sweep of free space on a small disk, from none to more than the file needs: each
// save either leaves the whole file or says the disk is full and leaves the old file as it was.
void PlanExportTest::aNearlyFullDiskSavesWholeOrSaysSo() {
    QFETCH(bool, pdf);
    WindowFixture fixture;
    const auto save = [&](const QString& path) {
        return pdf ? fixture.window().savePdf(path) : fixture.window().saveCsv(path);
    };
    const QString roomy = fixture.path(QStringLiteral("roomy.out"));
    QCOMPARE(save(roomy), QString());
    const QByteArray whole = ReadAll(roomy);

    constexpr qint64 kPage = 4096;
    const qint64 needed = (whole.size() + kPage - 1) / kPage * kPage;
    SmallDisk disk(needed + 16 * kPage);
    if (!disk.mounted()) QSKIP("a tmpfs cannot be mounted here (that takes root)");
    const QString target = disk.path(QStringLiteral("plan.out"));
    int savedAt = 0;
    int refusedAt = 0;
    for (qint64 free = 0; free <= needed + 2 * kPage; free += kPage) {
        WriteFile(target, "old");
        QVERIFY(disk.leave(free));
        const QString error = save(target);
        const QString level = QStringLiteral("%1 bytes free: %2").arg(free).arg(error);
        if (error.isEmpty()) {
            ++savedAt;
            const QByteArray written = ReadAll(target);
            if (pdf) QVERIFY2(IsWholePdf(written, whole.size()), qPrintable(level));
            else QVERIFY2(written == whole, qPrintable(level));
        } else {
            ++refusedAt;
            QVERIFY2(error.contains(QStringLiteral("空き容量が足りません")), qPrintable(level));
            QVERIFY2(ReadAll(target) == "old", qPrintable(level));
        }
        QCOMPARE(QDir(disk.path({})).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("plan.out")}));
    }
    QVERIFY(refusedAt > 0);
    QVERIFY(savedAt > 0);  // with room enough, the save goes through
}

void PlanExportTest::writesOnlyToARegularFile_data() {
    QTest::addColumn<QString>("target");  // what the name given to the save is
    QTest::addColumn<QString>("says");    // empty: saved
    QTest::newRow("a link to a file") << "link to file" << "";
    QTest::newRow("a link to a link to a file") << "link to link" << "";
    QTest::newRow("a named pipe") << "fifo" << "名前付きパイプで、通常のファイルではありません";
    QTest::newRow("a link to a named pipe") << "link to fifo" << "名前付きパイプで、通常のファイルではありません";
    QTest::newRow("a link to a folder") << "link to folder" << "フォルダで、通常のファイルではありません";
    QTest::newRow("a link to a device") << "link to device" << "デバイスで、通常のファイルではありません";
    QTest::newRow("a link to itself") << "loop" << "シンボリックリンクをたどりきれません";
}

// A save follows a link to the file it names and writes that file; a target that is no
// regular file (a device, a folder, a named pipe) is refused and stays what it was.
void PlanExportTest::writesOnlyToARegularFile() {
    QFETCH(QString, target);
    QFETCH(QString, says);
    WindowFixture fixture;
    QDir folder(fixture.path({}));
    const QString file = fixture.path(QStringLiteral("plan.csv"));
    const QString fifo = fixture.path(QStringLiteral("pipe"));
    const QString name = fixture.path(QStringLiteral("given.csv"));
    WriteFile(file, "old");
    QVERIFY(folder.mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString pointsTo;
    if (target == "link to file") pointsTo = file;
    if (target == "link to link") {
        QVERIFY(QFile::link(file, fixture.path(QStringLiteral("middle"))));
        pointsTo = QStringLiteral("middle");  // relative to the link's folder
    }
    if (target == "link to fifo") pointsTo = fifo;
    if (target == "link to folder") pointsTo = fixture.path(QStringLiteral("folder"));
    // A device node of the test's own, like /dev/full (only root may make one).
    const QString device = fixture.path(QStringLiteral("full"));
    if (target == "link to device") {
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("a device node cannot be made here (that takes root)");
        pointsTo = device;
    }
    if (target == "loop") pointsTo = name;
    const QString path = target == "fifo" ? fifo : name;
    if (!pointsTo.isEmpty())
        QCOMPARE(::symlink(QFile::encodeName(pointsTo).constData(), QFile::encodeName(name).constData()), 0);

    const QString error = fixture.window().saveCsv(path);
    if (says.isEmpty()) {
        QCOMPARE(error, QString());
        QVERIFY(QFileInfo(name).isSymLink());
        QVERIFY(ReadAll(file).startsWith("\xEF\xBB\xBF"));  // the schedule went into the file
    } else {
        QVERIFY2(error.contains(QStringLiteral("保存できませんでした")), qPrintable(error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(ReadAll(file), QByteArray("old"));
    }
    // Whatever the name pointed at is still what it was.
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QVERIFY(QFileInfo(fixture.path(QStringLiteral("folder"))).isDir());
    if (target == "link to device") {
        QCOMPARE(::lstat(QFile::encodeName(device).constData(), &status), 0);
        QVERIFY(S_ISCHR(status.st_mode));
        QCOMPARE(status.st_rdev, makedev(1, 7));
    }
    const QStringList temporary = folder.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(temporary, QStringList());
}

void PlanExportTest::saveDialogsOpenInDocumentsThenInTheLastFolder() {
    ScopedHome home;
    const QString bank = QDir(home.path()).filePath(QStringLiteral("銀行へ"));
    QVERIFY(QDir().mkpath(bank));
    WindowFixture fixture;
    const auto csv = [&fixture] { fixture.window().saveCsvAs(); };
    const auto pdf = [&fixture] { fixture.window().savePdfAs(); };
    const auto saved = [&bank](const char* pattern) {
        return QDir(bank).entryList({QString::fromLatin1(pattern)}, QDir::Files).size();
    };

    QCOMPARE(AnswerSaveDialog(csv, bank), home.documents());
    QCOMPARE(saved("*.csv"), 1);
    // The other export opens where the last file went; cancelling changes nothing.
    QCOMPARE(AnswerSaveDialog(pdf, {}), bank);
    QCOMPARE(AnswerSaveDialog(pdf, bank), bank);
    QCOMPARE(saved("*.pdf"), 1);

    // The next window remembers it, until the folder is gone.
    fixture.reopen();
    QCOMPARE(AnswerSaveDialog(csv, {}), bank);
    QVERIFY(QDir(bank).removeRecursively());
    QCOMPARE(AnswerSaveDialog(csv, {}), home.documents());
}

// The print server takes the connection and stays silent: the window goes on repainting, and
// within the bound the main window keeps a box says the printer does not answer, a second try
// alike; once the server has gone, Print opens its dialog.
void PlanExportTest::printDoesNotFreezeOnASilentPrintServer() {
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    tavrelo::testing::SilentListener server(20s);
    QVERIFY(server.port() > 0);
    qputenv("CUPS_SERVER", server.cupsServer());
    auto* print = window.findChild<QAction*>(QStringLiteral("mnuFilePrint"));
    tavrelo::testing::CheckPrintAgainstSilentServer(&window, print, window.resultsPanel(),
                                                    window.windowTitle(), kPrinterAnswerBound);
    if (QTest::currentTestFailed()) return;
    QVERIFY(server.accepted() >= 1);  // the lookup did reach the silent server

    // With no print server at all (the test's own print system, not the machine's), the
    // dialog still comes, for printing to a file.
    server.stop();
    const tavrelo::testing::NoPrintServer noPrintServer;
    QVERIFY(noPrintServer.isValid());
    QVERIFY(DefaultPrinterWithin(30s).has_value());
    bool dialogShown = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        dialogShown = dialog->objectName() == QStringLiteral("dlgPrint");
        dialog->reject();
    });
    answer.start(10);
    print->trigger();
    QVERIFY(dialogShown);
    QVERIFY(window.resultsCurrent());
}

QTEST_MAIN(PlanExportTest)
#include "plan_export_test.moc"
