// The plan as a printed report on A4: the inputs, both patterns side by side with the costs,
// net savings and break-even months, the chart, and the schedule of one pattern across pages,
// its column titles repeated on each. The same pages go to a PDF file and to a printer.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDate>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "plan.h"
#include "plan_inputs.h"

class QPagedPaintDevice;

namespace tavrelo::plan {

struct ReportData {
    PlanInputs inputs;
    Plan plan;
    std::int16_t schedulePattern = ReducePayment;  // whose schedule the report lists
    QDate made;                                    // the date printed on it
};

// Schedule rows under the chart on the second page, and on each page after it.
inline constexpr int kScheduleRowsUnderChart = 25;
inline constexpr int kScheduleRowsPerPage = 48;

// Pages of a report whose schedule has `rows` rows.
int ReportPageCount(std::size_t rows);

// Sets `device` up for A4 portrait with the report's margins and paints the report on it.
// Returns an empty text, or a Japanese message when the device would not take the pages.
QString PaintReport(QPagedPaintDevice& device, const ReportData& data);

}  // namespace tavrelo::plan
