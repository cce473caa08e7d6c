// Shared by the plan window tests: a fixed date, a window over settings of its own, the
// example's texts as the plan core reads them, and reaching the window's controls.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "input_panel.h"
#include "plan.h"
#include "plan_look.h"
#include "plan_window.h"
#include "results_panel.h"

namespace tavrelo::plan::testing {

// 15 May 2026: the example was contracted in May 2016 and is refinanced in June 2026.
inline Date May2026() { return {2026, 5, 15}; }
inline constexpr int kCurrentYear = 2026;

// The example in the core's own terms, written out rather than taken from the window.
inline PlanTexts ExampleTexts() {
    PlanTexts texts;
    texts.way = LoanWay::Contract;
    texts.loan = {"3000", "0", "1.5", "35", "2016", "5", "2026", "6", "0.6"};
    texts.costs.texts = {"2.2", "0", "150000", "", "0", "0"};
    texts.costs.handlingUnit = FeeUnit::Percent;
    return texts;
}

// A home folder of the test's own, with a documents folder, for as long as it lives: what the
// save dialogs open in does not depend on the machine's home.
class ScopedHome {
public:
    explicit ScopedHome(bool withDocuments = true)
        : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")),
          hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral(".config"))));
        if (withDocuments) QDir(dir_.path()).mkdir(QStringLiteral("Documents"));
    }
    ~ScopedHome() {
        qputenv("HOME", home_);
        if (!hadConfig_) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", config_);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    QString path() const { return dir_.path(); }
    QString documents() const { return dir_.filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir dir_;
    QByteArray home_;
    QByteArray config_;
    bool hadConfig_;
};

// A window whose settings live in a folder of the test.
class WindowFixture {
public:
    WindowFixture() { open(); }

    void open() {
        window_ = std::make_unique<PlanWindow>(May2026, settingsFile());
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the plan window was not shown");
        // Its first results come once it has been painted.
        waitForResults();
    }
    void reopen() {
        window_->close();
        window_.reset();
        open();
    }
    QString settingsFile() const { return dir_.filePath(QStringLiteral("tavrelo-plan.ini")); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    PlanWindow& window() { return *window_; }

    QLineEdit* box(const char* key) { return window_->inputPanel()->box(key); }
    // Types into a box as the user does: the box emptied, then the new text; returns once
    // the window has recalculated, as it does when it next gets to its events.
    void type(const char* key, const QString& text) {
        QLineEdit* edit = box(key);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Keys for ASCII; anything else arrives whole, as a paste or an input method does.
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) QTest::keyClicks(edit, text);
        else edit->insert(text);
        waitForResults();
    }
    // Lets the window get to its events until it has recalculated the newest change.
    void waitForResults() {
        if (!QTest::qWaitFor([this] { return !window_->recalculationPending(); }))
            qWarning("the plan window did not recalculate");
    }
    QString figure(ResultLine line, int column) {
        return window_->resultsPanel()->figure(line, column)->text();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<PlanWindow> window_;
};

// The pattern whose schedule the window shows, as its list names it.
inline PlanPattern ShownSchedulePattern(const PlanWindow& window) {
    const QString shown = window.findChild<QComboBox*>(QStringLiteral("cboSchedulePattern"))->currentText();
    for (const PlanPattern pattern : kPlanPatterns)
        if (shown == QString::fromUtf8(PatternTitle(pattern).data(), static_cast<qsizetype>(PatternTitle(pattern).size())))
            return pattern;
    QTest::qFail("the schedule's list names no pattern", __FILE__, __LINE__);
    return PlanPattern::ReducePayment;
}

// Runs `command` and answers the save dialog it opens: saves under the offered name in
// `folder`, or cancels when `folder` is empty. Gives the folder the dialog opened in.
inline QString AnswerSaveDialog(const std::function<void()>& command, const QString& folder) {
    QString opened;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        opened = dialog->directory().absolutePath();
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    answer.start();
    command();
    return opened;
}

}  // namespace tavrelo::plan::testing
