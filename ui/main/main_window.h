// The main window frmMain.
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>
#include <QString>

#include "main_window_layout.h"
#include "qt_form.h"
#include "simulation.h"
#include "twips.h"
#include "window_services.h"

class QPushButton;

namespace tavrelo {


// frmMain, the program's one window: the input grid, the pattern list, three buttons, the
// result table and the menu bar, at fixed places in a client area that resizing only
// extends with grey. `today` is asked for the current date at start-up and by Calculate.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    enum class VersionBox { Show, Skip };  // Skip only for timing runs

    explicit MainWindow(DateSource today = Today, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up, once; then the window is shown with the focus in txtDebt.
    void start(VersionBox versionBox = VersionBox::Show);

    FormOps& form() { return form_; }
    const TwipsScale& scale() const { return scale_; }

    void run(Command command);

    // The commands.
    void calculate();
    void clear();
    void printWindow();
    void exitProgram();
    void showHelpContents();
    void showHelpKeywordSearch();
    void showVersion();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void startUp(VersionBox versionBox);
    void placeOnScreen();
    QWidget* helpViewer();
    WindowServices* services();
    void moveDefaultFrame(QWidget* focused);

    DateSource today_;
    QtForm form_;
    TwipsScale scale_;
    QPushButton* defaultButton_ = nullptr;
    QWidget* helpViewer_ = nullptr;  // made on first use, then kept open on its own
    bool started_ = false;
    QMetaObject::Connection focusWatch_;
};

}  // namespace tavrelo
