// Window test: Print against a print server that accepts the connection and never answers.
// SPDX-License-Identifier: MIT

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "no_print_server.h"
#include "ui_test_support.h"
#include "window_printer.h"

using namespace tavrelo;
using namespace tavrelo::testing;
using namespace std::chrono_literals;

namespace {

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

    int port() const { return port_; }
    int accepted() const { return accepted_; }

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

}  // namespace

class PrintServerTest : public WindowTest {
    Q_OBJECT

private slots:
    // The print server takes the connection and stays silent: the window goes on repainting,
    // and within a few seconds a box says the printer does not answer; a second try alike.
    // Once the server has gone, Print answers at once again.
    void silentPrintServerDoesNotFreezeTheWindow() {
        SilentListener server(20s);
        QVERIFY(server.port() > 0);
        qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(server.port()));
        auto* print = window_->findChild<QAction*>(QStringLiteral("mnuFilePrint"));
        QVERIFY(print);
        PaintWatch watch(Control(window_.get(), QStringLiteral("lblPayMon_0")));

        for (int attempt = 1; attempt <= 2; ++attempt) {
            BoxCloser closer(window_.get());
            QTimer::singleShot(500, &watch, [&watch] { watch.request(); });
            QElapsedTimer clock;
            clock.start();
            print->trigger();
            const qint64 took = clock.elapsed();

            QVERIFY2(watch.painted(), qPrintable(QStringLiteral("attempt %1").arg(attempt)));
            QVERIFY2(watch.delay() < 1000, qPrintable(QString::number(watch.delay())));
            QCOMPARE(closer.seen.size(), 1u);
            QCOMPARE(closer.seen[0].text, QStringLiteral("プリンタが応答しません"));
            QCOMPARE(closer.seen[0].title, QStringLiteral("Tavrelo v2.0c"));
            QCOMPARE(closer.seen[0].icon, QMessageBox::Warning);
            QCOMPARE(closer.seen[0].parent, window_.get());
            QVERIFY2(took < kPrinterAnswerBound.count() + 2000, qPrintable(QString::number(took)));
        }
        QVERIFY(server.accepted() >= 1);  // the lookup did reach the silent server

        // The server goes away: the lookup left waiting ends, and the next Print, finding no
        // print server (the test's own, not the machine's), says at once that there is no
        // printer.
        server.stop();
        const NoPrintServer noPrintServer;
        QVERIFY(noPrintServer.isValid());
        const std::optional<QPrinterInfo> answer = DefaultPrinterWithin(30s);
        QVERIFY(answer.has_value());
        QVERIFY(answer->isNull());
        BoxCloser closer(window_.get());
        print->trigger();
        QCOMPARE(closer.seen.size(), 1u);
        QCOMPARE(closer.seen[0].text, QStringLiteral("印刷できるプリンタがありません"));
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
    }
};

QTEST_MAIN(PrintServerTest)
#include "print_server_test.moc"
