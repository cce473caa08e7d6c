// The plan program as it starts, built for the start-up timing only: the same start-up, and it
// reports its window's first paint and quits. With TAVRELO_PHASES set it also writes to
// standard error its start time and when each step of the start-up ended. The shipped
// tavrelo-plan has no such mode.
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "comparison_attach.h"
#include "first_paint_probe.h"
#include "font_configuration.h"
#include "plan_look.h"
#include "plan_window.h"

int main(int argc, char** argv) {
    const bool phases = std::getenv("TAVRELO_PHASES") != nullptr;
    const long long started = tavrelo::MonotonicNanoseconds();
    if (phases) std::fprintf(stderr, "started_ns=%lld\n", started);
    const auto phase = [&](const char* name) {
        if (phases) std::fprintf(stderr, "%-12s %6.2f ms\n", name, (tavrelo::MonotonicNanoseconds() - started) / 1e6);
    };
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    QApplication app(argc, argv);
    phase("application");
    tavrelo::plan::SetUpPlanProgram(fontConfiguration);
    phase("look");
    tavrelo::plan::PlanWindow window;
    tavrelo::comparison::AttachComparisonFace(window);
    phase("window");
    tavrelo::WatchFirstPaint(&window);
    window.show();
    window.activateWindow();
    phase("shown");
    return app.exec();
}
