// The font of the reports.
// SPDX-License-Identifier: MIT
#include "report_font.h"

#include "look.h"

namespace tavrelo::report {

QFont ReportFont(double points, bool bold) {
    QFont font(FormFont().family());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace tavrelo::report
