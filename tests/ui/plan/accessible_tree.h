#pragma once
// What a screen reader finds of a window: its accessible objects walked from the window down,
// child by child, as the desktop's accessibility bridge hands them out; shared by the plan
// window's and the comparison face's tests.
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tavrelo::testing {

struct AccessibleNode {
    QAccessibleInterface* object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString path;  // the object names from the window down, for a failure's message
};

// The objects below `top` that are shown (an object that is not shown hides what is in it).
inline QList<AccessibleNode> ShownAccessibleObjects(QWidget* top) {
    QList<AccessibleNode> found;
    const auto walk = [&found](const auto& self, QAccessibleInterface* parent, const QString& path) -> void {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (!child || child->state().invisible) continue;
            QString name = child->object() ? child->object()->objectName() : QString();
            if (name.isEmpty()) name = QString::number(i);
            const QString at = path + QLatin1Char('/') + name;
            found.append({child, child->role(), child->text(QAccessible::Name), at});
            // A table's cells are its own: the table is one control here.
            if (!child->tableInterface()) self(self, child, at);
        }
    };
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(top)) walk(walk, root, top->objectName());
    return found;
}

// The names a screen reader hears for the shown objects of one role.
inline QStringList ShownNames(QWidget* top, QAccessible::Role role) {
    QStringList names;
    for (const AccessibleNode& node : ShownAccessibleObjects(top))
        if (node.role == role) names << node.name;
    return names;
}

// The shown controls a screen reader could not name, or a test tool not find: each with its
// path and what it lacks. A list is read on Linux by its current item: it is
// named by the label that has it as buddy, which must say what it chooses.
inline QStringList UnnamedControls(QWidget* top) {
    static const QList<QAccessible::Role> controls = {
        QAccessible::PushButton, QAccessible::RadioButton, QAccessible::CheckBox, QAccessible::EditableText,
        QAccessible::ComboBox,   QAccessible::Table,       QAccessible::SpinBox,  QAccessible::PageTab,
        QAccessible::Slider,     QAccessible::ButtonMenu,  QAccessible::ButtonDropDown};
    QStringList faults;
    for (const AccessibleNode& node : ShownAccessibleObjects(top)) {
        if (!controls.contains(node.role)) continue;
        const QObject* object = node.object->object();
        if (node.name.trimmed().isEmpty()) faults << node.path + QStringLiteral(": no name");
        // A tab is a part of its tab bar, found by its text.
        if (node.role != QAccessible::PageTab && (!object || object->objectName().isEmpty()))
            faults << node.path + QStringLiteral(": no object name");
        if (node.role != QAccessible::ComboBox) continue;
        const auto labels = node.object->relations(QAccessible::Label);
        const QString label = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        const auto* list = qobject_cast<const QComboBox*>(object);
        if (label.trimmed().isEmpty()) faults << node.path + QStringLiteral(": a list without its label");
        else if (list && label == list->currentText()) faults << node.path + QStringLiteral(": labelled by its value");
    }
    return faults;
}

}  // namespace tavrelo::testing
