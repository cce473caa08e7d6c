#pragma once
// For start-up timing only. With TAVRELO_BENCH_FIRST_PAINT=1 in the environment the program
// skips the version box, and once its window has been painted for the first time it writes
// "first_paint_ns=<CLOCK_MONOTONIC nanoseconds>" to standard output and quits.

class QWidget;

namespace tavrelo {

bool FirstPaintProbeRequested();

// The clock the report is written in; whoever compares with it must read this one.
long long MonotonicNanoseconds();

// Reports the first completed paint of the window, then ends the event loop.
void WatchFirstPaint(QWidget* window);

}  // namespace tavrelo
