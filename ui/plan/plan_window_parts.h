// What the plan window's files share: its title (from the report kit, which its reports and its
// comparison face use too) and the helpers that name its controls.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QString>

#include "named.h"
#include "plan_title.h"

namespace tavrelo::plan {

// `content` in a frameless area that scrolls it, named for it.
inline QScrollArea* Scrolling(QWidget* content, QWidget* parent, const QString& name) {
    auto* area = Named(new QScrollArea(parent), name, content->accessibleName());
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

}  // namespace tavrelo::plan
