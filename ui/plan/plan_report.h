// The plan as a printed report on A4: the inputs, both patterns side by side with the costs,
// net savings and break-even months, the chart, and the schedule of the pattern that saves
// more (and of the one on the schedule tab when that is the other) across pages, its column
// titles repeated whole on each. The same pages go to a PDF file and to a printer.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QString>

#include "plan.h"
#include "plan_inputs.h"

class QPagedPaintDevice;

namespace tavrelo::plan {

struct ReportData {
    PlanInputs inputs;
    Plan plan;
    // The pattern shown on the schedule tab: listed after the one that saves more when it is
    // the other, and the one listed when both save the same.
    PlanPattern schedulePattern = PlanPattern::ReducePayment;
    QDate made;                                    // the date printed on it
};

// Sets `device` up for A4 portrait with the report's margins and paints the report on it.
// Returns an empty text, or a Japanese message when the device would not take the pages.
QString PaintReport(QPagedPaintDevice& device, const ReportData& data);

}  // namespace tavrelo::plan
