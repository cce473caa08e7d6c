// Printing the window's client area: what is printed, at what size, and what the user is told
// when there is no printer. The printer is a PDF file here; everything else is the real path.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "window_printer.h"

namespace {

// The main window's client area is 5955 x 2910 twips: 397 x 194 pixels of 15 twips.
constexpr int kClientWidth = 397;
constexpr int kClientHeight = 194;
// A twip is 1/1440 inch, so 15 of them make a pixel of 1/96 inch: 5955 / 1440 and 397 / 96 both
// give about 4.135 inches, and the height about 2.02.
constexpr double kClientWidthInches = 5955.0 / 1440.0;
constexpr double kClientHeightInches = 2910.0 / 1440.0;

// A stand-in for the main window: a menu bar, and a fixed client area with some contents.
class SampleWindow : public QMainWindow {
public:
    SampleWindow() {
        menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        auto* client = new QWidget;
        client->setObjectName(QStringLiteral("client"));
        client->setFixedSize(kClientWidth, kClientHeight);
        // Without this a child widget does not paint its own background, and the grey set below
        // would not be certain to appear in the picture.
        client->setAutoFillBackground(true);
        QPalette grey = client->palette();
        grey.setColor(QPalette::Window, QColor(192, 192, 192));
        client->setPalette(grey);
        value = new QLabel(QStringLiteral("27,969"), client);
        // printsTheCurrentContents samples the point (94, 110), two pixels inside this label's top
        // left corner. Moving the label means moving that point.
        value->setGeometry(92, 108, 81, 17);
        value->setAutoFillBackground(true);
        QPalette white = value->palette();
        white.setColor(QPalette::Window, Qt::white);
        value->setPalette(white);
        setCentralWidget(client);
    }
    QLabel* value = nullptr;
};

// One image as placed on a page: the size is in pixels, and xPpi and yPpi are the pixels per inch
// it is drawn at, so width / xPpi is its printed width in inches.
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
    // A program that does not start, runs over 30 seconds or reports an error gives an empty
    // string, which the callers read as no pages or no images.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    // MultilineOption lets ^ match at the start of each line, since the page count is not on the
    // first line of the output.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(Run(PDFINFO_EXECUTABLE, {pdf}));
    // -1 cannot be mistaken for a real count, so a failed run never passes as an empty document.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The images of a PDF file, as `pdfimages -list` reports them.
QList<PdfImage> Images(const QString& pdf) {
    QList<PdfImage> images;
    const QStringList lines = Run(PDFIMAGES_EXECUTABLE, {"-list", pdf}).split('\n');
    // The first two lines are the column titles and a rule. mid(2) of a shorter list is empty, so
    // failed output gives no images.
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        // The last field read is number 13, so a line needs at least 14; this also drops the empty
        // piece after the final line break.
        if (fields.size() < 14) continue;
        // The object ID column prints two numbers and so takes fields 10 and 11, which puts the
        // two resolutions at 12 and 13.
        images.append({fields.at(0).toInt(), fields.at(3).toInt(), fields.at(4).toInt(),
                       fields.at(12).toDouble(), fields.at(13).toDouble()});
    }
    return images;
}

}  // namespace

class WindowPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clientAreaIsTheCentralWidget();
    void clientAreaOfAPlainWidgetIsTheWidget();
    void physicalSizeComesFromTwips_data();
    void physicalSizeComesFromTwips();
    void printsOnePageWithTheImageAtItsPhysicalSize();
    void printsTheCurrentContents();
    void withoutAPrinterTheUserIsTold();
};

void WindowPrinterTest::initTestCase() {
    // Checked up front because Run gives the same empty string for a missing tool as for a failed
    // one, which would look like a printing error.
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
    // A main window without a central widget has no client area to single out, so the window
    // itself is returned and not null.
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
    // An absolute tolerance also works for the row of zeros, where a relative one would have
    // nothing to scale by.
    QVERIFY(qAbs(size.width() - inches.width()) < 1e-9);
    QVERIFY(qAbs(size.height() - inches.height()) < 1e-9);
}

void WindowPrinterTest::printsOnePageWithTheImageAtItsPhysicalSize() {
    SampleWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("window.pdf");
    // The printer has many more dots per inch than the screen, so an image drawn one pixel to one
    // dot would come out far too small. The size check below would catch that.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    QVERIFY(PrintClientArea(&window, &printer));

    QCOMPARE(PageCount(pdf), 1);
    const QList<PdfImage> images = Images(pdf);
    QCOMPARE(images.size(), 1);
    const PdfImage image = images.first();
    QCOMPARE(image.page, 1);
    // The image holds the client area at the screen's device pixel ratio...
    const qreal ratio = window.devicePixelRatioF();
    // With a ratio of 2 the image must be 794 x 388 pixels; with 1 it is 397 x 194.
    QCOMPARE(image.width, qRound(kClientWidth * ratio));
    QCOMPARE(image.height, qRound(kClientHeight * ratio));
    // ...and is placed at the client area's physical size, whatever that ratio.
    QVERIFY(image.xPpi > 0 && image.yPpi > 0);
    const double widthInches = image.width / image.xPpi;
    const double heightInches = image.height / image.yPpi;
    // pdfimages lists the resolution as a rounded number, and half a unit in 96 is already about
    // 0.5 %, so the size can be checked only to within 1 %.
    QVERIFY2(qAbs(widthInches - kClientWidthInches) < 0.01 * kClientWidthInches,
             qPrintable(QString::number(widthInches)));
    QVERIFY2(qAbs(heightInches - kClientHeightInches) < 0.01 * kClientHeightInches,
             qPrintable(QString::number(heightInches)));
}

void WindowPrinterTest::printsTheCurrentContents() {
    SampleWindow window;
    // Differs from the text set in the constructor, so a picture of the window's first state would
    // not match.
    window.value->setText(QStringLiteral("23,901"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("window.pdf"));
    QVERIFY(PrintClientArea(&window, &printer));

    QProcess extract;
    // Writes each image to a file of its own, numbered from 000 after the given prefix, hence
    // image-000.png below.
    extract.start(QString::fromLocal8Bit(PDFIMAGES_EXECUTABLE),
                  {"-png", folder.filePath("window.pdf"), folder.filePath("image")});
    QVERIFY(extract.waitForFinished(30000) && extract.exitCode() == 0);
    const QImage printed(folder.filePath("image-000.png"));
    QVERIFY(!printed.isNull());
    QImage shown = window.centralWidget()->grab().toImage();
    // grab() marks the picture with the screen's ratio, which the file read back does not carry;
    // both are now plain pixels.
    shown.setDevicePixelRatio(1.0);
    QCOMPARE(printed.size(), shown.size());
    // Pixel for pixel what the window shows, menu bar and frame left out, without the blur of
    // lossy compression.
    QCOMPARE(printed.convertToFormat(QImage::Format_RGB32),
             shown.convertToFormat(QImage::Format_RGB32));
    // Two blank pictures would also be equal, so known points are checked as well: (5, 5) on the
    // grey background and (94, 110) on the white label.
    const qreal ratio = window.devicePixelRatioF();
    QCOMPARE(printed.pixelColor(qRound(5 * ratio), qRound(5 * ratio)), QColor(192, 192, 192));
    QCOMPARE(printed.pixelColor(qRound(94 * ratio), qRound(110 * ratio)), QColor(Qt::white));
}

void WindowPrinterTest::withoutAPrinterTheUserIsTold() {
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer; the test would print on it");
    SampleWindow window;
    window.show();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer closer;
    // PrintWindow does not return while its message box is open, so the box has to be answered
    // from a timer that runs inside the box's own event loop.
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; it then simply tries again 20 ms later.
        if (!box) return;
        closer.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    // Must be started before PrintWindow, since nothing after that call runs until the box is
    // closed.
    closer.start(20);
    PrintWindow(&window, QStringLiteral("Tavrelo v2.0c"));
    // If no box appeared, the variables keep their initial values and these comparisons fail.
    QCOMPARE(title, QStringLiteral("Tavrelo v2.0c"));
    QCOMPARE(text, QStringLiteral("印刷できるプリンタがありません"));
    QCOMPARE(icon, QMessageBox::Warning);
}

QTEST_MAIN(WindowPrinterTest)
#include "test_window_printer.moc"
