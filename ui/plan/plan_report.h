// The plan as a printed report on A4: the inputs, both patterns side by side with the costs,
// net savings and break-even months, the chart, and the schedule of the pattern that saves
// more (and of the one on the schedule tab when that is the other) across pages, its column
// titles repeated whole on each. The same pages go to a PDF file and to a printer.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// Schedule rows under the chart on the second page, and on each page after it.
inline constexpr int kScheduleRowsUnderChart = 25;
inline constexpr int kScheduleRowsPerPage = 48;

// Pages of a report listing schedules of these many rows, in order, while the summary fits on
// its page (the report kit counts the pages it paints for the footers by itself).
int ReportPageCount(const std::vector<std::size_t>& rows);
// The rows of each schedule the report lists: the pattern that saves more after the costs,
// then the schedule tab's pattern when it is the other.
std::vector<std::size_t> ReportScheduleRows(const ReportData& data);

// Sets `device` up for A4 portrait with the report's margins and paints the report on it.
// Returns an empty text, or a Japanese message when the device would not take the pages.
QString PaintReport(QPagedPaintDevice& device, const ReportData& data);

}  // namespace tavrelo::plan
