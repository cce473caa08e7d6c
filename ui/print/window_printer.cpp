// Printing a window's client area at its physical size.
// SPDX-License-Identifier: MIT

#include "window_printer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <memory>
#include <mutex>
#include <thread>

namespace tavrelo {

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kTwipsPerInch = 1440.0;

// While it lives, nothing inside the area has the keyboard focus, so neither a text cursor nor
// a focus frame is drawn; then the focus goes back, with a text box's selection as it was.
class FocusSetAside {
public:
    explicit FocusSetAside(const QWidget* area) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !area->isAncestorOf(focused)) return;
        focused_ = focused;
        if (auto* box = qobject_cast<QLineEdit*>(focused)) {
            box_ = box;
            cursor_ = box->cursorPosition();
            selectionStart_ = box->selectionStart();
            selectionLength_ = box->selectionLength();
        }
        focused->clearFocus();
    }
    ~FocusSetAside() {
        if (!focused_) return;
        focused_->setFocus(Qt::OtherFocusReason);
        if (!box_) return;
        if (selectionStart_ < 0) {
            box_->setCursorPosition(cursor_);
        } else if (cursor_ == selectionStart_) {  // the cursor stood at the selection's start
            box_->setSelection(selectionStart_ + selectionLength_, -selectionLength_);
        } else {
            box_->setSelection(selectionStart_, selectionLength_);
        }
    }
    FocusSetAside(const FocusSetAside&) = delete;
    FocusSetAside& operator=(const FocusSetAside&) = delete;

private:
    QPointer<QWidget> focused_;
    QPointer<QLineEdit> box_;
    int cursor_ = 0;
    int selectionStart_ = -1;
    int selectionLength_ = 0;
};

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
    const QSizeF inches = PhysicalSizeInches(area->size());
    QPainter painter;
    if (!painter.begin(printer)) return false;
    if (!area->size().isEmpty()) {
        // Rendered straight into a printer, widgets are drawn into a bitmap first; recorded
        // in a picture, they draw their text and lines as such, which the printer's painter
        // then replays scaled from screen pixels to printer dots. The replay scales by the
        // two resolutions of itself; the painter's scale makes up the rest.
        QPicture picture;
        {
            QPainter recorder(&picture);
            const FocusSetAside noFocus(area);
            area->render(&recorder, QPoint(), QRegion(),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        const double replayX = double(printer->logicalDpiX()) / picture.logicalDpiX();
        const double replayY = double(printer->logicalDpiY()) / picture.logicalDpiY();
        painter.scale(inches.width() * printer->logicalDpiX() / area->width() / replayX,
                      inches.height() * printer->logicalDpiY() / area->height() / replayY);
        painter.drawPicture(0, 0, picture);
    }
    return painter.end();
}

bool PrintClientArea(QWidget* window, QPrinter* printer) {
    return PrintWidgetImage(ClientArea(window), printer);
}

std::optional<QPrinterInfo> AnsweredDefaultPrinter(QWidget* window, const QString& title) {
    std::optional<QPrinterInfo> answer = DefaultPrinterWithin(kPrinterAnswerBound);
    if (!answer) QMessageBox::warning(window, title, QStringLiteral("プリンタが応答しません"));
    return answer;
}

void PrintWindow(QWidget* window, const QString& title) {
    const std::optional<QPrinterInfo> answer = AnsweredDefaultPrinter(window, title);
    if (!answer) return;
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

}  // namespace tavrelo
