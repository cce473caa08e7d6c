// Printing the window's client area: what is printed, at what size, and what the user is told
// when there is no printer. The printer is a PDF file here; everything else is the real path.
// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "look.h"
#include "no_print_server.h"
#include "window_printer.h"

using namespace tavrelo;

namespace {

// The main window's client area is 5955 x 2910 twips: 397 x 194 pixels of 15 twips.
constexpr int kClientWidth = 397;
constexpr int kClientHeight = 194;
constexpr double kClientWidthInches = 5955.0 / 1440.0;
constexpr double kClientHeightInches = 2910.0 / 1440.0;

// A stand-in for the main window: a menu bar, and a fixed client area with some contents in
// the window's own font.
class SampleWindow : public QMainWindow {
public:
    SampleWindow() {
        menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        auto* client = new QWidget;
        client->setObjectName(QStringLiteral("client"));
        client->setFixedSize(kClientWidth, kClientHeight);
        client->setFont(FormFont());
        client->setAutoFillBackground(true);
        QPalette grey = client->palette();
        grey.setColor(QPalette::Window, QColor(192, 192, 192));
        client->setPalette(grey);
        value = new QLabel(QStringLiteral("27,969"), client);
        value->setGeometry(92, 108, 81, 17);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setAutoFillBackground(true);
        QPalette white = value->palette();
        white.setColor(QPalette::Window, Qt::white);
        value->setPalette(white);
        // Controls that draw a text cursor or a focus frame when they have the focus.
        auto* box = new QLineEdit(QStringLiteral("5.7"), client);
        box->setObjectName(QStringLiteral("box"));
        box->setGeometry(136, 36, 41, 21);
        auto* button = new QPushButton(QStringLiteral("計算(&S)"), client);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(336, 4, 57, 29);
        auto* list = new QComboBox(client);
        list->setObjectName(QStringLiteral("list"));
        list->addItem(QStringLiteral("毎回の返済額を軽減！"));
        list->setGeometry(80, 72, 157, 21);
        setCentralWidget(client);
    }
    QLabel* value = nullptr;
};

struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
    double xPpi = 0;
    double yPpi = 0;
};

QString Run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(Run(PDFINFO_EXECUTABLE, {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The images of a PDF file, as `pdfimages -list` reports them.
QList<PdfImage> Images(const QString& pdf) {
    QList<PdfImage> images;
    const QStringList lines = Run(PDFIMAGES_EXECUTABLE, {"-list", pdf}).split('\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() < 14) continue;
        images.append({fields.at(0).toInt(), fields.at(3).toInt(), fields.at(4).toInt(),
                       fields.at(12).toDouble(), fields.at(13).toDouble()});
    }
    return images;
}

}  // namespace

class WindowPrinterTest : public QObject {
    Q_OBJECT
    // Neither the machine's print server nor its printers take part: the printers made here
    // write PDF files, and Print finds no printer.
    testing::NoPrintServer noPrintServer_;

private slots:
    void initTestCase();
    void clientAreaIsTheCentralWidget();
    void clientAreaOfAPlainWidgetIsTheWidget();
    void physicalSizeComesFromTwips_data();
    void physicalSizeComesFromTwips();
    void printsOnePageAtThePhysicalSize();
    void printsTheCurrentContentsAsText();
    void printsNoCursorNorFocusFrame_data();
    void printsNoCursorNorFocusFrame();
    void withoutAPrinterTheUserIsTold();
};

void WindowPrinterTest::initTestCase() {
    QVERIFY(noPrintServer_.isValid());
    InstallFontsAndIcon();  // the window's font and its stand-ins, as the program has them
    QVERIFY2(QFileInfo(QString::fromLocal8Bit(PDFTOTEXT_EXECUTABLE)).isExecutable(),
             "pdftotext (poppler-utils) is needed");
    QVERIFY2(QFileInfo(QString::fromLocal8Bit(PDFTOPPM_EXECUTABLE)).isExecutable(),
             "pdftoppm (poppler-utils) is needed");
    QVERIFY2(QFileInfo(QString::fromLocal8Bit(PDFIMAGES_EXECUTABLE)).isExecutable(),
             "pdfimages (poppler-utils) is needed");
    QVERIFY2(QFileInfo(QString::fromLocal8Bit(PDFINFO_EXECUTABLE)).isExecutable(),
             "pdfinfo (poppler-utils) is needed");
}

void WindowPrinterTest::clientAreaIsTheCentralWidget() {
    SampleWindow window;
    QCOMPARE(ClientArea(&window), window.centralWidget());
}

void WindowPrinterTest::clientAreaOfAPlainWidgetIsTheWidget() {
    QWidget widget;
    QCOMPARE(ClientArea(&widget), &widget);
    QMainWindow empty;
    QCOMPARE(ClientArea(&empty), &empty);
}

void WindowPrinterTest::physicalSizeComesFromTwips_data() {
    QTest::addColumn<QSizeF>("pixels");
    QTest::addColumn<QSizeF>("inches");
    QTest::newRow("main window") << QSizeF(kClientWidth, kClientHeight)
                                 << QSizeF(kClientWidthInches, kClientHeightInches);
    QTest::newRow("one inch") << QSizeF(96, 96) << QSizeF(1, 1);
    QTest::newRow("nothing") << QSizeF(0, 0) << QSizeF(0, 0);
}

void WindowPrinterTest::physicalSizeComesFromTwips() {
    QFETCH(QSizeF, pixels);
    QFETCH(QSizeF, inches);
    const QSizeF size = PhysicalSizeInches(pixels);
    QVERIFY(qAbs(size.width() - inches.width()) < 1e-9);
    QVERIFY(qAbs(size.height() - inches.height()) < 1e-9);
}

// Prints the window to a PDF file in `folder`; the file's path.
QString PrintToPdf(QWidget* window, const QTemporaryDir& folder, const QString& name,
                   QRectF* printableInches = nullptr) {
    const QString pdf = folder.filePath(name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (printableInches) *printableInches = printer.pageRect(QPrinter::Inch);
    return PrintClientArea(window, &printer) ? pdf : QString();
}

// The first page of a PDF file as an image of `dpi` dots to the inch.
QImage Rasterise(const QString& pdf, int dpi) {
    const QString stem = pdf + QStringLiteral("-page");
    Run(PDFTOPPM_EXECUTABLE,
        {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that is not white.
QRect InkBounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The first pixel of `area` that is not `colour`, outside every rectangle of `except`, as a
// text naming it and its colour; empty when there is none. A pixel at the edge of each
// rectangle may be blended with its neighbour and is not looked at.
QString OtherThan(const QImage& page, const QRect& area, QColor colour,
                  const QList<QRect>& except = {}) {
    const QRect inside = area.adjusted(1, 1, -1, -1);
    if (!page.rect().contains(inside)) return QStringLiteral("the page has no pixels there");
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint at(x, y);
            const bool excepted = std::any_of(except.begin(), except.end(), [&](const QRect& r) {
                return r.adjusted(-1, -1, 1, 1).contains(at);
            });
            if (!excepted && page.pixelColor(at) != colour)
                return QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(page.pixelColor(at).name());
        }
    }
    return QString();
}

// Whether `area` holds a dark pixel: text printed in black.
bool HasInk(const QImage& page, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 96) return true;
        }
    }
    return false;
}

void WindowPrinterTest::printsOnePageAtThePhysicalSize() {
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    QRectF printable;
    const QString pdf = PrintToPdf(&window, folder, "window.pdf", &printable);
    QVERIFY(!pdf.isEmpty());

    QCOMPARE(PageCount(pdf), 1);
    // The grey client area, 4.14 x 2.02 inches, at the top left of the printable area,
    // whatever the screen's device pixel ratio.
    constexpr int kDpi = 200;
    const QRect ink = InkBounds(Rasterise(pdf, kDpi));
    const QRectF expected(printable.left() * kDpi, printable.top() * kDpi,
                          kClientWidthInches * kDpi, kClientHeightInches * kDpi);
    QVERIFY2(qAbs(ink.left() - expected.left()) <= 1.5 && qAbs(ink.top() - expected.top()) <= 1.5,
             qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.top())));
    QVERIFY2(
        qAbs(ink.width() - expected.width()) <= 2 && qAbs(ink.height() - expected.height()) <= 2,
        qPrintable(QStringLiteral("%1 x %2").arg(ink.width()).arg(ink.height())));
}

void WindowPrinterTest::printsTheCurrentContentsAsText() {
    SampleWindow window;
    window.value->setText(QStringLiteral("23,901"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    QRectF printable;
    const QString pdf = PrintToPdf(&window, folder, "window.pdf", &printable);
    QVERIFY(!pdf.isEmpty());

    // The figures are text on the page, not pixels of a screenshot.
    const QString text = Run(PDFTOTEXT_EXECUTABLE, {pdf, "-"});
    QVERIFY2(text.contains(QStringLiteral("23,901")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("27,969")));
    for (const PdfImage& image : Images(pdf)) {
        QVERIFY(image.xPpi > 0 && image.yPpi > 0);
        QVERIFY2(image.width / image.xPpi < 0.5 * kClientWidthInches ||
                     image.height / image.yPpi < 0.5 * kClientHeightInches,
                 qPrintable(QStringLiteral("%1 x %2").arg(image.width).arg(image.height)));
    }
    // The grey background and the white cell where the window shows them, found by the
    // controls' geometry: at 96 dots to the inch a window pixel is a page pixel.
    constexpr int kDpi = 96;
    const QImage page = Rasterise(pdf, kDpi);
    const QPoint origin = (printable.topLeft() * kDpi).toPoint();
    QWidget* client = window.centralWidget();
    QList<QRect> controls;
    for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls.append(control->geometry().translated(origin));
    const QRect clientOnPage = client->rect().translated(origin);
    QCOMPARE(OtherThan(page, clientOnPage, QColor(192, 192, 192), controls), QString());
    // The cell holds its text at its left (the label's alignment) and is white beyond it,
    // however wide the font's figures are; a few pixels are left for the printer's metrics.
    const QRect cell = window.value->geometry().translated(origin);
    const int textWidth = window.value->fontMetrics().horizontalAdvance(window.value->text());
    QVERIFY(textWidth > 0 && textWidth + 8 < cell.width());
    const QRect figures(cell.topLeft(), QSize(textWidth + 3, cell.height()));
    QCOMPARE(OtherThan(page, cell, QColor(Qt::white), {figures}), QString());
    QVERIFY2(HasInk(page, figures), "no text in the white cell");
}

// Whatever has the focus, the page is the same: no text cursor, no focus frame, no highlight
// of a focused list; and the focus and the selection are as they were afterwards.
void WindowPrinterTest::printsNoCursorNorFocusFrame_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::newRow("text box, cursor at the end") << "box" << -1 << 0;
    QTest::newRow("text box, part selected backwards") << "box" << 1 << 2;
    QTest::newRow("button") << "button" << -1 << 0;
    QTest::newRow("list") << "list" << -1 << 0;
}
void WindowPrinterTest::printsNoCursorNorFocusFrame() {
    QFETCH(QString, focus);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTemporaryDir folder;
    window.centralWidget()->setFocus();  // nothing that draws focus
    const QImage unfocused = Rasterise(PrintToPdf(&window, folder, "unfocused.pdf"), 300);
    QVERIFY(!unfocused.isNull());

    QWidget* target = window.centralWidget()->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    auto* box = qobject_cast<QLineEdit*>(target);
    if (box && selectionStart >= 0) {
        box->setSelection(selectionStart + selectionLength, -selectionLength);
    }
    QTRY_VERIFY(target->hasFocus());
    const QImage focused = Rasterise(PrintToPdf(&window, folder, "focused.pdf"), 300);
    QVERIFY(focused == unfocused);

    QVERIFY(target->hasFocus());
    if (box && selectionStart >= 0) {
        QCOMPARE(box->selectionStart(), selectionStart);
        QCOMPARE(box->selectionLength(), selectionLength);
        QCOMPARE(box->cursorPosition(), selectionStart);
    } else if (box) {
        QCOMPARE(box->cursorPosition(), box->text().size());
        QVERIFY(!box->hasSelectedText());
    }
}

void WindowPrinterTest::withoutAPrinterTheUserIsTold() {
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    SampleWindow window;
    window.show();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        closer.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    closer.start(20);
    PrintWindow(&window, QStringLiteral("Tavrelo v2.0c"));
    QCOMPARE(title, QStringLiteral("Tavrelo v2.0c"));
    QCOMPARE(text, QStringLiteral("印刷できるプリンタがありません"));
    QCOMPARE(icon, QMessageBox::Warning);
}

QTEST_MAIN(WindowPrinterTest)
#include "window_printer_test.moc"
