// The plan window's construction: its menus, the inputs beside the results, the buttons, the
// schedule's and the chart's tabs, the order Tab goes in, the other face, and how the panels
// are arranged as the window's width changes.
// SPDX-License-Identifier: MIT
#include "plan_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "deferred_work.h"
#include "help_viewer.h"
#include "input_panel.h"
#include "look.h"
#include "plan_chart.h"
#include "plan_window_parts.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "results_panel.h"
#include "schedule_model.h"
#include "schedule_view.h"

namespace tavrelo::plan {
namespace {

const QString kHelpPage = QStringLiteral("plan.html");

}  // namespace

PlanWindow::PlanWindow(DateSource today, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), today_(today), settings_(openSettings(settingsFile)) {
    setObjectName(QStringLiteral("frmPlan"));
    setAccessibleName(kPlanTitle);
    setWindowTitle(kPlanTitle);
    setWindowIcon(ProgramIcon());
    buildMenus();
    faces_ = Named(new QStackedWidget(this), QStringLiteral("stkFaces"), kPlanTitle);
    faces_->addWidget(buildCentralArea());
    setCentralWidget(faces_);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    setTabOrderChain();

    const bool dropped = restoreState();

    // Each change is recalculated after the window has painted it: the typed character shows
    // at once, and a burst of keys gives one recalculation with the newest inputs.
    recalculation_ = new DeferredWork([this] { calculate(); }, this);
    connect(inputs_, &InputPanel::changed, recalculation_, &DeferredWork::request);
    // A control reached by its access key (or a click on its caption) comes into view in every
    // scrolling area it is in (the plan's and the comparison face's), as one reached by Tab does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        for (QWidget* up = now->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now);
    });
    // The first results come once the window is on the screen: it shows as soon as the
    // main window does, with its results a frame later.
    recalculation_->requestAfterFirstPaint(this);
    // Said once the first results are in (they clear the status bar).
    if (dropped) startNotice_ = QStringLiteral("前回の設定の一部が読めなかったため、その項目は例の値で始めます。");
    if (QWidget* first = inputs_->focusChain().value(0)) first->setFocus();
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setAccessibleName(QStringLiteral("メニュー"));
    QMenu* file = Named(bar->addMenu(QStringLiteral("ファイル(&F)")), QStringLiteral("mnuFile"),
                        QStringLiteral("ファイル"));
    fileMenu_ = file;
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence key,
                            void (PlanWindow::*command)()) {
        QAction* action = menu->addAction(caption, this, command);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        return action;
    };
    exportActions_ << add(file, "mnuFileCsv", QStringLiteral("CSVに保存(&C)..."), QKeySequence::Save,
                          &PlanWindow::saveCsvAs);
    exportActions_ << add(file, "mnuFilePdf", QStringLiteral("PDFに保存(&D)..."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &PlanWindow::savePdfAs);
    exportActions_ << add(file, "mnuFilePrint", QStringLiteral("印刷(&P)..."), QKeySequence::Print,
                          &PlanWindow::print);
    file->addSeparator();
    add(file, "mnuFileExample", QStringLiteral("例に戻す(&E)"), QKeySequence(), &PlanWindow::restoreExample);
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("閉じる(&X)"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("mnuFileClose"));
    close->setShortcut(QKeySequence::Quit);

    QMenu* help = Named(bar->addMenu(QStringLiteral("ヘルプ(&H)")), QStringLiteral("mnuHelp"),
                        QStringLiteral("ヘルプ"));
    add(help, "mnuHelpPlan", QStringLiteral("借り換えプランのヘルプ(&P)"), QKeySequence::HelpContents,
        &PlanWindow::showHelp);
    QAction* contents = help->addAction(QStringLiteral("目次(&C)"), this, [this] {
        if (!helpViewer_) helpViewer_ = new HelpViewer(this);
        helpViewer_->showContents();
    });
    contents->setObjectName(QStringLiteral("mnuHelpContents"));
    QAction* search = help->addAction(QStringLiteral("キーワードで検索(&K)"), this, [this] {
        if (!helpViewer_) helpViewer_ = new HelpViewer(this);
        helpViewer_->showKeywordSearch();
    });
    search->setObjectName(QStringLiteral("mnuHelpSearch"));
}

QWidget* PlanWindow::buildCentralArea() {
    auto* splitter = Named(new QSplitter(Qt::Horizontal, this), QStringLiteral("splPlan"), kPlanTitle);
    splitter_ = splitter;
    splitter->setChildrenCollapsible(false);

    inputs_ = new InputPanel;
    QScrollArea* left = Scrolling(inputs_, splitter, QStringLiteral("scrInputs"));
    left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->setFocusPolicy(Qt::NoFocus);
    left->setMinimumWidth(inputs_->sizeHint().width() + 24);
    splitter->addWidget(left);
    inputsArea_ = left;

    auto* right = Named(new QWidget, QStringLiteral("pnlRight"), QStringLiteral("結果"));
    auto* layout = new QVBoxLayout(right);
    results_ = new ResultsPanel(right);
    layout->addWidget(results_);
    layout->addWidget(buildButtons(right));
    layout->addWidget(buildTabs(right), 1);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    rightPanel_ = right;
    // On a screen smaller than the window's least size (a small laptop at 200 %) the whole
    // window scrolls rather than running off the screen.
    QScrollArea* area = Scrolling(splitter, this, QStringLiteral("scrPlan"));
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QWidget* PlanWindow::buildButtons(QWidget* parent) {
    auto* row = Named(new QWidget(parent), QStringLiteral("pnlButtons"), QStringLiteral("保存と印刷"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        QString caption;
        void (PlanWindow::*command)();
    } buttons[] = {
        {"cmdCsv", QStringLiteral("CSVに保存(&V)"), &PlanWindow::saveCsvAs},
        {"cmdPdf", QStringLiteral("PDFに保存(&D)"), &PlanWindow::savePdfAs},
        {"cmdPrint", QStringLiteral("印刷(&P)"), &PlanWindow::print},
    };
    for (const auto& each : buttons) {
        QString plain = each.caption;
        plain.chop(4);
        auto* button = Named(new QPushButton(each.caption, row), QString::fromLatin1(each.name), plain);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, each.command);
        layout->addWidget(button);
        buttons_ << button;
    }
    layout->addStretch(1);
    return row;
}

QWidget* PlanWindow::buildTabs(QWidget* parent) {
    tabs_ = Named(new QTabWidget(parent), QStringLiteral("tabDetails"), QStringLiteral("返済予定表とグラフ"));
    tabs_->setMinimumHeight(260);

    auto* schedule = Named(new QWidget(tabs_), QStringLiteral("tabSchedule"), QStringLiteral("返済予定表"));
    auto* layout = new QVBoxLayout(schedule);
    auto* choice = new QHBoxLayout;
    auto* label = Named(new QLabel(QStringLiteral("表示するパターン(&W):"), schedule),
                        QStringLiteral("lblSchedulePattern"), QStringLiteral("表示するパターン"));
    schedulePattern_ = Named(new QComboBox(schedule), QStringLiteral("cboSchedulePattern"),
                             QStringLiteral("返済予定表に表示するパターン"));
    for (const PlanPattern pattern : kPlanPatterns) schedulePattern_->addItem(ToQString(PatternTitle(pattern)));
    label->setBuddy(schedulePattern_);
    choice->addWidget(label);
    choice->addWidget(schedulePattern_);
    choice->addStretch(1);
    layout->addLayout(choice);
    scheduleModel_ = new ScheduleModel(this);
    scheduleView_ = Named(new ScheduleView(schedule), QStringLiteral("tblSchedule"), QStringLiteral("返済予定表"));
    scheduleView_->setModel(scheduleModel_);
    // Until a first good calculation the table is empty, with the columns it has without a
    // bonus, each as wide as its title.
    showBonusColumns();
    scheduleView_->fitColumns();
    layout->addWidget(scheduleView_, 1);
    connect(schedulePattern_, &QComboBox::currentIndexChanged, this, &PlanWindow::showSchedule);
    tabs_->addTab(schedule, QStringLiteral("返済予定表(&O)"));

    // The chart is made when its tab is first shown: the first screen does not show it.
    chartPage_ = Named(new QWidget(tabs_), QStringLiteral("tabChart"), QStringLiteral("グラフ"));
    auto* chartLayout = new QVBoxLayout(chartPage_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    tabs_->addTab(chartPage_, QStringLiteral("グラフ(&J)"));
    connect(tabs_, &QTabWidget::currentChanged, this, &PlanWindow::showChart);
    return tabs_;
}

void PlanWindow::setTabOrderChain() {
    QList<QWidget*> chain = inputs_->focusChain();
    for (QPushButton* button : buttons_) chain << button;
    // The tab bar itself, not the tab widget: Qt would chain on from the widget's last page.
    chain << tabs_->tabBar() << schedulePattern_ << scheduleView_;
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool PlanWindow::focusNextPrevChild(bool next) {
    // The schedule is the last stop and the first input the first: Tab and Shift+Tab go round
    // between them, whatever Qt's chain holds after the tab widget's pages.
    QWidget* first = inputs_->focusChain().value(0);
    if (first && first->isVisible() && scheduleView_->isVisible()) {
        if (next && scheduleView_->hasFocus()) {
            first->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (!next && first->hasFocus()) {
            scheduleView_->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QMainWindow::focusNextPrevChild(next);
}

bool PlanWindow::forwardToFace(void (PlanFace::*command)()) {
    if (!faceShown()) return false;
    (face_->*command)();
    return true;
}

void PlanWindow::setFaceMaker(std::function<PlanFace*()> make) {
    makeFace_ = std::move(make);
    inputs_->setThirdWay(true);
    connect(inputs_, &InputPanel::thirdWayChosen, this, [this] { showFace(true); });
}

PlanFace* PlanWindow::face() {
    if (!face_ && makeFace_) {
        face_ = makeFace_();
        faces_->addWidget(Scrolling(face_, faces_, QStringLiteral("scrFace")));
    }
    return face_;
}

void PlanWindow::showFace(bool shown) {
    if (shown) face();
    if (!face_) return;
    faces_->setCurrentIndex(shown ? 1 : 0);
    // The face answers the exports itself, and disables its own buttons while a check fails.
    setExportsEnabled(shown || !outcome_.failure);
    if (shown) {
        face_->setFocus();
    } else if (QWidget* first = inputs_->focusChain().value(static_cast<int>(inputs_->inputs().way))) {
        first->setFocus();
    }
}

bool PlanWindow::faceShown() const { return face_ && faces_->currentIndex() == 1; }
void PlanWindow::showHelp() {
    if (forwardToFace(&PlanFace::showHelp)) return;
    if (!helpViewer_) helpViewer_ = new HelpViewer(this);
    helpViewer_->showPage(kHelpPage);
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangePanels();
}

void PlanWindow::arrangePanels() {
    // Side by side while both fit the width; otherwise the inputs above the results, whole,
    // and the window scrolls down: the headline wraps at the window's width instead of
    // running off it.
    fitResults();
    const int sideBySide = inputsArea_->minimumWidth() + rightPanel_->minimumSizeHint().width() +
                           splitter_->handleWidth();
    // The room beside the window's own vertical scroll bar, which a short window shows.
    const int room = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    const Qt::Orientation wanted = room < sideBySide ? Qt::Vertical : Qt::Horizontal;
    if (splitter_->orientation() != wanted) {
        splitter_->setOrientation(wanted);
        inputsArea_->setMinimumHeight(wanted == Qt::Vertical ? inputs_->sizeHint().height() : 0);
    }
    fitResults();
}

void PlanWindow::fitResults() {
    // The results ask for the width of their figures and the height their wrapped lines take
    // at the width they have, so that the window scrolls rather than squeezing them together.
    results_->setMinimumWidth(results_->figuresWidth());
    results_->setMinimumHeight(results_->heightNeeded(std::max(results_->width(), results_->minimumWidth())));
}

void PlanWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && chart_) chart_->applyLook(palette(), font());
    QMainWindow::changeEvent(event);
}

}  // namespace tavrelo::plan
