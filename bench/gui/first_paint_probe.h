#pragma once
// For start-up timing only: once a window has been painted for the first time, the timed
// program writes "first_paint_ns=<CLOCK_MONOTONIC nanoseconds>" to standard output and quits.
// SPDX-License-Identifier: MIT

class QWidget;

namespace tavrelo {

// The clock the report is written in; whoever compares with it must read this one.
long long MonotonicNanoseconds();

// Reports the first completed paint of the window, then ends the event loop.
void WatchFirstPaint(QWidget* window);

}  // namespace tavrelo
