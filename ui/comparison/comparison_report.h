// The comparison as a printed report on A4: the inputs (current loan, offers, scenarios, tax
// credit), the sentence, the grid of advantages, each offer's figures and warnings, and the
// chart of the payments under each scenario. The same pages go to a PDF file and a printer.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "comparison_input.h"
#include "comparison_result.h"

class QPagedPaintDevice;

namespace tavrelo::comparison {

// Sets `device` up for A4 portrait and paints the report; an empty text, or a Japanese
// message when the device would not take the pages.
QString PaintComparisonReport(QPagedPaintDevice& device, const ComparisonInput& input, const ComparisonResult& result);

}  // namespace tavrelo::comparison
