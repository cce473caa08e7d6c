// What the plan window remembers between runs: the last inputs, its geometry and the folder
// it last saved in (QSettings).
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include "plan_inputs.h"

class QSettings;

namespace tavrelo::plan {

struct RememberedState {
    PlanInputs inputs;
    QByteArray geometry;   // QWidget::saveGeometry(); empty when none was kept
    int schedulePattern = 0;
    QString saveFolder;    // the folder of the last file saved; empty when none was kept
    // LoadState: something the file held could not be used and `fallback`'s value took its
    // place (an entry of the wrong type or size, another format, a file that does not read).
    bool dropped = false;
};

// The state a previous run left in `settings`. A file that cannot be read, that another
// program or version wrote, or an entry of the wrong type or size gives `fallback`'s value
// for what it touches; nothing in the file can make this fail.
RememberedState LoadState(QSettings& settings, const RememberedState& fallback);

// The folder a save dialog opens in: `remembered` while it is an existing folder named by an
// absolute path, otherwise the user's documents folder, or their home when that is missing.
QString SaveFolder(const QString& remembered);

// Replaces what `settings` holds for the window with `state`.
void SaveState(QSettings& settings, const RememberedState& state);

}  // namespace tavrelo::plan
