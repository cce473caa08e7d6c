#include "qt_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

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
Widget* QtForm::Find(std::string_view name) const {
    return root_->findChild<Widget*>(ToQString(name));
}

std::string QtForm::Text(std::string_view control) {
    const auto* box = Find<QLineEdit>(control);
    return box ? box->text().toStdString() : std::string();
}

void QtForm::SetText(std::string_view control, std::string_view text) {
    if (auto* box = Find<InputBox>(control)) {
        box->showText(ToQString(text));
    } else if (auto* line = Find<QLineEdit>(control)) {
        line->setText(ToQString(text));
    }
}

void QtForm::SetSelStart(std::string_view control, int start) {
    if (auto* box = Find<QLineEdit>(control)) {
        box->setCursorPosition(Utf16Index(box->text(), start));
    }
}

void QtForm::SetSelLength(std::string_view control, int length) {
    auto* box = Find<QLineEdit>(control);
    if (!box) return;
    const QString text = box->text();
    const int from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int to = Utf16Index(text, CharacterIndex(text, from) + length);
    box->setSelection(from, to - from);
}

int QtForm::ListIndex(std::string_view control) {
    const auto* list = Find<QComboBox>(control);
    return list ? list->currentIndex() : -1;
}

void QtForm::SetListIndex(std::string_view control, int index) {
    if (auto* list = Find<QComboBox>(control)) list->setCurrentIndex(index);
}

void QtForm::AddListItem(std::string_view control, std::string_view text, int index) {
    if (auto* list = Find<QComboBox>(control)) list->insertItem(index, ToQString(text));
}

void QtForm::SetCaption(std::string_view family, int column, std::string_view text) {
    if (auto* label = root_->findChild<QLabel*>(ResultLabelName(family, column))) {
        label->setText(ToQString(text));
    }
}

void QtForm::SetFocus(std::string_view control) {
    auto* widget = Find<QWidget>(control);
    if (!widget) return;
    // Keystrokes reach the control only in the active window, which a closed message box
    // does not always hand back by itself.
    QWidget* window = widget->window();
    if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

void QtForm::ShowMessage(std::string_view text, MessageStyle style, std::string_view title) {
    QWidget* window = root_->window();
    QMessageBox box(
        style == MessageStyle::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
        ToQString(title), MessageBoxText(text), QMessageBox::Ok,
        window->isVisible() ? window : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("msgBox"));
    box.setAccessibleName(ToQString(title));
    // Each new box's OK button gets a new icon, and once painted its picture takes a new
    // entry in Qt's pixmap cache (about 2 KB a box, until the cache holds 10 MB). One icon
    // for every box keeps that to a single entry.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok); ok && !ok->icon().isNull()) {
        if (ok_icon_.isNull()) ok_icon_ = ok->icon();
        ok->setIcon(ok_icon_);
    }
    box.exec();
}

}  // namespace tavrelo
