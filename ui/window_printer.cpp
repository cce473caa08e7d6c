#include "window_printer.h"

#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kTwipsPerInch = 1440.0;

}  // namespace

QWidget* ClientArea(QWidget* window) {
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
        if (QWidget* central = mainWindow->centralWidget()) return central;
    }
    return window;
}

QSizeF PhysicalSizeInches(QSizeF pixels) { return pixels * kTwipsPerPixel / kTwipsPerInch; }

bool PrintWidgetImage(QWidget* area, QPrinter* printer) {
    // grab() renders at the screen's device pixel ratio, so the image may hold more pixels
    // than the area's logical size; the target size below comes from the logical size.
    const QPixmap image = area->grab();
    const QSizeF inches = PhysicalSizeInches(area->size());

    QPainter painter;
    if (!painter.begin(printer)) return false;
    // Screen text and thin borders blur under lossy compression of the image.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QRectF target(0.0, 0.0, inches.width() * printer->logicalDpiX(),
                        inches.height() * printer->logicalDpiY());
    painter.drawPixmap(target, image, QRectF(image.rect()));
    return painter.end();
}

bool PrintClientArea(QWidget* window, QPrinter* printer) {
    return PrintWidgetImage(ClientArea(window), printer);
}

void PrintWindow(QWidget* window, const QString& title) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        QMessageBox::warning(window, title, QStringLiteral("印刷できるプリンタがありません"));
        return;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(title);
    if (!PrintClientArea(window, &printer))
        QMessageBox::warning(window, title, QStringLiteral("印刷できませんでした"));
}
