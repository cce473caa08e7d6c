// Work that follows what the user typed rather than holding it up: asked for on every change,
// it runs once the window has painted the changes already made and the display server has
// handled that drawing, and once for a whole burst of them, so the typed character is on
// screen first and a fast typist's keys are not each followed by a full recalculation. The work reads the newest inputs when it runs, so the
// newest wins; until then what it would bring is out of date.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace tavrelo {

class DeferredWork : public QObject {
    Q_OBJECT
public:
    DeferredWork(std::function<void()> work, QObject* parent);

    // The work runs after the paints already asked for (and after any further requests made
    // before then, which it answers too).
    void request();
    // A request for the first results of `window`: the work runs once the window has been
    // painted for the first time, so that it shows before what it waits for is worked out;
    // a request() or settle() before then is answered as usual.
    void requestAfterFirstPaint(QWidget* window);
    // Whether a request has not been answered yet.
    bool isPending() const { return pending_; }
    // Runs the work now if a request is waiting: for whatever needs the newest results at once.
    void settle();

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopAwaitingPaint();

    std::function<void()> work_;
    QPointer<QObject> awaitedPaint_;
    bool pending_ = false;
    quint64 round_ = 0;  // the newest round of requests; events of older rounds do nothing
};

}  // namespace tavrelo
