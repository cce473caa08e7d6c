/*
 * Turns the tables of controls and menus into live Qt widgets and actions. BuildControls walks the
 * control table once: a helper for the kind makes the widget as a child of the client area, which
 * then owns it, and the loop adds name, accessible name and geometry. Stacking and tab order come
 * after the loop, since they relate finished widgets to one another. BuildMenus walks its table in
 * order, so an entry lands in the menu row last met before it. Clicks and menu choices leave here
 * as a Command passed to the CommandRunner.
 */
#include "form_builder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "input_box.h"
#include "look.h"
#include "qt_text.h"

namespace tavrelo {
namespace {

// What a screen reader reads for a control: its own name in the table, or its text.
QString AccessibleName(const ControlSpec& spec) {
    // A name from the table is used as it stands; a text loses its mnemonic marks, so "&Open" is
    // read as "Open".
    if (!spec.accessibleName.empty()) return ToQString(spec.accessibleName);
    QString text = ToQString(spec.text);
    return text.remove(u'&');
}

QWidget* MakeLabel(const ControlSpec& spec, QWidget* parent, const QPalette& system) {
    auto* label = new QLabel(ToQString(spec.text), parent);
    const LabelLook look = LookOf(spec.style);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((look.align == TextAlign::Right ? Qt::AlignRight : Qt::AlignHCenter) |
                        Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(look.back, system));
    palette.setColor(QPalette::WindowText, ToQColor(look.text, system));
    label->setPalette(palette);
    // QLabel paints its Window colour only with this on, so an unfilled label shows the client
    // area behind it.
    label->setAutoFillBackground(look.filled);
    if (look.bordered) {
        // A plain box frame is drawn in the text colour: one thin line, no 3-D edge.
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(1);
        // With a frame and no indent set, QLabel derives one from the font; this fixes the gap
        // between right-aligned text and the line at two pixels.
        if (look.align == TextAlign::Right) label->setIndent(2);
    }
    if (spec.style == LabelStyle::Notice) label->setFont(NoticeFont());
    return label;
}

QWidget* MakeTextBox(const ControlSpec& spec, QWidget* parent, const QPalette& system) {
    auto* box = new InputBox(parent);
    box->setLengthLimit(spec.lengthLimit);
    box->setText(ToQString(spec.text));
    // These hints only steer an input method or on-screen keyboard; they reject no character.
    box->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    ApplyInputLook(box, system);
    return box;
}

QWidget* MakeList(QWidget* parent, const QPalette& system) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, ToQColor(kListBack, system));
    palette.setColor(QPalette::Text, ToQColor(kListText, system));
    // Styles commonly draw the closed box of a non-editable list with ButtonText and its popup
    // with Text, so both get the same colour.
    palette.setColor(QPalette::ButtonText, ToQColor(kListText, system));
    list->setPalette(palette);
    return list;
}

QWidget* MakeButton(const ControlSpec& spec, QWidget* parent, const CommandRunner& run) {
    // Push buttons keep the style's own face colour. Enter on a focused button is handled
    // by the window, so no button is auto-default.
    auto* button = new QPushButton(ToQString(spec.text), parent);
    button->setAutoDefault(false);
    button->setDefault(spec.command == Command::Calculate);
    const Command command = spec.command;
    // The lambda holds copies, because the table row and the caller's runner need not live as long
    // as the button.
    QObject::connect(button, &QPushButton::clicked, button, [run, command] { run(command); });
    return button;
}

}  // namespace

void ApplyInputLook(QLineEdit* box, const QPalette& system) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, ToQColor(kInputBack, system));
    palette.setColor(QPalette::Text, ToQColor(kInputText, system));
    box->setPalette(palette);
    box->setFocusPolicy(Qt::StrongFocus);
}

void BuildControls(QWidget* client, const TwipsScale& scale, const CommandRunner& run) {
    // Taken once, so that all controls resolve their system colours against the same palette.
    const QPalette system = QApplication::palette();
    std::vector<std::pair<int, QWidget*>> focusOrder;
    std::vector<QWidget*> onTop;
    for (const ControlSpec& spec : MainWindowControls()) {
        QWidget* widget = nullptr;
        // Each kind has to produce a widget here: the shared steps after the switch use it
        // unchecked.
        switch (spec.kind) {
            case ControlKind::Label:
                widget = MakeLabel(spec, client, system);
                break;
            case ControlKind::TextBox:
                widget = MakeTextBox(spec, client, system);
                onTop.push_back(widget);
                break;
            case ControlKind::List:
                widget = MakeList(client, system);
                onTop.push_back(widget);
                break;
            case ControlKind::Button:
                widget = MakeButton(spec, client, run);
                break;
        }
        widget->setObjectName(ToQString(spec.name));
        widget->setAccessibleName(AccessibleName(spec));
        widget->setGeometry(scale.ToPixels(spec.rect));
        if (spec.focusOrder >= 0) focusOrder.emplace_back(spec.focusOrder, widget);
    }
    // Qt stacks later siblings above earlier ones, so a label further down the table could cover
    // an input. Raising the inputs last prevents that and keeps their own order.
    for (QWidget* widget : onTop) widget->raise();
    // Orders 2, -1, 0, 1 give the chain 0, 1, 2, the negative one being left out. Links are made
    // front to back because setTabOrder moves the second widget behind the first. Orders should
    // differ, as std::sort puts equal ones in no fixed order.
    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i) {
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    }
}

void BuildMenus(QMenuBar* bar, const CommandRunner& run) {
    // The table must begin with a Menu row, since separators and entries are added to the current
    // menu. Menu rows go on the bar itself, so menus do not nest.
    QMenu* menu = nullptr;
    for (const MenuSpec& spec : MainWindowMenus()) {
        const QString name = ToQString(spec.name);
        if (spec.kind == MenuKind::Menu) {
            menu = bar->addMenu(ToQString(spec.caption));
            menu->setFont(bar->font());  // a menu is a window of its own and inherits no font
            menu->setObjectName(name);
            menu->setAccessibleName(ToQString(spec.caption).remove(u'&'));
            continue;
        }
        QAction* action = spec.kind == MenuKind::Separator
                              ? menu->addSeparator()
                              : menu->addAction(ToQString(spec.caption));
        action->setObjectName(name);
        if (spec.kind == MenuKind::Entry) {
            const Command command = spec.command;
            QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
        }
    }
}

}  // namespace tavrelo
