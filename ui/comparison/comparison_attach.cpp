// The comparison face put into the plan window.
// SPDX-License-Identifier: MIT
#include "comparison_attach.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "comparison_face.h"
#include "help_viewer.h"
#include "input_panel.h"
#include "plan_window.h"
#include "settings_form.h"

namespace tavrelo::comparison {

namespace {

ComparisonFace* MakeFace(plan::PlanWindow& window) {
    auto* face = new ComparisonFace;
    QObject::connect(face, &ComparisonFace::planWayChosen, &window, [&window, face](int way) {
        plan::PlanInputs inputs = window.inputPanel()->inputs();
        inputs.way = static_cast<LoanWay>(way);
        window.inputPanel()->setInputs(inputs);
        window.recalculate();
        window.showFace(false);
        face->setWayChecked(2);
    });
    QObject::connect(face, &ComparisonFace::status, &window, [&window](const QString& message) {
        if (message.isEmpty()) window.statusBar()->clearMessage();
        else window.statusBar()->showMessage(message, 8000);
    });
    QObject::connect(face, &ComparisonFace::helpRequested, &window, [&window](const QString& page) {
        auto* viewer = window.findChild<HelpViewer*>(QStringLiteral("comparisonHelp"));
        if (!viewer) {
            viewer = new HelpViewer(&window);
            viewer->setObjectName(QStringLiteral("comparisonHelp"));
        }
        viewer->showPage(page);
    });
    face->restore(window.settings(), nullptr);
    return face;
}

}  // namespace

void AttachComparisonFace(plan::PlanWindow& window) {
    window.setFaceMaker([&window] { return MakeFace(window); });
    QMenu* file = window.fileMenu();
    QAction* first = file->actions().value(0);
    auto* open = new QAction(QStringLiteral("比較を開く(&O)..."), file);
    open->setObjectName(QStringLiteral("mnuFileCompareOpen"));
    open->setShortcut(QKeySequence::Open);
    auto* save = new QAction(QStringLiteral("比較を保存(&S)..."), file);
    save->setObjectName(QStringLiteral("mnuFileCompareSave"));
    file->insertAction(first, open);
    file->insertAction(first, save);
    file->insertSeparator(first);
    QObject::connect(open, &QAction::triggered, &window, [&window] {
        window.showFace(true);
        ComparisonFaceOf(window).openFileAs();
    });
    QObject::connect(save, &QAction::triggered, &window, [&window] {
        window.showFace(true);
        ComparisonFaceOf(window).saveFileAs();
    });
    // A face never made has changed nothing: what the settings hold of it stays as it was.
    QObject::connect(&window, &plan::PlanWindow::remembering, &window, [&window](QSettings& settings) {
        if (window.faceMade()) ComparisonFaceOf(window).remember(settings, window.faceShown());
    });
    if (FormStateShown(window.settings())) window.showFace(true);
}

ComparisonFace& ComparisonFaceOf(plan::PlanWindow& window) {
    return *static_cast<ComparisonFace*>(window.face());
}

QString OpenComparisonAtStart(plan::PlanWindow& window, const QString& path) {
    window.showFace(true);
    return ComparisonFaceOf(window).openFile(path);
}

}  // namespace tavrelo::comparison
