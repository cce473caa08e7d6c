// What the plan window remembers between runs: the last inputs and its geometry (QSettings).
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "plan_inputs.h"

class QSettings;

namespace tavrelo::plan {

struct RememberedState {
    PlanInputs inputs;
    QByteArray geometry;   // QWidget::saveGeometry(); empty when none was kept
    int schedulePattern = 0;
};

// The state a previous run left in `settings`. A file that cannot be read, that another
// program or version wrote, or an entry of the wrong type or size gives `fallback`'s value
// for what it touches; nothing in the file can make this fail.
RememberedState LoadState(QSettings& settings, const RememberedState& fallback);

// Replaces what `settings` holds for the window with `state`.
void SaveState(QSettings& settings, const RememberedState& state);

}  // namespace tavrelo::plan
