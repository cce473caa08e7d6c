// The reports' kit on a PDF that Qt writes and poppler reads back: every page's foot names the
// program and 「N / M ページ」 with the true total, nothing else reaches into the foot, nothing is
// lost or painted twice at a page break, a table's titles head each of its pages, a figure with
// its unit and a date stay whole on a line, a chart that does not fit starts the next page, and
// a file that cannot be written is said so.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "chart_on_paper.h"
#include "look.h"
#include "printed_pages.h"
#include "report_font.h"
#include "report_pages.h"

using namespace tavrelo::report;

using Pieces = std::function<void(ReportPages&)>;
Q_DECLARE_METATYPE(Pieces)

namespace {

using tavrelo::testing::FootFaults;
using tavrelo::testing::kFootTop;
using tavrelo::testing::kGlyphSlack;
using tavrelo::testing::kPageTop;
using tavrelo::testing::kPointsPerMm;
using tavrelo::testing::PopplerOutput;
using tavrelo::testing::PrintedLines;
using tavrelo::testing::PrintedWord;

const QString kPdfToText = QStringLiteral(PDFTOTEXT_EXECUTABLE);

int PageCount(const QString& pdf) {
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(PopplerOutput(QStringLiteral(PDFINFO_EXECUTABLE), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QList<PrintedWord> Words(const QString& pdf) { return tavrelo::testing::PrintedWords(kPdfToText, pdf); }

// The text of the whole file with no spaces, line ends or footers: a piece that a page break
// splits (「印」 at one page's foot, 「93番」 at the next one's top) reads whole again.
QString Squeezed(const QString& pdf) {
    return PopplerOutput(kPdfToText, {"-enc", "UTF-8", pdf, "-"})
        .remove(QRegularExpression(QStringLiteral("\\s")))
        .remove(QRegularExpression(QStringLiteral("Tavrelo借り換えプラン\\d+/\\d+ページ")));
}

QString Filler(int characters) {
    const QString words = QStringLiteral("借り換えの諸費用と返済額の差を月ごとに積み上げて比べます。");
    QString out;
    while (out.size() < characters) out += words;
    return out.left(characters);
}

QString Write(const QString& folder, const Pieces& pieces, QString* error = nullptr) {
    const QString path = folder + QStringLiteral("/report.pdf");
    QFile::remove(path);
    QPdfWriter writer(path);
    const QString message = PaintReportPages(writer, pieces);
    if (error) *error = message;
    return path;
}

}  // namespace

class ReportPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPageEndsWithItsNumberAndNothingElse_data();
    void everyPageEndsWithItsNumberAndNothingElse();
    void aFigureAndItsUnitStayOnOneLine();
    void aChartThatDoesNotFitStartsTheNextPage();
    void aFileThatCannotBeWrittenIsSaidSo();

private:
    QTemporaryDir folder_;
};

void ReportPagesTest::initTestCase() {
    // The report font is the main window's, which names the installed Japanese gothic.
    tavrelo::InstallFontsAndIcon();
    QVERIFY(folder_.isValid());
}

void ReportPagesTest::everyPageEndsWithItsNumberAndNothingElse_data() {
    QTest::addColumn<Pieces>("pieces");
    QTest::addColumn<int>("fewestPages");
    QTest::addColumn<int>("mostPages");
    // The marks painted, each once and in this order (none a part of another).
    QTest::addColumn<QStringList>("marks");
    // The table's column title, on each page the table runs onto; empty when there is none.
    QTest::addColumn<QString>("tableTitle");

    QStringList paragraphs;
    for (int i = 0; i < 60; ++i) paragraphs << QStringLiteral("段落%1始").arg(i) + Filler(90 + 7 * (i % 5)) + QStringLiteral("段落%1終").arg(i);
    QTest::newRow("a short report") << Pieces([](ReportPages& pages) {
        pages.text(QStringLiteral("見出し一"), ReportFont(16, true));
        pages.text(Filler(200), ReportFont(9));
    }) << 1 << 1 << QStringList{QStringLiteral("見出し一")} << QString();
    QTest::newRow("paragraphs over several pages") << Pieces([paragraphs](ReportPages& pages) {
        for (const QString& paragraph : paragraphs) pages.text(paragraph, ReportFont(11));
    }) << 2 << 6 << paragraphs << QString();

    // One paragraph of about four pages, broken between its lines; its marks stand alone on
    // their lines, so that a line lost or painted twice at a break shows.
    QString longParagraph;
    QStringList longMarks;
    for (int i = 0; i < 300; ++i) {
        longMarks << QStringLiteral("印%1番").arg(i);
        longParagraph += longMarks.last() + QStringLiteral("　") + Filler(30) + QStringLiteral("　");
    }
    QTest::newRow("a paragraph longer than a page") << Pieces([longParagraph](ReportPages& pages) {
        pages.heading(QStringLiteral("長い段落"));
        pages.text(longParagraph, ReportFont(10));
    }) << 3 << 8 << longMarks << QString();

    QStringList rowMarks;
    QList<QStringList> cells;
    for (int i = 0; i < 150; ++i) {
        rowMarks << QStringLiteral("行%1番").arg(i);
        // Some rows wrap to two or three lines.
        cells << QStringList{rowMarks.last(), i % 9 == 0 ? Filler(40) : QStringLiteral("1,234円"), QStringLiteral("2032年7月")};
    }
    QTest::newRow("a table over several pages") << Pieces([cells](ReportPages& pages) {
        pages.heading(QStringLiteral("表"));
        pages.table({QString(), QStringLiteral("列の見出し"), QStringLiteral("月")}, cells, 32);
    }) << 2 << 8 << rowMarks << QStringLiteral("列の見出し");

    QStringList cellMarks;
    for (int i = 0; i < 200; ++i) cellMarks << QStringLiteral("欄%1番").arg(i);
    QTest::newRow("rows over several pages") << Pieces([cellMarks](ReportPages& pages) {
        for (const QString& mark : cellMarks) pages.row({mark, QStringLiteral("1,000円")}, {60, 40}, ReportFont(9), 5.2);
    }) << 3 << 6 << cellMarks << QString();

    QTest::newRow("new pages asked for") << Pieces([](ReportPages& pages) {
        pages.text(QStringLiteral("一枚目"), ReportFont(12));
        pages.newPage();
        pages.text(QStringLiteral("二枚目"), ReportFont(12));
        pages.newPage();
        pages.heading(QStringLiteral("三枚目"));
    }) << 3 << 3 << QStringList{QStringLiteral("一枚目"), QStringLiteral("二枚目"), QStringLiteral("三枚目")} << QString();
}

void ReportPagesTest::everyPageEndsWithItsNumberAndNothingElse() {
    QFETCH(Pieces, pieces);
    QFETCH(int, fewestPages);
    QFETCH(int, mostPages);
    QFETCH(QStringList, marks);
    QFETCH(QString, tableTitle);
    QString error;
    const QString pdf = Write(folder_.path(), pieces, &error);
    QCOMPARE(error, QString());
    const int pageCount = PageCount(pdf);
    QVERIFY2(pageCount >= fewestPages && pageCount <= mostPages, qPrintable(QString::number(pageCount)));

    const QList<PrintedWord> words = Words(pdf);
    const QStringList faults = FootFaults(words, pageCount);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    int pagesWithTitle = 0;
    for (int page = 1; page <= pageCount; ++page) {
        QString pageText;
        for (const PrintedWord& word : words)
            if (word.page == page) pageText += word.text;
        if (!tableTitle.isEmpty() && pageText.contains(tableTitle)) ++pagesWithTitle;
    }
    // The table's titles head every page it runs onto.
    if (!tableTitle.isEmpty()) QCOMPARE(pagesWithTitle, pageCount);

    // Each mark once and in order: nothing lost or painted again where a page broke.
    const QString text = Squeezed(pdf);
    qsizetype from = 0;
    for (const QString& mark : marks) {
        QVERIFY2(text.count(mark) == 1, qPrintable(mark));
        const qsizetype at = text.indexOf(mark, from);
        QVERIFY2(at >= 0, qPrintable(mark));
        from = at + mark.size();
    }
}

// Every figure with its unit, every date and every name in 「」 of a paragraph that wraps over
// many lines is read back whole from one line; the figures are set at every offset from the
// line's start, so that a break falls beside each of them somewhere.
void ReportPagesTest::aFigureAndItsUnitStayOnOneLine() {
    const QStringList figures{QStringLiteral("1,234,567円"), QStringLiteral("2032年7月"), QStringLiteral("1.475％"),
                              QStringLiteral("「全期間固定」"), QStringLiteral("35年0か月")};
    QString paragraph;
    for (int i = 0; i < 60; ++i) paragraph += QStringLiteral("あ").repeated(i % 11) + figures[i % figures.size()];
    paragraph += QStringLiteral("。");
    const QString pdf = Write(folder_.path(), [&](ReportPages& pages) { pages.text(paragraph, ReportFont(11)); });
    QCOMPARE(PageCount(pdf), 1);
    const QStringList lines = PrintedLines(kPdfToText, pdf, 1);
    QVERIFY(lines.size() > 8);
    const QStringList split = tavrelo::testing::SplitFigures(lines);
    QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
    for (const QString& figure : figures) {
        qsizetype whole = 0;
        for (const QString& line : lines) whole += line.count(figure);
        QVERIFY2(whole == paragraph.count(figure), qPrintable(figure + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
    }
}

// A chart that would reach into the foot starts the next page, lies in its band there, and
// what follows it starts below it.
void ReportPagesTest::aChartThatDoesNotFitStartsTheNextPage() {
    const QString pdf = Write(folder_.path(), [](ReportPages& pages) {
        pages.text(QStringLiteral("BEFORE ") + Filler(1800), ReportFont(11));
        QChart chart;
        auto* series = new QLineSeries;
        series->append({{2027, 0}, {2040, 500}, {2052, 200}});
        chart.addSeries(series);
        chart.createDefaultAxes();
        chart.setTitle(QStringLiteral("残高の図"));
        chart.setTitleFont(ReportFont(9, true));
        PaintChartOnPaper(pages, chart, 100);
        pages.text(QStringLiteral("AFTER the chart"), ReportFont(11));
    });
    QCOMPARE(PageCount(pdf), 2);
    // On the second page, above its foot: the chart, then the line after it.
    QList<PrintedWord> second;
    for (const PrintedWord& word : Words(pdf)) {
        if (word.text == QStringLiteral("BEFORE")) QCOMPARE(word.page, 1);
        if (word.page == 2 && word.yMin < kFootTop) second << word;
    }
    QVERIFY(!second.isEmpty());
    const double after = std::max_element(second.begin(), second.end(), [](const PrintedWord& a, const PrintedWord& b) {
                             return a.yMin < b.yMin;
                         })->yMin;
    double chartTop = 1e9;
    double chartBottom = 0;
    for (const PrintedWord& word : second) {
        if (word.yMin == after) continue;
        chartTop = std::min(chartTop, word.yMin);
        chartBottom = std::max(chartBottom, word.yMax);
    }
    QVERIFY(chartTop >= kPageTop - kGlyphSlack);
    QVERIFY2(chartBottom <= kPageTop + 100 * kPointsPerMm + kGlyphSlack, qPrintable(QString::number(chartBottom)));
    QVERIFY2(after >= kPageTop + 100 * kPointsPerMm - kGlyphSlack, qPrintable(QString::number(after)));
    QVERIFY(Squeezed(pdf).contains(QStringLiteral("残高の図")));
}

void ReportPagesTest::aFileThatCannotBeWrittenIsSaidSo() {
    const QString path = folder_.path() + QStringLiteral("/no such folder/report.pdf");
    QPdfWriter writer(path);
    const QString message = PaintReportPages(writer, [](ReportPages& pages) { pages.text(QStringLiteral("本文"), ReportFont(9)); });
    QCOMPARE(message, QStringLiteral("報告書のページを書き始められませんでした。"));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(ReportPagesTest)
#include "report_pages_test.moc"
