// What the window tests share for Print against a print server that accepts the connection and
// never answers: the server itself, and the check that a window's Print then neither freezes
// the window nor waits longer than its bound.
// SPDX-License-Identifier: MIT
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tavrelo::testing {

// Listens on 127.0.0.1, accepts every connection and says nothing; after `lifetime`, or when
// destroyed, it closes every connection and stops listening.
class SilentListener {
public:
    explicit SilentListener(std::chrono::milliseconds lifetime) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket_, 16) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, lifetime] { run(lifetime); });
    }
    ~SilentListener() { stop(); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }
    int accepted() const { return accepted_; }
    // The print server setting that sends the print system to this listener.
    QByteArray cupsServer() const { return QByteArray("127.0.0.1:") + QByteArray::number(port_); }

    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

private:
    void run(std::chrono::milliseconds lifetime) {
        std::vector<int> connections;
        const auto end = std::chrono::steady_clock::now() + lifetime;
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd waiting{socket_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) == 1) {
                const int connection = ::accept(socket_, nullptr, nullptr);
                if (connection >= 0) {
                    connections.push_back(connection);
                    ++accepted_;
                }
            }
        }
        for (int connection : connections) ::close(connection);
    }

    int socket_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> accepted_ = 0;
};

// Counts the paint events a widget receives, and when the first one after a request came.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }

    // Asks for a repaint and starts the clock.
    void request() {
        painted_ = false;
        clock_.start();
        widget_->update();
    }
    bool painted() const { return painted_; }
    qint64 delay() const { return delay_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && clock_.isValid() && !painted_) {
            painted_ = true;
            delay_ = clock_.elapsed();
        }
        return false;
    }

private:
    QWidget* widget_;
    QElapsedTimer clock_;
    bool painted_ = false;
    qint64 delay_ = -1;
};

// A message box as it was shown, then closed with OK.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

// Closes every message box shown while it lives, noting each; any other dialog (a print
// dialog that should not have come yet) is noted by its title and cancelled.
class BoxWatch : public QObject {
public:
    BoxWatch() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            auto* box = qobject_cast<QMessageBox*>(dialog);
            seen.push_back({dialog->windowTitle(), box ? box->text() : QString(),
                            box ? box->icon() : QMessageBox::NoIcon, dialog->parentWidget()});
            if (QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr) ok->click();
            else dialog->reject();
        });
        timer_.start(5);
    }
    std::vector<ShownBox> seen;

private:
    QTimer timer_;
};

// With CUPS_SERVER set to a silent listener: `print` triggered twice, while the window keeps
// repainting `painted`; each time one warning over `window` titled `title` says that the
// printer does not answer, within `bound` and a little more.
inline void CheckPrintAgainstSilentServer(QWidget* window, QAction* print, QWidget* painted,
                                          const QString& title, std::chrono::milliseconds bound) {
    QVERIFY(print);
    PaintWatch watch(painted);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        BoxWatch boxes;
        QTimer::singleShot(500, &watch, [&watch] { watch.request(); });
        QElapsedTimer clock;
        clock.start();
        print->trigger();
        const qint64 took = clock.elapsed();

        QVERIFY2(watch.painted(), qPrintable(QStringLiteral("attempt %1").arg(attempt)));
        QVERIFY2(watch.delay() < 1000, qPrintable(QString::number(watch.delay())));
        QCOMPARE(boxes.seen.size(), 1u);
        QCOMPARE(boxes.seen[0].text, QStringLiteral("プリンタが応答しません"));
        QCOMPARE(boxes.seen[0].title, title);
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen[0].parent, window);
        QVERIFY2(took < bound.count() + 2000, qPrintable(QString::number(took)));
    }
}

}  // namespace tavrelo::testing
