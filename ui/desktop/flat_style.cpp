// The flat style of the main window's text boxes and list.
// SPDX-License-Identifier: MIT

#include "flat_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "deferred_icon.h"

namespace tavrelo {
namespace {

void DrawLineBorder(QPainter* painter, const QRect& rect, const QPalette& palette) {
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(palette.color(QPalette::WindowText));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
}

const QStyleOptionComboBox* ChooseOnlyList(const QStyleOption* option) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    return combo && !combo->editable ? combo : nullptr;
}

int ArrowWidth(const QRect& rect) { return std::max(12, rect.height() - 4); }

}  // namespace

FlatStyle::FlatStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelLineEdit: {
            painter->save();
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (frame && frame->lineWidth > 0)
                DrawLineBorder(painter, option->rect, option->palette);
            painter->restore();
            return;
        }
        case PE_FrameLineEdit:
            painter->save();
            DrawLineBorder(painter, option->rect, option->palette);
            painter->restore();
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    const QStyleOptionComboBox* combo = control == CC_ComboBox ? ChooseOnlyList(option) : nullptr;
    if (!combo) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    const QPalette& palette = combo->palette;
    painter->fillRect(combo->rect, palette.brush(QPalette::Base));
    if (combo->state & State_HasFocus) {
        painter->fillRect(subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget),
                          palette.brush(QPalette::Highlight));
    }
    const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
    painter->fillRect(arrow, palette.brush(QPalette::Button));
    DrawLineBorder(painter, combo->rect, palette);
    painter->drawLine(arrow.left() - 1, arrow.top(), arrow.left() - 1, arrow.bottom());
    QStyleOption arrowOption(*combo);
    arrowOption.rect = arrow;
    arrowOption.palette.setColor(QPalette::ButtonText, palette.color(QPalette::WindowText));
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrowOption, painter, widget);
    painter->restore();
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const QStyleOptionComboBox* combo =
        element == CE_ComboBoxLabel ? ChooseOnlyList(option) : nullptr;
    if (combo && (combo->state & State_HasFocus)) {
        // The label may be drawn in the pen, the text or the button text colour.
        QStyleOptionComboBox highlighted(*combo);
        const QColor text = combo->palette.color(QPalette::HighlightedText);
        highlighted.palette.setColor(QPalette::Text, text);
        highlighted.palette.setColor(QPalette::ButtonText, text);
        painter->save();
        painter->setPen(text);
        QProxyStyle::drawControl(element, &highlighted, painter, widget);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QIcon FlatStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        // Made later, when the widget may be gone: the icon depends only on the direction.
        const Qt::LayoutDirection direction =
            option ? option->direction : widget ? widget->layoutDirection()
                                                : QGuiApplication::layoutDirection();
        const QPointer<QStyle> base = baseStyle();
        return DeferredIcon([base, icon, direction] {
            QStyleOption made;
            made.direction = direction;
            const QStyle* style = base ? base.data() : QApplication::style();
            return style->standardIcon(icon, &made);
        });
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;  // a plain list below the box, not a menu over it
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
    const QStyleOptionComboBox* combo = control == CC_ComboBox ? ChooseOnlyList(option) : nullptr;
    if (!combo) return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect inner = combo->rect.adjusted(1, 1, -1, -1);
    const int arrowWidth = ArrowWidth(combo->rect);
    switch (subControl) {
        case SC_ComboBoxArrow:
            return QRect(inner.right() - arrowWidth + 1, inner.top(), arrowWidth, inner.height());
        case SC_ComboBoxEditField:
            return inner.adjusted(0, 0, -arrowWidth - 1, 0);
        case SC_ComboBoxFrame:
            return combo->rect;
        case SC_ComboBoxListBoxPopup:
            return combo->rect;
        default:
            return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

}  // namespace tavrelo
