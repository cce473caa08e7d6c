// How the comparison face's controls are made: each named for the tests and for assistive
// technology, captions without their access keys, its buttons and its tables.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "named.h"

class QPushButton;
class QTableView;
class QWidget;

namespace tavrelo::comparison {

// A caption as it is read out: without its access key and its closing colon.
QString Plain(QString caption);

QPushButton* Button(const QString& caption, const char* name, QWidget* parent);

// A table that grows with its rows and wraps its cells; Tab leaves it.
QTableView* Table(const char* name, const QString& accessibleName, QWidget* parent);

// A results table's rows are `lines` lines high, its columns as wide as their widest cell or
// title whenever its figures change, so that no figure is cut to 「…」, and the table as wide
// as its columns.
void FitColumnsToFigures(QTableView* view, int lines);

}  // namespace tavrelo::comparison
