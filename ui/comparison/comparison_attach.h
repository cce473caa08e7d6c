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

// Adds the face to `window` and restores what the last run left of it (the face shown again
// when it was shown at the end).
ComparisonFace* AttachComparisonFace(plan::PlanWindow& window);

// Opens the comparison file `path` in the face and shows the face; the Japanese message of a
// file that cannot be opened (the face then keeps what it showed), or empty.
QString OpenComparisonAtStart(plan::PlanWindow& window, ComparisonFace& face, const QString& path);

}  // namespace tavrelo::comparison
