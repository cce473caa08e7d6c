// Reports a window's first paint for the start-up timing.
// SPDX-License-Identifier: MIT

#include "first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace tavrelo {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

namespace {

const QEvent::Type kFlushed = static_cast<QEvent::Type>(QEvent::registerEventType());

// Sees every paint event of the application; the first one inside the watched window means
// a repaint of it is under way, and an event posted then at high priority arrives once that
// repaint has been flushed, before the work the window itself posts to follow its first paint.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->window() == window_) {
                seen_ = true;
                QCoreApplication::postEvent(this, new QEvent(kFlushed), Qt::HighEventPriority);
            }
        }
        return false;
    }

    void customEvent(QEvent* event) override {
        if (event->type() != kFlushed) return;
        std::printf("first_paint_ns=%lld\n", MonotonicNanoseconds());
        std::fflush(stdout);
        QCoreApplication::quit();
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

}  // namespace

void WatchFirstPaint(QWidget* window) {
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(window));
}

}  // namespace tavrelo
