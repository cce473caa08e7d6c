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

#include "app_title.h"
#include "control_names.h"
#include "form_builder.h"
#include "look.h"
#include "result_cells.h"
#include "values.h"
#include "version_box.h"

namespace tavrelo {
namespace {

// Each text box lays out its empty text once in the application's font while it is being
// made, before it takes its window's. With the window's font as the application's for that
// moment, start-up loads no font (the desktop's default) that the window never shows.
class WindowFontWhileBuilding {
public:
    explicit WindowFontWhileBuilding(const QFont& font) : saved_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~WindowFontWhileBuilding() { QApplication::setFont(saved_); }
    WindowFontWhileBuilding(const WindowFontWhileBuilding&) = delete;
    WindowFontWhileBuilding& operator=(const WindowFontWhileBuilding&) = delete;

private:
    QFont saved_;
};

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
    client->setMinimumSize(scale_.toPixels(kClientArea.width, kClientArea.height));
    {
        const WindowFontWhileBuilding windowFont(FormFont());
        BuildControls(client, scale_, runner);
    }
    DescribeResultCells(client);
    setCentralWidget(client);
    defaultButton_ = client->findChild<QPushButton*>(QStringLiteral("cmdSimulation"));
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { moveDefaultFrame(now); });

    // F1 opens the help at its table of contents, as Help > Contents does.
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
    form_.AddListItem(kSimTypeList, kSimTypeEntries[ReducePayment], ReducePayment);
    form_.AddListItem(kSimTypeList, kSimTypeEntries[ShortenTerm], ShortenTerm);
    form_.SetListIndex(kSimTypeList, ReducePayment);
    form_.SetText(ControlName(InputField::KariYYYY), IntToText(YearOf(today_())));
    form_.SetText(ControlName(InputField::KariMM), IntToText(MonthOf(today_())));
    setWindowTitle(QString::fromStdString(AppTitle));
    setAccessibleName(windowTitle());  // what a screen reader announces for the window
    // The start-up step that re-applies the text-box look to txtKinri2. The box already has
    // it from the layout table, so this changes nothing while the palette is the same.
    if (auto* kinri2 = findChild<QLineEdit*>(QStringLiteral("txtKinri2"))) {
        ApplyInputLook(kinri2, palette());
    }
}

void MainWindow::placeOnScreen() {
    const QScreen* screen = this->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const int offset = scale_.offset(kWindowOffset);
    move(origin + QPoint(offset, offset));
}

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

WindowServices* MainWindow::services() {
    const LoadedServices loaded = ProgramWindowServices();
    if (!loaded.services) {
        form_.ShowMessage(loaded.problem.toStdString(), MessageStyle::Exclamation, AppTitle);
    }
    return loaded.services;
}

void MainWindow::printWindow() {
    if (WindowServices* printing = services()) {
        printing->printWindow(this, QString::fromStdString(AppTitle));
    }
}

void MainWindow::exitProgram() { close(); }

QWidget* MainWindow::helpViewer() {
    if (!helpViewer_) {
        if (WindowServices* help = services()) helpViewer_ = help->makeHelpViewer(this);
    }
    return helpViewer_;
}

void MainWindow::showHelpContents() {
    if (QWidget* viewer = helpViewer()) services()->showHelpContents(viewer);
}

void MainWindow::showHelpKeywordSearch() {
    if (QWidget* viewer = helpViewer()) services()->showHelpKeywordSearch(viewer);
}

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
