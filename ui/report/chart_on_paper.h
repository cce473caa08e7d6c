// A chart on a report's page: laid out as on a screen of a set width, then scaled onto the
// page whole, so that its fonts keep their proportions to it; black on white whatever the
// desktop's theme.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>

class QChart;

namespace tavrelo::report {

class ReportPages;

// Black text on white paper, for a chart's look.
QPalette PaperPalette();

// Paints `chart` across the page's width, `heightMm` tall, at the current position (on the
// next page when it does not fit on this one) and moves down past it. Returns how many device
// pixels of the page one pixel of the chart's layout takes, for what is painted beside it.
// `chart` must not be in a scene; it is in none again afterwards.
double PaintChartOnPaper(ReportPages& pages, QChart& chart, double heightMm);

}  // namespace tavrelo::report
