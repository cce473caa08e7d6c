#include "window_printer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kTwipsPerInch = 1440.0;

// One lookup of the default printer, made on a thread of its own: the print system may take
// minutes to answer, or never do.
struct PrinterLookup {
    std::mutex mutex;
    bool done = false;
    QPrinterInfo printer;

    bool isDone() {
        const std::lock_guard lock(mutex);
        return done;
    }
};

// The lookup still waiting for its answer, if any; touched on the GUI thread only.
std::shared_ptr<PrinterLookup>& PendingLookup() {
    static std::shared_ptr<PrinterLookup> pending;
    return pending;
}

std::shared_ptr<PrinterLookup> StartLookup() {
    auto lookup = std::make_shared<PrinterLookup>();
    // Detached: a print system that never answers must not hold the program at its end.
    std::thread([lookup] {
        QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        const std::lock_guard lock(lookup->mutex);
        lookup->printer = std::move(printer);
        lookup->done = true;
    }).detach();
    return lookup;
}

}  // namespace

std::optional<QPrinterInfo> DefaultPrinterWithin(std::chrono::milliseconds bound) {
    std::shared_ptr<PrinterLookup>& pending = PendingLookup();
    if (!pending) pending = StartLookup();
    const std::shared_ptr<PrinterLookup> lookup = pending;
    if (!lookup->isDone()) {
        // The window keeps repainting and answering the desktop meanwhile; input waits.
        const QDeadlineTimer deadline(bound);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (lookup->isDone() || deadline.hasExpired()) loop.quit();
        });
        poll.start(10);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        QGuiApplication::restoreOverrideCursor();
        if (!lookup->isDone()) return std::nullopt;
    }
    pending.reset();
    const std::lock_guard lock(lookup->mutex);
    return lookup->printer;
}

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
    const std::optional<QPrinterInfo> answer = DefaultPrinterWithin(kPrinterAnswerBound);
    if (!answer) {
        QMessageBox::warning(window, title, QStringLiteral("プリンタが応答しません"));
        return;
    }
    const QPrinterInfo& defaultPrinter = *answer;
    if (defaultPrinter.isNull()) {
        QMessageBox::warning(window, title, QStringLiteral("印刷できるプリンタがありません"));
        return;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(title);
    if (!PrintClientArea(window, &printer))
        QMessageBox::warning(window, title, QStringLiteral("印刷できませんでした"));
}
