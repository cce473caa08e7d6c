// One Calculate command end to end on the real window: Enter pressed in a text box, the
// inputs read and checked, the fifteen result labels written, and (second benchmark) the
// window repainted. The pattern alternates so every run changes the result texts.
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "look.h"
#include "main_window.h"
#include "test_dates.h"

namespace {

void PressEnter(QWidget* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

void Calculate(benchmark::State& state, tavrelo::MainWindow* window, bool repaint) {
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtDebt"));
    auto* list = window->findChild<QComboBox*>(QStringLiteral("cboSimType"));
    auto* saving = window->findChild<QLabel*>(QStringLiteral("lblPayAll_2"));
    int pattern = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pattern = 1 - pattern;
        list->setCurrentIndex(pattern);
        QApplication::processEvents();
        state.ResumeTiming();
        PressEnter(box);
        if (repaint) QApplication::processEvents();  // the repaint the new texts ask for
        benchmark::DoNotOptimize(saving->text());
    }
    if (saving->text() == QStringLiteral("0")) state.SkipWithError("Calculate wrote no results");
}

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    tavrelo::InstallLook();
    tavrelo::MainWindow window(tavrelo::August2002);
    window.start(tavrelo::MainWindow::VersionBox::Skip);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    benchmark::RegisterBenchmark("Calculate/command", Calculate, &window, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Calculate/command_and_repaint", Calculate, &window, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
