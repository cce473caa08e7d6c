// Work that runs after the window has painted what the user typed, once for a burst of keys.
// SPDX-License-Identifier: MIT
#include "deferred_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "display_sync.h"

namespace tavrelo {
namespace {

// A widget's repaint is posted to its window at low priority while the key is handled. The
// first step, at normal priority, runs once the key's handling is over; it posts the second
// at low priority too, behind every repaint asked for until then.
const QEvent::Type kAfterChanges = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kAfterPaint = static_cast<QEvent::Type>(QEvent::registerEventType());

class RoundEvent : public QEvent {
public:
    RoundEvent(Type type, quint64 round) : QEvent(type), round(round) {}
    const quint64 round;
};

}  // namespace

DeferredWork::DeferredWork(std::function<void()> work, QObject* parent)
    : QObject(parent), work_(std::move(work)) {}

void DeferredWork::request() {
    if (awaitedPaint_)
        stopAwaitingPaint();
    else if (pending_)
        return;
    pending_ = true;
    QCoreApplication::postEvent(this, new RoundEvent(kAfterChanges, ++round_));
}

void DeferredWork::requestAfterFirstPaint(QWidget* window) {
    stopAwaitingPaint();
    pending_ = true;
    ++round_;  // events already posted do nothing
    awaitedPaint_ = window;
    window->installEventFilter(this);
}

bool DeferredWork::eventFilter(QObject* watched, QEvent* event) {
    if (watched == awaitedPaint_ && event->type() == QEvent::Paint) {
        stopAwaitingPaint();
        // Posted while the window paints: it runs once that paint is on the screen.
        QCoreApplication::postEvent(this, new RoundEvent(kAfterPaint, round_), Qt::LowEventPriority);
    }
    return false;
}

void DeferredWork::stopAwaitingPaint() {
    if (awaitedPaint_) awaitedPaint_->removeEventFilter(this);
    awaitedPaint_ = nullptr;
}

void DeferredWork::settle() {
    if (!pending_) return;
    stopAwaitingPaint();
    pending_ = false;
    work_();
}

void DeferredWork::customEvent(QEvent* event) {
    if (event->type() != kAfterChanges && event->type() != kAfterPaint) return;
    if (static_cast<RoundEvent*>(event)->round != round_) return;
    if (event->type() == kAfterChanges) {
        QCoreApplication::postEvent(this, new RoundEvent(kAfterPaint, round_), Qt::LowEventPriority);
        return;
    }
    // What was painted is on the screen before the work holds the window up.
    WaitForDisplay();
    settle();
}

}  // namespace tavrelo
