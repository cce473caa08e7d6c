// Building the main window's controls and menu bar from the layout tables.
// SPDX-License-Identifier: MIT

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

#include "control_names.h"
#include "input_box.h"
#include "look.h"
#include "qt_text.h"

namespace tavrelo {
namespace {

// What a screen reader reads for a control: its own name in the table, or its text.
QString AccessibleName(const ControlEntry& entry) {
    if (!entry.accessibleName.empty()) return ToQString(entry.accessibleName);
    QString text = ToQString(entry.text);
    return text.remove(u'&');
}

QWidget* MakeLabel(const ControlEntry& entry, QWidget* parent, const QPalette& system) {
    auto* label = new QLabel(ToQString(entry.text), parent);
    const LabelLook look = LookOf(entry.style);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((look.align == TextAlign::Right ? Qt::AlignRight : Qt::AlignHCenter) |
                        Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(look.back, system));
    palette.setColor(QPalette::WindowText, ToQColor(look.text, system));
    label->setPalette(palette);
    label->setAutoFillBackground(look.filled);
    if (look.bordered) {
        // A plain box frame is drawn in the text colour: one thin line, no 3-D edge.
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(1);
        if (look.align == TextAlign::Right) label->setIndent(2);
    }
    if (entry.style == LabelStyle::Notice) label->setFont(NoticeFont());
    return label;
}

QWidget* MakeTextBox(const ControlEntry& entry, QWidget* parent, const QPalette& system) {
    auto* box = new InputBox(parent);
    box->setLengthLimit(entry.lengthLimit);
    box->setText(ToQString(entry.text));
    // The boxes take numbers: composition starts in half-width Latin digits.
    box->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    ApplyInputLook(box, system);
    return box;
}

QWidget* MakeList(QWidget* parent, const QPalette& system) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, ToQColor(kListBack, system));
    palette.setColor(QPalette::Text, ToQColor(kListText, system));
    palette.setColor(QPalette::ButtonText, ToQColor(kListText, system));
    list->setPalette(palette);
    return list;
}

QWidget* MakeButton(const ControlEntry& entry, QWidget* parent, const CommandRunner& run) {
    // Push buttons keep the style's own face colour. Enter on a focused button is handled
    // by the window, so no button is auto-default.
    auto* button = new QPushButton(ToQString(entry.text), parent);
    button->setAutoDefault(false);
    button->setDefault(entry.command == Command::Calculate);
    const Command command = entry.command;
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
    const QPalette system = client->palette();
    std::vector<std::pair<int, QWidget*>> focusOrder;
    std::vector<QWidget*> onTop;
    for (const ControlEntry& entry : MainWindowControls()) {
        QWidget* widget = nullptr;
        switch (entry.kind) {
            case ControlKind::Label:
                widget = MakeLabel(entry, client, system);
                break;
            case ControlKind::TextBox:
                widget = MakeTextBox(entry, client, system);
                onTop.push_back(widget);
                break;
            case ControlKind::List:
                widget = MakeList(client, system);
                onTop.push_back(widget);
                break;
            case ControlKind::Button:
                widget = MakeButton(entry, client, run);
                break;
        }
        widget->setObjectName(ToQString(entry.name));
        widget->setAccessibleName(AccessibleName(entry));
        widget->setGeometry(scale.toPixels(entry.rect));
        if (entry.focusOrder >= 0) focusOrder.emplace_back(entry.focusOrder, widget);
    }
    for (QWidget* widget : onTop) widget->raise();
    // Where the list's own name is its current entry, as on Linux, the caption names it.
    if (auto* caption = client->findChild<QLabel*>(ToQString(kListCaption)))
        caption->setBuddy(client->findChild<QComboBox*>(ToQString(kSimTypeList)));
    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i) {
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    }
}

void BuildMenus(QMenuBar* bar, const CommandRunner& run) {
    QMenu* menu = nullptr;
    for (const MenuEntry& entry : MainWindowMenus()) {
        const QString name = ToQString(entry.name);
        if (entry.kind == MenuKind::Menu) {
            menu = bar->addMenu(ToQString(entry.caption));
            // A menu is a window of its own and inherits neither font nor palette.
            menu->setFont(bar->font());
            QPalette palette = bar->palette();
            palette.setResolveMask(~QPalette::ResolveMask{0});  // every role, as the bar has it
            menu->setPalette(palette);
            menu->setObjectName(name);
            menu->setAccessibleName(ToQString(entry.caption).remove(u'&'));
            continue;
        }
        QAction* action = entry.kind == MenuKind::Separator
                              ? menu->addSeparator()
                              : menu->addAction(ToQString(entry.caption));
        action->setObjectName(name);
        if (entry.kind == MenuKind::Entry) {
            const Command command = entry.command;
            QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
        }
    }
}

}  // namespace tavrelo
