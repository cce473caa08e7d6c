// The font of the reports: the main window's Japanese gothic at a size in points.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace tavrelo::report {

QFont ReportFont(double points, bool bold = false);

}  // namespace tavrelo::report
