// The desktop's own style with edges and disabled texts that can be seen on its palette.
// SPDX-License-Identifier: MIT
#include "plan_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "plan_palette.h"

namespace tavrelo::plan {

PlanStyle::PlanStyle(const QString& key) : QProxyStyle(key.isEmpty() ? nullptr : QStyleFactory::create(key)) {}

void PlanStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_FrameLineEdit && element != PE_IndicatorRadioButton) return;
    // The style's own edge, often a shade of the window itself, gets a visible line over it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const bool focused = option->state & State_HasFocus;
    QPen pen(focused ? option->palette.color(QPalette::Highlight) : EdgeColor(option->palette));
    pen.setWidthF(1.0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QRectF area = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton) painter->drawEllipse(area);
    else painter->drawRoundedRect(area, 2, 2);
    painter->restore();
}

void PlanStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    // A disabled button's caption, which many palettes grey to 1.6 : 1, readable at 3 : 1.
    if (element == CE_PushButtonLabel && !(option->state & State_Enabled)) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton readable = *button;
            ReadableDisabledTexts(readable.palette);
            QProxyStyle::drawControl(element, &readable, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace tavrelo::plan
