// What the plan window remembers between runs: where its settings are kept, the inputs, the
// schedule's pattern, the save folder and the geometry read back at the start and written at
// the close.
// SPDX-License-Identifier: MIT
#include "plan_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>
#include <QSettings>

#include "help_viewer.h"
#include "input_panel.h"
#include "plan_settings.h"

namespace tavrelo::plan {

std::unique_ptr<QSettings> PlanWindow::openSettings(const QString& file) {
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("tavrelo"), QStringLiteral("tavrelo-plan"));
}

bool PlanWindow::restoreState() {
    RememberedState fallback;
    fallback.inputs = exampleInputs();
    const RememberedState state = LoadState(*settings_, fallback);
    inputs_->setInputs(state.inputs);
    schedulePattern_->setCurrentIndex(state.schedulePattern);
    saveFolder_ = state.saveFolder;

    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Wide enough for the schedule's columns with a bonus part beside the inputs, where the
    // screen has the room.
    resize(std::min(1240, screen.width() - 24), std::min(720, screen.height() - 48));
    // A geometry the screens no longer hold (or a damaged one) keeps the default size.
    if (GeometryFits(state.geometry, AvailableScreenAreas(), minimumSizeHint()))
        restoreGeometry(state.geometry);
    return state.dropped;
}

void PlanWindow::rememberState() {
    RememberedState state;
    state.inputs = inputs_->inputs();
    state.geometry = saveGeometry();
    state.schedulePattern = schedulePattern_->currentIndex();
    state.saveFolder = saveFolder_;
    SaveState(*settings_, state);
    emit remembering(*settings_);
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    rememberState();
    if (helpViewer_) helpViewer_->close();
    QMainWindow::closeEvent(event);
}

}  // namespace tavrelo::plan
