// The main window frmMain: start-up, commands and menus.
// SPDX-License-Identifier: MIT

#include "main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "app_title.h"
#include "control_names.h"
#include "form_builder.h"
#include "help_file.h"
#include "help_viewer.h"
#include "look.h"
#include "result_cells.h"
#include "values.h"
#include "version_box.h"
#include "window_printer.h"

namespace tavrelo {
namespace {

constexpr std::string_view kReducePaymentEntry = "毎回の返済額を軽減！";
constexpr std::string_view kShortenTermEntry = "残り返済期間を短縮！";

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

MainWindow::MainWindow(DateSource today, QWidget* parent)
    : QMainWindow(parent), today_(today), form_(this), scale_(LogicalDpi(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());
    // The window's colours assume the classic light system colours, on any desktop theme; its
    // message boxes take this palette and font from it.
    setPalette(ClassicPalette());
    setFont(FormFont());

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setAccessibleName(QStringLiteral("メニュー"));
    bar->setNativeMenuBar(false);  // the menu bar belongs to the window, above its client area
    bar->setFont(FormFont());      // its Japanese captions in the font the window has loaded
    const CommandRunner runner = [this](Command command) { run(command); };
    BuildMenus(bar, runner);
    setMenuBar(bar);

    // The controls stand at fixed places from the client area's top-left corner; when the
    // window grows, the grey background fills the rest.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmMainClient"));
    client->setAccessibleName(QStringLiteral("入力と計算結果"));
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, ToQColor(kWindowBack, palette));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    client->setFont(FormFont());
    client->setMinimumSize(scale_.ToPixels(kClientArea.width, kClientArea.height));
    BuildControls(client, scale_, runner);
    DescribeResultCells(client);
    setCentralWidget(client);
    defaultButton_ = client->findChild<QPushButton*>(QStringLiteral("cmdSimulation"));
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { moveDefaultFrame(now); });

    // The registered help file answers F1.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &MainWindow::showHelpContents);

    resize(minimumSizeHint());
}

MainWindow::~MainWindow() {
    // Closing while the window is torn down moves the focus; this window no longer follows it.
    disconnect(focusWatch_);
}

void MainWindow::start(VersionBox versionBox) {
    if (started_) return;
    started_ = true;
    startUp(versionBox);
    show();
    form_.SetFocus(ControlName(InputField::Debt));
}

void MainWindow::startUp(VersionBox versionBox) {
    SetAppTitle();
    if (versionBox == VersionBox::Show) ShowVersion(form_);
    placeOnScreen();
    form_.AddListItem(kSimTypeList, kReducePaymentEntry, 0);
    form_.AddListItem(kSimTypeList, kShortenTermEntry, 1);
    form_.SetListIndex(kSimTypeList, ReducePayment);
    form_.SetText(ControlName(InputField::KariYYYY), IntToText(YearOf(today_())));
    form_.SetText(ControlName(InputField::KariMM), IntToText(MonthOf(today_())));
    setWindowTitle(QString::fromStdString(AppTitle));
    setAccessibleName(windowTitle());  // what a screen reader announces for the window
    if (auto* kinri2 = findChild<QLineEdit*>(QStringLiteral("txtKinri2"))) {
        ApplyInputLook(kinri2, palette());
    }
    registerHelpFile(QString::fromUtf8(kHelpFileName));
}

void MainWindow::placeOnScreen() {
    const QScreen* screen = this->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const int offset = scale_.Offset(kWindowOffset);
    move(origin + QPoint(offset, offset));
}

void MainWindow::registerHelpFile(const QString& name) { helpFile_ = name; }

void MainWindow::run(Command command) {
    switch (command) {
        case Command::Calculate:
            return calculate();
        case Command::Clear:
            return clear();
        case Command::Print:
            return printWindow();
        case Command::Exit:
            return exitProgram();
        case Command::HelpContents:
            return showHelpContents();
        case Command::HelpSearch:
            return showHelpKeywordSearch();
        case Command::About:
            return showVersion();
        case Command::None:
            return;
    }
}

void MainWindow::calculate() {
    DoSimulation(form_, today_);
    DescribeResultCells(centralWidget());
}

void MainWindow::clear() {
    ClearForm(form_);
    DescribeResultCells(centralWidget());
}

void MainWindow::printWindow() { PrintWindow(this, QString::fromStdString(AppTitle)); }

void MainWindow::exitProgram() { close(); }

HelpViewer& MainWindow::helpViewer() {
    if (!helpViewer_) {
        helpViewer_ = new HelpViewer(this);
        helpViewer_->setFont(font());  // its own texts in the window's Japanese font
        // A window beside this one, not kept above it: a message box, modal to this window
        // only, then leaves the help usable.
        helpViewer_->winId();
        if (QWindow* handle = helpViewer_->windowHandle()) handle->setTransientParent(nullptr);
    }
    return *helpViewer_;
}

void MainWindow::showHelpContents() { helpViewer().ShowContents(); }

void MainWindow::showHelpKeywordSearch() { helpViewer().ShowKeywordSearch(); }

void MainWindow::showVersion() { ShowVersion(form_); }

void MainWindow::moveDefaultFrame(QWidget* focused) {
    // As in a dialog: a focused button is the one Enter presses and shows the default frame;
    // otherwise cmdSimulation does.
    if (!focused || focused->window() != this) return;
    auto* focusedButton = qobject_cast<QPushButton*>(focused);
    for (QPushButton* button : centralWidget()->findChildren<QPushButton*>()) {
        button->setDefault(focusedButton ? button == focusedButton : button == defaultButton_);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // What a dialog does with its default button: Enter that reaches the window presses the
    // focused button, or cmdSimulation when a text box or the list has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain) {
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        QAbstractButton* button = focused && isAncestorOf(focused) ? focused : defaultButton_;
        if (button) button->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program ends with its main window, whatever other window may still be open.
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) QCoreApplication::quit();
}

}  // namespace tavrelo
