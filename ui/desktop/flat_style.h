// The flat style of the main window's text boxes and list.
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

namespace tavrelo {

// Fusion with flat text boxes and drop-down lists: a single thin line in the window text
// colour as the border, the base colour inside, no rounded corners or shading. A focused
// drop-down list shows its current entry highlighted, and opens its entries below itself
// in its own colours.
class FlatStyle : public QProxyStyle {
public:
    FlatStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    // Fusion's icons; those of the menu bar's button for menus that do not fit are read from
    // their files only when that button is first shown.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace tavrelo
