// The plan program's title: its window's caption, its files' and printouts' title, and the
// foot of every page of its reports.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tavrelo {

inline const QString kPlanTitle = QStringLiteral("Tavrelo 借り換えプラン");

}  // namespace tavrelo
