// The program as it starts, built for the start-up timing only: the same start-up without the
// version box, which waits for the user, and it reports its window's first paint and quits.
// The shipped program has no such mode.
// SPDX-License-Identifier: MIT

#include <QApplication>

#include "first_paint_probe.h"
#include "main_window.h"
#include "program_setup.h"

int main(int argc, char** argv) {
    tavrelo::FontConfigurationReader fontConfiguration;  // while Qt connects to the display
    QApplication app(argc, argv);
    tavrelo::SetUpMainProgram(fontConfiguration);
    tavrelo::MainWindow window;
    tavrelo::WatchFirstPaint(&window);
    window.start(tavrelo::MainWindow::VersionBox::Skip);
    return app.exec();
}
