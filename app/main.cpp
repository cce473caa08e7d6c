#include <QApplication>

#include "first_paint_probe.h"
#include "look.h"
#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrelo.Tavrelo"));
    tavrelo::InstallLook();
    tavrelo::MainWindow window;
    const bool timing = tavrelo::FirstPaintProbeRequested();
    if (timing) tavrelo::WatchFirstPaint(&window);
    window.start(timing ? tavrelo::MainWindow::VersionBox::Skip
                        : tavrelo::MainWindow::VersionBox::Show);
    return app.exec();
}
