// What a screen reader reads for the result cells of the main window.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace tavrelo {

// A result cell read out whole: its row, its column, its figure and its unit, such as
// "毎月返済額 現状 27,969 円" for the cell named "毎月返済額 現状（円）" that shows "27,969".
QString ResultCellDescription(const QString& cellName, const QString& figure);

// Gives each of the fifteen result cells under `client` the description of the figure it
// shows, and tells assistive technology about every description that changed.
void DescribeResultCells(QWidget* client);

}  // namespace tavrelo
