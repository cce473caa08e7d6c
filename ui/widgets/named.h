// A control named for the tests and for assistive technology as it is made.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tavrelo {

// `widget` with its objectName `name` and its accessibleName `accessibleName`.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

}  // namespace tavrelo
