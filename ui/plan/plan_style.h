// The desktop's own style with edges that can be seen: text box frames and radio button rings
// drawn at 3 : 1 or more against the window, and disabled texts kept readable, in light and
// dark palettes alike.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace tavrelo::plan {

class PlanStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps the style named `key` (the desktop's), or the default style when it is empty.
    explicit PlanStyle(const QString& key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace tavrelo::plan
