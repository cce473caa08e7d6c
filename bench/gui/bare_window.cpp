// Baselines for the start-up timing: an empty top-level QWidget of the main window's size,
// built and shown the way the program shows its window, reporting its first paint. With
// "--label" it also shows one line of Japanese text, so that it pays what any window with
// text pays on its first paint: setting up the font database and loading a font.
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "app_title.h"
#include "first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    tavrelo::SetAppTitle();
    window.setWindowTitle(QString::fromStdString(tavrelo::AppTitle));
    window.resize(397, 215);
    window.move(20, 20);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label =
            new QLabel(QStringLiteral("現在のﾛｰﾝと借り換えに関する情報を入力して下さい"), &window);
        label->setFont(QFont(QStringLiteral("IPAGothic")));
        label->move(4, 4);
    }
    tavrelo::WatchFirstPaint(&window);
    window.show();
    return app.exec();
}
