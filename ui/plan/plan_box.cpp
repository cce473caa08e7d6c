// A text box of the plan window whose check can fail, and what a screen reader learns of it.
// SPDX-License-Identifier: MIT
#include "plan_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QStyle>

#include "plan_palette.h"

namespace tavrelo::plan {
namespace {

// Qt's own interface for a line edit is not public, so the box has its own: the text and
// editing interfaces a screen reader reads and types through. A failing check is told by the
// description, which holds its message: Qt 6.4 has no state for an invalid entry (its `invalid`
// means an object that is gone, and a screen reader may drop such a box).
class BoxInterface : public QAccessibleWidget,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface {
public:
    explicit BoxInterface(PlanBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !box()->isReadOnly()) box()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QRect characterRect(int offset) const override {
        // The text is right-aligned: measured from the cursor rectangle's place at `offset`.
        const QFontMetrics metrics = box()->fontMetrics();
        const QString text = box()->text();
        const int width = metrics.horizontalAdvance(text.mid(offset, 1));
        const QRect contents = box()->contentsRect();
        const int right = contents.right() - box()->textMargins().right() - 2;
        const int x = right - metrics.horizontalAdvance(text.mid(offset));
        const QRect local(x, contents.top(), width, contents.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { box()->setCursorPosition(end); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (box()->isReadOnly()) return;
        QString now = box()->text();
        now.replace(start, end - start, text);
        box()->setText(now);
    }

private:
    PlanBox* box() const { return static_cast<PlanBox*>(widget()); }
};

QAccessibleInterface* BoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(PlanBox::staticMetaObject.className()) && object->isWidgetType())
        return new BoxInterface(static_cast<PlanBox*>(object));
    return nullptr;
}

}  // namespace

PlanBox::PlanBox(QWidget* parent) : QLineEdit(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(BoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ShowFailingMark(QLineEdit* box, bool shown) {
    for (QAction* action : box->actions()) {
        box->removeAction(action);
        delete action;
    }
    if (!shown) {
        box->setPalette(QPalette());
        return;
    }
    auto* mark = new QAction(box->style()->standardIcon(QStyle::SP_MessageBoxWarning),
                             QStringLiteral("入力に誤りがあります"), box);
    box->addAction(mark, QLineEdit::TrailingPosition);
    for (QObject* button : mark->associatedObjects())
        if (button != box) button->setObjectName(box->objectName() + QStringLiteral("Mark"));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, AlertColor(palette));
    box->setPalette(palette);
}

void PlanBox::setFailing(bool failing, const QString& message) {
    if (failing_ != failing) {
        failing_ = failing;
        setProperty("failing", failing);
        ShowFailingMark(this, failing);
    }
    setAccessibleDescription(failing ? message : QString());
}

}  // namespace tavrelo::plan
