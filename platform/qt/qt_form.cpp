// The form operations over a tree of Qt widgets.
// SPDX-License-Identifier: MIT

#include "qt_form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <memory>

#include "input_box.h"
#include "qt_text.h"

namespace tavrelo {
namespace {

// Position in UTF-16 units of the character (code point) with the given index.
int Utf16Index(const QString& text, int characters) {
    int units = 0;
    for (int seen = 0; seen < characters && units < text.size(); ++seen) {
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    }
    return units;
}

// Number of characters (code points) in the first `units` UTF-16 units of the text.
int CharacterIndex(const QString& text, int units) {
    int characters = 0;
    for (int i = 0; i < units && i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate()) ++characters;
    }
    return characters;
}

// A message box shown again and again. Closing a dialog drops the focus window without the
// focus change that would undo what Qt connects each time a window takes the focus, so a
// box whose window is shown again would keep one more connection each time (about 100
// bytes, and one more call on every change of its focus). After each showing the box goes
// back to a new box's state: no window, and no place of its own, so that it comes back
// with a new window, placed over its owner again.
class ReusedMessageBox : public QMessageBox {
public:
    ReusedMessageBox(Icon icon, QWidget* parent)
        : QMessageBox(icon, QString(), QString(), QMessageBox::Ok, parent) {}
    void releaseWindow() {
        destroy();
        move(0, 0);
        setAttribute(Qt::WA_Moved, false);
    }
};

}  // namespace

QString ResultLabelName(std::string_view family, int column) {
    return ToQString(family) + u'_' + QString::number(column);
}

QString MessageBoxText(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    const QString in = ToQString(text);
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        if (c == u'\n' || c == u'\r') {
            const QChar partner = c == u'\n' ? u'\r' : u'\n';
            if (i + 1 < in.size() && in.at(i + 1) == partner) ++i;
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

template <typename Widget>
Widget* QtForm::find(std::string_view name) const {
    return root_->findChild<Widget*>(ToQString(name));
}

std::string QtForm::Text(std::string_view control) {
    const auto* box = find<QLineEdit>(control);
    return box ? box->text().toStdString() : std::string();
}

void QtForm::SetText(std::string_view control, std::string_view text) {
    if (auto* box = find<InputBox>(control)) {
        box->showText(ToQString(text));
    } else if (auto* line = find<QLineEdit>(control)) {
        line->setText(ToQString(text));
    }
}

void QtForm::SetSelStart(std::string_view control, int start) {
    if (auto* box = find<QLineEdit>(control)) {
        box->setCursorPosition(Utf16Index(box->text(), start));
    }
}

void QtForm::SetSelLength(std::string_view control, int length) {
    auto* box = find<QLineEdit>(control);
    if (!box) return;
    const QString text = box->text();
    const int from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int to = Utf16Index(text, CharacterIndex(text, from) + length);
    box->setSelection(from, to - from);
}

int QtForm::ListIndex(std::string_view control) {
    const auto* list = find<QComboBox>(control);
    return list ? list->currentIndex() : -1;
}

void QtForm::SetListIndex(std::string_view control, int index) {
    if (auto* list = find<QComboBox>(control)) list->setCurrentIndex(index);
}

void QtForm::AddListItem(std::string_view control, std::string_view text, int index) {
    if (auto* list = find<QComboBox>(control)) list->insertItem(index, ToQString(text));
}

void QtForm::SetCaption(std::string_view family, int column, std::string_view text) {
    if (auto* label = root_->findChild<QLabel*>(ResultLabelName(family, column))) {
        label->setText(ToQString(text));
    }
}

void QtForm::SetFocus(std::string_view control) {
    auto* widget = find<QWidget>(control);
    if (!widget) return;
    // Keystrokes reach the control only in the active window, which a closed message box
    // does not always hand back by itself.
    QWidget* window = widget->window();
    if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

void QtForm::ShowMessage(std::string_view text, MessageStyle style, std::string_view title) {
    QWidget* window = root_->window();
    const bool warning = style == MessageStyle::Exclamation;
    const QMessageBox::Icon icon = warning ? QMessageBox::Warning : QMessageBox::Information;
    // The window keeps one box of each style: each new box's widgets would get a new palette
    // and a new OK icon, and Qt's pixmap cache a new picture of each (a few KB a box, until
    // the cache holds 10 MB). Before the window is on the screen, or while its box of this
    // style is up, a box of its own.
    QPointer<QMessageBox>& kept = boxes_[warning ? 0 : 1];
    const bool reuse = window->isVisible() && !(kept && kept->isVisible());
    if (reuse && !kept) kept = new ReusedMessageBox(icon, window);
    std::unique_ptr<QMessageBox> own;
    if (!reuse) {
        own = std::make_unique<QMessageBox>(icon, QString(), QString(), QMessageBox::Ok,
                                            window->isVisible() ? window : nullptr);
    }
    QMessageBox* box = reuse ? kept.data() : own.get();
    // The box looks like the window it speaks for, and blocks only that window: another
    // window of the program, such as the help, stays usable while the box is up.
    box->setPalette(window->palette());
    box->setFont(window->font());
    if (box->parentWidget()) box->setWindowModality(Qt::WindowModal);
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(QStringLiteral("msgBox"));
    box->setWindowTitle(ToQString(title));
    box->setText(MessageBoxText(text));
    box->setAccessibleName(ToQString(title));
    box->exec();
    if (reuse && kept) static_cast<ReusedMessageBox*>(kept.data())->releaseWindow();
}

}  // namespace tavrelo
