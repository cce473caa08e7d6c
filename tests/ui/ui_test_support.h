#pragma once
// Shared by the window tests: a fixed date, an opened main window, reading its controls, and
// a watcher that records and closes the modal message boxes a command shows.
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "control_names.h"
#include "look.h"
#include "main_window.h"
#include "qt_form.h"
#include "qt_text.h"
#include "test_dates.h"
#include "values.h"

namespace tavrelo::testing {

// The main window after start-up (without the version box), active, focus in txtDebt.
inline std::unique_ptr<MainWindow> OpenWindow(DateSource today = August2002) {
    auto window = std::make_unique<MainWindow>(today);
    window->start(MainWindow::VersionBox::Skip);
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
}

template <typename Widget = QWidget>
Widget* Control(const QWidget* window, const QString& name) {
    return window->findChild<Widget*>(name);
}

inline QString BoxText(const QWidget* window, const QString& name) {
    const auto* box = Control<QLineEdit>(window, name);
    return box ? box->text() : QStringLiteral("<missing %1>").arg(name);
}

inline void SetBoxText(const QWidget* window, const QString& name, const QString& text) {
    if (auto* box = Control<QLineEdit>(window, name)) box->setText(text);
}

// The fifteen result texts, column by column, each column in table order.
inline QStringList ResultTexts(const QWidget* window) {
    QStringList texts;
    for (int column = 0; column < static_cast<int>(kResultColumnCount); ++column) {
        for (std::string_view family : kResultFamilies) {
            const auto* label = Control<QLabel>(window, ResultLabelName(family, column));
            texts << (label ? label->text() : QStringLiteral("<missing>"));
        }
    }
    return texts;
}

inline QStringList AllZeroResults() { return QStringList(15, QStringLiteral("0")); }

// The worked example refinanced in August 2002, lowering every payment.
inline QStringList WorkedExampleResults() {
    return {"27,969", "168,878", "10", "1", "6,930,687",  //
            "23,901", "142,850", "10", "1", "5,891,871",  //
            "4,068",  "26,028",  "0",  "0", "1,038,816"};
}

// The same, shortening the remaining term.
inline QStringList WorkedExampleShortenedResults() {
    return {"27,969", "168,878", "10", "1", "6,930,687",  //
            "27,969", "168,878", "8",  "7", "5,751,733",  //
            "0",      "0",       "1",  "6", "1,178,954"};
}

inline QString FocusedName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

// A test object whose every test function starts with a freshly opened main window.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<MainWindow> window_;

private slots:
    void initTestCase() {
        InstallLook();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() {
        window_ = OpenWindow();
        QVERIFY(window_);
        QCOMPARE(FocusedName(), QStringLiteral("txtDebt"));
    }
    void cleanup() { window_.reset(); }
};

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttonCount = 0;
    bool okButton = false;
    bool modal = false;
    bool ownerVisible = false;  // the watched window, while the box was up
    QWidget* parent = nullptr;
};

// Watches for modal message boxes from construction on; records each and closes it with OK.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(const QWidget* owner = nullptr) : owner_(owner) {
        connect(&timer_, &QTimer::timeout, this, &BoxCloser::poll);
        timer_.start(5);
    }

    std::vector<SeenBox> seen;

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        SeenBox record;
        record.title = box->windowTitle();
        record.text = box->text();
        record.icon = box->icon();
        record.buttonCount = box->buttons().size();
        record.okButton = box->button(QMessageBox::Ok) != nullptr;
        record.modal = box->isModal();
        record.ownerVisible = owner_ && owner_->isVisible();
        record.parent = box->parentWidget();
        seen.push_back(record);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    const QWidget* owner_;
    QTimer timer_;
};

}  // namespace tavrelo::testing
