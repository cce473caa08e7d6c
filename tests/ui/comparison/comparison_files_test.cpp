// The comparison's files: saved and opened again, broken and foreign files refused with the
// comparison on screen kept, the CSV equal to the driver's bytes, the PDF's text.
// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "comparison.h"
#include "comparison_document.h"
#include "comparison_test_support.h"
#include "costs_model.h"
#include "offers_model.h"
#include "plan_look.h"
#include "no_print_server.h"
#include "printed_pages.h"
#include "results_models.h"
#include "scenarios_model.h"
#include "silent_print_server.h"
#include "window_printer.h"

namespace tavrelo::comparison::testing {
namespace {

// Saves, reopens and exports a comparison through ComparisonFace, and checks the files from
// outside the window: with the core's document reader, the driver program and the PDF tools. Run
// starts such a program, hands it the input and returns its standard output; Squeezed makes texts
// comparable when their line breaks differ. Edits are recalculated with a delay, so a test that
// changes a value waits for recalculationPending() to clear before it reads results or saves.
QByteArray Run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Gives the program its end of input; one that reads until then would otherwise wait for the
    // whole timeout.
    process.closeWriteChannel();
    // A timeout only warns, and the output so far is still returned, so it is up to the caller to
    // notice missing text.
    if (!process.waitForFinished(60000)) qWarning("%s did not finish", qPrintable(program));
    return process.readAllStandardOutput();
}

// Text taken from a PDF breaks where the layout wraps, so both sides of a comparison lose all
// their white space first.
QString Squeezed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

}  // namespace

class ComparisonFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plan::InstallPlanLook(); }
    // Qt Test calls this before each test and each data row, so no edit made in one carries over
    // to the next.
    void init() { fixture_ = std::make_unique<FaceFixture>(); }
    void cleanup() { fixture_.reset(); }

    void savedComparisonOpensTheSame();
    void borrowedCostsAreChosenPerOffer();
    void brokenFileKeepsTheComparison_data();
    void brokenFileKeepsTheComparison();
    void changeBeforeTheRefinancingMonthIsMarked();
    void namedPipeChosenInTheDialogIsRefused();
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    void fileAtStartShowsTheFace();
    void csvIsTheDriversBytes();
    void pdfHoldsTheSentenceAndTheGrid();
    void pdfStatesTheFixedPeriodTheDiscountsAndTheLendersLimits();
    void pdfPagesEndWithTheirNumberAndKeepFiguresWhole();
    void nothingIsWrittenWhileACheckFails();
    void printDoesNotFreezeOnASilentPrintServer();

private:
    std::unique_ptr<FaceFixture> fixture_;
};

void ComparisonFilesTest::savedComparisonOpensTheSame() {
    ComparisonFace& face = fixture_->face();
    // Every kind of value: a variable current loan with its review, a bonus part, fees in yen
    // and in %, an electronic contract, a stamp given, an add-on, a written scenario, a cap.
    Box(face, QStringLiteral("current.bonus_balance"))->setText(QStringLiteral("3,000,000"));
    Box(face, QStringLiteral("current.bonus_month"))->setText(QStringLiteral("7"));
    face.findChild<QComboBox*>(QStringLiteral("cboCmpKind"))->setCurrentIndex(1);
    Box(face, QStringLiteral("current.reset"))->setText(QStringLiteral("2029/4"));
    Box(face, QStringLiteral("current.payment"))->setText(QStringLiteral("１０５，０００"));
    Box(face, QStringLiteral("tax.cap"))->setText(QStringLiteral("200000"));
    OffersModel& offers = *Offers(face);
    offers.setData(offers.index(0, OfferAddOn), QStringLiteral("0.2"), Qt::EditRole);
    offers.setData(offers.index(0, OfferElectronic), Qt::Checked, Qt::CheckStateRole);
    offers.setData(offers.index(1, OfferStamp), QStringLiteral("10,000"), Qt::EditRole);
    offers.setData(offers.index(2, OfferHandlingUnit), 0, Qt::EditRole);
    offers.setData(offers.index(2, OfferHandling), QStringLiteral("55000円"), Qt::EditRole);
    offers.setData(offers.index(1, OfferRule), 1, Qt::EditRole);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY2(face.resultsCurrent(), qPrintable(face.reading().message + face.failingField()));
    const ComparisonInput input = *face.reading().input;
    const ComparisonResult result = face.result();
    const QString path = fixture_->path(QStringLiteral("比較.json"));
    QCOMPARE(face.saveFile(path), QString());

    // The file is the driver's document: the core reads it back as the same comparison.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ComparisonInput read;
    DocumentFailure failure;
    QCOMPARE(ReadComparisonDocument(bytes.toStdString(), read, failure), DocumentStatus::Read);
    QCOMPARE(WriteComparisonDocument(read), WriteComparisonDocument(input));
    QCOMPARE(read.current.payment, std::optional<std::int64_t>(105'000));
    QCOMPARE(read.current.reset, std::optional<MonthIndex>(MakeMonthIndex(2029, 4)));
    QCOMPARE(read.offers[0].stamp, std::optional<std::int64_t>(0));

    fixture_->reopen();
    ComparisonFace& again = fixture_->face();
    again.restoreExample();
    QCOMPARE(again.openFile(path), QString());
    QCOMPARE(WriteComparisonDocument(*again.reading().input), WriteComparisonDocument(input));
    QCOMPARE(again.result().offers[1].scenarios[1].advantage, result.offers[1].scenarios[1].advantage);
    // Saved again, the same bytes.
    const QString second = fixture_->path(QStringLiteral("again.json"));
    QCOMPARE(again.saveFile(second), QString());
    QFile secondFile(second);
    QVERIFY(secondFile.open(QIODevice::ReadOnly));
    QCOMPARE(secondFile.readAll(), bytes);
}

// Which costs an offer borrows is chosen in its row, from the usual choices or an opened
// document's own, and kept through saving, opening and a restart.
void ComparisonFilesTest::borrowedCostsAreChosenPerOffer() {
    ComparisonFace& face = fixture_->face();
    OffersModel& offers = *Offers(face);
    const QModelIndex fixed = offers.index(2, OfferFinanced);
    QCOMPARE(fixed.data().toString(), QStringLiteral("すべて"));
    QVERIFY(offers.flags(fixed) & Qt::ItemIsEditable);
    // The example's 全期間固定 borrowing its 2 % guarantee alone: P = B + floor(2 % P) with B =
    // 25,304,369 is 25,820,784 (0.98 P = B gives 25,820,784.7); registration, stamp and the
    // early fee, 300,000 + 20,000 + 33,000, are paid in cash.
    QVERIFY(offers.setData(fixed, 2, Qt::EditRole));
    QCOMPARE(fixed.data().toString(), QStringLiteral("保証料だけ"));
    QCOMPARE(fixed.data(Qt::AccessibleTextRole).toString(), QStringLiteral("保証料だけ"));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY2(face.resultsCurrent(), qPrintable(face.reading().message + face.failingField()));
    QCOMPARE(face.result().offers[2].principal, std::int64_t{25'820'784});
    QCOMPARE(face.result().offers[2].costs.cash, std::int64_t{353'000});

    const QString path = fixture_->path(QStringLiteral("借入.json"));
    QCOMPARE(face.saveFile(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(Squeezed(QString::fromUtf8(bytes)).contains(QStringLiteral("\"financed\":[\"guarantee\"]")), bytes.constData());
    // The other offers borrow nothing, written as before.
    QVERIFY(Squeezed(QString::fromUtf8(bytes)).contains(QStringLiteral("\"financed\":false")));

    // A restart keeps the choice.
    const ComparisonForm typed = face.form();
    fixture_->reopen();
    QCOMPARE(fixture_->face().form(), typed);
    QCOMPARE(Offers(fixture_->face())->index(2, OfferFinanced).data().toString(), QStringLiteral("保証料だけ"));

    // A document's set that is none of the usual is shown as its own choice and written back.
    QString other = QString::fromUtf8(bytes);
    other.replace(QRegularExpression(QStringLiteral("\\[\\s*\"guarantee\"\\s*\\]")),
                  QStringLiteral("[\"registration\", \"guarantee\"]"));
    const QString otherPath = fixture_->path(QStringLiteral("その他.json"));
    QFile otherFile(otherPath);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write(other.toUtf8());
    otherFile.close();
    ComparisonFace& again = fixture_->face();
    QCOMPARE(again.openFile(otherPath), QString());
    const QModelIndex opened = Offers(again)->index(2, OfferFinanced);
    QCOMPARE(opened.data().toString(), QStringLiteral("保証料・登記費用"));
    QTRY_VERIFY(!again.recalculationPending());
    QVERIFY(again.reading().input->offers[2].financed.Has(CostItem::Registration));
    QVERIFY(!again.reading().input->offers[2].financed.Has(CostItem::Stamp));
    const QString saved = fixture_->path(QStringLiteral("again.json"));
    QCOMPARE(again.saveFile(saved), QString());
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    QVERIFY(Squeezed(QString::fromUtf8(savedFile.readAll())).contains(QStringLiteral("\"financed\":[\"guarantee\",\"registration\"]")));
    // Choosing すべて from that row gives true again.
    QVERIFY(Offers(again)->setData(opened, 1, Qt::EditRole));
    QCOMPARE(opened.data().toString(), QStringLiteral("すべて"));
}

void ComparisonFilesTest::brokenFileKeepsTheComparison_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");  // part of the message, besides the file's name
    QTest::newRow("not JSON") << QByteArray("refinance = 2027-01\n") << "JSON";
    QTest::newRow("cut short") << QByteArray(kWorkedComparison).left(200) << "JSON";
    QTest::newRow("an array") << QByteArray("[1, 2]") << "";
    QTest::newRow("another program's") << QByteArray(R"({"window":{"width":800}})")
                                       << "開いたファイルに、このアプリでは使えない項目が書かれています。";
    QTest::newRow("a bad value") << QByteArray(kWorkedComparison).replace("\"rate\":1.5", "\"rate\":25")
                                << "いまの金利は 0％から 20％までで入力してください。「25」は範囲の外です。";
    // A quote without the rate after its fixed period: the cell named as the table shows it, no key.
    QTest::newRow("a missing value") << QByteArray(kWorkedComparison).replace(",\"after_rate\":0.9", "")
                                     << "借り換え先 2 行目の期間後の金利を入力してください";
    QTest::newRow("invalid UTF-8") << QByteArray(kWorkedComparison).replace("変動", "\xff\xfe") << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("too large") << QByteArray(2 << 20, ' ') << "1 MB";
    QTest::newRow("a lone low surrogate") << QByteArray(kWorkedComparison).replace("変動", "\\udc00") << "借り換え先 1 行目の名前";
    QTest::newRow("a lone high surrogate") << QByteArray(kWorkedComparison).replace("変動", "a\\ud800") << "借り換え先 1 行目の名前";
    // A file of several lines is told of by its line, not as the driver's one document a line.
    QTest::newRow("several lines") << QByteArray("{\n  \"refinance\": \"2027-01\",\n  \"current\": ,\n}\n") << "3 行目";
}

void ComparisonFilesTest::brokenFileKeepsTheComparison() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    ComparisonFace& face = fixture_->face();
    const ComparisonForm before = face.form();
    const QString sentence = face.sentence();
    const QString path = fixture_->write(QStringLiteral("壊れた.json"), bytes);
    const QString error = face.openFile(path);
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("「%1」").arg(path)), qPrintable(error));
    QVERIFY2(error.contains(says), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("after_rate")) && !error.contains(QStringLiteral("offers[")), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("画面の比較はそのままです")));
    QVERIFY2(!error.contains(QStringLiteral("1 行に 1 つ")), qPrintable(error));
    QCOMPARE(face.form(), before);
    QCOMPARE(face.sentence(), sentence);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    // A file that is not there.
    QVERIFY(face.openFile(fixture_->path(QStringLiteral("ない.json"))).contains(QStringLiteral("開けませんでした")));
}

// A saved file with a change dated before the refinancing month opens; the change's cell
// carries the document's warning, and a change moved into the term loses it.
void ComparisonFilesTest::changeBeforeTheRefinancingMonthIsMarked() {
    ComparisonFace& face = fixture_->face();
    QCOMPARE(fixture_->open(QByteArray(kWorkedComparison).replace(R"(["2032-01",1.5])", R"(["2020-01",1.5])")), QString());
    QTRY_VERIFY(face.resultsCurrent());
    ScenariosView(face)->setCurrentIndex(Scenarios(face)->index(2, 0));
    QCOMPARE(Changes(face)->scenario(), 2);
    const QModelIndex month = Changes(face)->index(0, ChangesModel::Month);
    QVERIFY(!month.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY2(month.data(Qt::ToolTipRole).toString().contains(QStringLiteral("借り換えの月より前")),
             qPrintable(month.data(Qt::ToolTipRole).toString()));
    QVERIFY(month.data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("借り換えの月より前")));
    Changes(face)->setData(month, QStringLiteral("2032-01"), Qt::EditRole);
    QTRY_VERIFY(face.resultsCurrent());
    QVERIFY(month.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!month.data(Qt::ToolTipRole).toString().contains(QStringLiteral("借り換えの月より前")));
}

// 比較を開く on a named pipe: the dialog closes, the window says what the file is and goes on
// (it waited for a writer before).
void ComparisonFilesTest::namedPipeChosenInTheDialogIsRefused() {
    const QString pipe = fixture_->path(QStringLiteral("pipe.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ComparisonFace& face = fixture_->face();
    const ComparisonForm before = face.form();
    QString said;
    QStringList others;  // any other box on the way (the dialog's own), answered
    int ticks = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (++ticks > 1000) {  // 10 s: whatever is open is closed, and the test fails below
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->text().contains(QStringLiteral("開けませんでした"))) {
                said = box->text();
                answer.stop();
            } else {
                others << box->text();
            }
            box->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            QCOMPARE(dialog->objectName(), QStringLiteral("dlgCmpOpen"));
            // The dialog lists no named pipe: its name is typed, as a user would.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(pipe);
            static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        }
    });
    answer.start();
    face.openFileAs();
    QVERIFY2(said.contains(QStringLiteral("名前付きパイプで、通常のファイルではありません")),
             qPrintable(said + others.join(QLatin1Char('|'))));
    QCOMPARE(face.form(), before);
}

// A named pipe, a folder or a loop of links is refused by what it is, before anything is read:
// opening a named pipe for reading would wait for a writer, with the window frozen.
void ComparisonFilesTest::onlyARegularFileIsRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("named pipe") << "fifo" << "名前付きパイプで、通常のファイルではありません";
    QTest::newRow("link to a named pipe") << "link to fifo" << "名前付きパイプで、通常のファイルではありません";
    QTest::newRow("folder") << "folder" << "フォルダで、通常のファイルではありません";
    QTest::newRow("loop of links") << "loop" << "シンボリックリンクをたどりきれません";
}

void ComparisonFilesTest::onlyARegularFileIsRead() {
    QFETCH(QString, kind);
    QFETCH(QString, says);
    const QString path = fixture_->path(QStringLiteral("比較.json"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(fixture_->path(QStringLiteral("pipe"))).constData(), 0600), 0);
        QVERIFY(QFile::link(fixture_->path(QStringLiteral("pipe")), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QCOMPARE(::symlink("loop.json", name.constData()), 0);
        QCOMPARE(::symlink("比較.json", QFile::encodeName(fixture_->path(QStringLiteral("loop.json"))).constData()), 0);
    }
    ComparisonFace& face = fixture_->face();
    const ComparisonForm before = face.form();
    const QString error = face.openFile(path);
    QVERIFY2(error.contains(says), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("画面の比較はそのままです")), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("Too many")), qPrintable(error));
    QCOMPARE(face.form(), before);
    // The same by name on the command line.
    fixture_->window().showFace(false);
    QVERIFY(OpenComparisonAtStart(fixture_->window(), path).contains(says));
}

void ComparisonFilesTest::fileAtStartShowsTheFace() {
    fixture_->window().showFace(false);
    // Written by an editor that puts a byte-order mark first.
    const QString path = fixture_->write(QStringLiteral("example.json"), QByteArray("\xEF\xBB\xBF") + kWorkedComparison);
    QCOMPARE(OpenComparisonAtStart(fixture_->window(), path), QString());
    QVERIFY(fixture_->window().faceShown());
    QCOMPARE(Grid(fixture_->face())->index(1, 0).data().toString().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("★ 1,948,448円"));
}

void ComparisonFilesTest::csvIsTheDriversBytes() {
    ComparisonFace& face = fixture_->face();
    Offers(face)->setData(Offers(face)->index(0, OfferName), QStringLiteral("=変動,\"A\""), Qt::EditRole);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    const QString path = fixture_->path(QStringLiteral("schedule.csv"));
    QCOMPARE(face.saveCsv(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const QByteArray line = QByteArray::fromStdString(face.reading().document) + "\n";
    const QByteArray driver = Run(QStringLiteral(TAVRELO_SIM), {QStringLiteral("--compare"), QStringLiteral("--schedule")}, line);
    QVERIFY(!driver.isEmpty());
    QCOMPARE(saved, driver);
    QVERIFY(saved.startsWith("\xEF\xBB\xBF"));
}

void ComparisonFilesTest::pdfHoldsTheSentenceAndTheGrid() {
    ComparisonFace& face = fixture_->face();
    QCOMPARE(fixture_->open(kWorkedComparison), QString());
    const QString path = fixture_->path(QStringLiteral("比較.pdf"));
    QCOMPARE(face.savePdf(path), QString());
    const QString text = QString::fromUtf8(
        Run(QStringLiteral(PDFTOTEXT_EXECUTABLE), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}));
    const QString squeezed = Squeezed(text);
    QVERIFY2(squeezed.contains(Squeezed(face.sentence())), qPrintable(text.left(2000)));
    const GridModel& grid = *Grid(face);
    for (int i = 0; i < grid.rowCount(); ++i) {
        QVERIFY(squeezed.contains(Squeezed(grid.headerData(i, Qt::Vertical, Qt::DisplayRole).toString())));
        for (int j = 0; j < grid.columnCount(); ++j)
            QVERIFY2(squeezed.contains(Squeezed(grid.index(i, j).data().toString())),
                     qPrintable(grid.index(i, j).data().toString()));
    }
    for (int j = 0; j < grid.columnCount(); ++j)
        QVERIFY(squeezed.contains(Squeezed(grid.headerData(j, Qt::Horizontal, Qt::DisplayRole).toString())));
    QVERIFY(squeezed.contains(Squeezed(QStringLiteral("『全期間固定』：借入に含めた諸費用"))));
    // Each choice's worst total cost and tax credit, as the window shows them.
    for (const QAbstractItemModel* model : {static_cast<const QAbstractItemModel*>(Costs(face)),
                                            static_cast<const QAbstractItemModel*>(Credits(face))}) {
        QVERIFY(model->columnCount() > 0);
        for (int i = 0; i < model->rowCount(); ++i)
            for (int c = 0; c < model->columnCount(); ++c)
                QVERIFY2(squeezed.contains(Squeezed(model->index(i, c).data().toString())),
                         qPrintable(model->index(i, c).data().toString()));
    }
    QVERIFY(squeezed.contains(Squeezed(QStringLiteral("いまのローンのまま"))));
    QVERIFY(squeezed.contains(QStringLiteral("毎月の返済額")));
    const QByteArray info = Run(QStringLiteral(PDFINFO_EXECUTABLE), {path});
    QVERIFY2(QString::fromUtf8(info).contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
             info.constData());  // A4
}

// The report states what was typed of the current loan's fixed period, an offer's discounts and
// the costs it borrows, the borrower, and the warning of an offer a lender may not grant.
void ComparisonFilesTest::pdfStatesTheFixedPeriodTheDiscountsAndTheLendersLimits() {
    ComparisonFace& face = fixture_->face();
    QCOMPARE(fixture_->open(R"({"refinance":"2027-01","current":{"balance":30000000,"months":300,"rate":0.85,)"
                            R"("kind":"fixed_period","fixed_until":"2029-12","after_rate":1.6},)"
                            R"("offers":[{"name":"F","rate":1.9,"discounts":[{"months":60,"less":0.25}],"max_years":20,)"
                            R"("guarantee":"2%","financed":["guarantee"]}],)"
                            R"("borrower":{"birth":"1980-04","income":6000000}})"),
             QString());
    const QString path = fixture_->path(QStringLiteral("期間.pdf"));
    QCOMPARE(face.savePdf(path), QString());
    const QString squeezed = Squeezed(QString::fromUtf8(
        Run(QStringLiteral(PDFTOTEXT_EXECUTABLE), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})));
    for (const QString& expected : {QStringLiteral("固定期間中 0.85％（2029年12月まで、その後 1.6％）"),
                                    QStringLiteral("当初の引き下げ 0.25%×60か月"), QStringLiteral("借りる人：1980年4月生まれ"),
                                    QStringLiteral("借入に含める諸費用：保証料だけ"),
                                    QStringLiteral("『F』：返済期間 25年 が最長の返済期間 20 年より長くなります。")})
        QVERIFY2(squeezed.contains(Squeezed(expected)), qPrintable(expected));
}

// Every page of the worked example's report (three pages: the results, the inputs, the charts)
// ends with the title and its number of the total, nothing else reaches into the footer's band,
// and no line break splits a figure from its unit, a year from its month or a name in 「」.
void ComparisonFilesTest::pdfPagesEndWithTheirNumberAndKeepFiguresWhole() {
    ComparisonFace& face = fixture_->face();
    QCOMPARE(fixture_->open(kWorkedComparison), QString());
    const QString path = fixture_->path(QStringLiteral("比較.pdf"));
    QCOMPARE(face.savePdf(path), QString());
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(Run(QStringLiteral(PDFINFO_EXECUTABLE), {path})));
    QVERIFY(pages.hasMatch());
    const int pageCount = pages.captured(1).toInt();
    QVERIFY(pageCount >= 3);
    const QString pdftotext = QStringLiteral(PDFTOTEXT_EXECUTABLE);
    const QStringList faults = tavrelo::testing::FootFaults(tavrelo::testing::PrintedWords(pdftotext, path), pageCount);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The text up to the charts, whose axis labels stand in lines of figures of their own.
    qsizetype charts = -1;
    for (int page = 1; page <= pageCount && charts < 0; ++page) {
        QStringList lines = tavrelo::testing::PrintedLines(pdftotext, path, page);
        charts = lines.indexOf(QStringLiteral("グラフ"));
        if (charts >= 0) lines = lines.mid(0, charts);
        const QStringList split = tavrelo::testing::SplitFigures(lines);
        QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(split.join(QStringLiteral("、")))));
    }
    QVERIFY(charts >= 0);
}

void ComparisonFilesTest::nothingIsWrittenWhileACheckFails() {
    ComparisonFace& face = fixture_->face();
    Box(face, QStringLiteral("current.months"))->setText(QStringLiteral("0"));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(!face.resultsCurrent());
    for (const auto& save : {&ComparisonFace::saveFile, &ComparisonFace::saveCsv, &ComparisonFace::savePdf}) {
        const QString path = fixture_->path(QStringLiteral("out"));
        QVERIFY(!(face.*save)(path).isEmpty());
        QVERIFY(!QFile::exists(path));
    }
}

// Print from the window's menu while the face is shown asks the print system within the
// bound, as the plan's own Print does: a silent print server gives the message twice without
// freezing the face; once it has gone, the menu reaches the face's own print dialog.
void ComparisonFilesTest::printDoesNotFreezeOnASilentPrintServer() {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    tavrelo::testing::SilentListener server(std::chrono::seconds(20));
    QVERIFY(server.port() > 0);
    qputenv("CUPS_SERVER", server.cupsServer());
    auto* print = window.findChild<QAction*>(QStringLiteral("mnuFilePrint"));
    tavrelo::testing::CheckPrintAgainstSilentServer(&fixture_->face(), print, &fixture_->face(), QStringLiteral("Tavrelo 借り換えプラン"),
                                                    kPrinterAnswerBound);
    if (QTest::currentTestFailed()) return;
    QVERIFY(server.accepted() >= 1);

    server.stop();
    const tavrelo::testing::NoPrintServer noPrintServer;
    QVERIFY(noPrintServer.isValid());
    QVERIFY(DefaultPrinterWithin(std::chrono::seconds(30)).has_value());
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        shown = dialog->objectName();
        dialog->reject();
    });
    answer.start(10);
    print->trigger();
    QCOMPARE(shown, QStringLiteral("dlgCmpPrint"));
}

}  // namespace tavrelo::comparison::testing

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tavrelo::comparison::testing::ComparisonFilesTest)
#include "comparison_files_test.moc"
