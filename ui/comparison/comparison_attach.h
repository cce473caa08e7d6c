// The comparison face put into the plan window: its way beside the plan's two, its commands in
// the File menu, its state kept with the window's, a file opened at start.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tavrelo::plan {
class PlanWindow;
}

namespace tavrelo::comparison {

class ComparisonFace;

// Adds the face's way and commands to `window`. The face itself is made when first shown or
// asked for, with what the last run left of it; it is shown at once when it was shown at the
// end of that run.
void AttachComparisonFace(plan::PlanWindow& window);

// The face of a window it was attached to, made now if it was not yet.
ComparisonFace& ComparisonFaceOf(plan::PlanWindow& window);

// Opens the comparison file `path` in the face and shows the face; the Japanese message of a
// file that cannot be opened (the face then keeps what it showed), or empty.
QString OpenComparisonAtStart(plan::PlanWindow& window, const QString& path);

}  // namespace tavrelo::comparison
