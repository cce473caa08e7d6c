// What the plan window remembers between runs: the last inputs, its geometry and the folder
// it last saved in (QSettings).
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include "plan_inputs.h"

class QSettings;
class QVariant;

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

// Whether a geometry that QWidget::saveGeometry wrote is whole and puts a window at least
// `least` in size wholly inside one of `screens` (their available areas): in its normal
// state, and in the state it was saved in unless that is maximized or full screen. A
// truncated, foreign or damaged entry, one the screens have since shrunk under, or one far
// off any screen does not fit; the window then keeps its default size.
bool GeometryFits(const QByteArray& geometry, const QList<QRect>& screens, QSize least);

// The available area of each screen there is now.
QList<QRect> AvailableScreenAreas();

// The folder a save dialog opens in: `remembered` while it is an existing folder named by an
// absolute path, otherwise the user's documents folder, or their home when that is missing.
QString SaveFolder(const QString& remembered);

// Whether a settings entry holds a text, as QSettings reads back what it wrote itself to its
// own file (a number or a flag comes back as its text); anything else was not written so.
bool IsSettingsText(const QVariant& value);

// Replaces what `settings` holds for the window with `state`.
void SaveState(QSettings& settings, const RememberedState& state);

}  // namespace tavrelo::plan
