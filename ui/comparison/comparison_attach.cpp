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

namespace tavrelo::comparison {

ComparisonFace* AttachComparisonFace(plan::PlanWindow& window) {
    auto* face = new ComparisonFace;
    window.addFace(face);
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
    QObject::connect(open, &QAction::triggered, face, [&window, face] {
        window.showFace(true);
        face->openFileAs();
    });
    QObject::connect(save, &QAction::triggered, face, [&window, face] {
        window.showFace(true);
        face->saveFileAs();
    });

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
    QObject::connect(&window, &plan::PlanWindow::remembering, face,
                     [&window, face](QSettings& settings) { face->remember(settings, window.faceShown()); });
    bool shown = false;
    if (face->restore(window.settings(), &shown) && shown) window.showFace(true);
    return face;
}

QString OpenComparisonAtStart(plan::PlanWindow& window, ComparisonFace& face, const QString& path) {
    window.showFace(true);
    return face.openFile(path);
}

}  // namespace tavrelo::comparison
