// The refinancing plan window: inputs, both patterns side by side, schedule, chart, exports.
// SPDX-License-Identifier: MIT
#include "plan_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "deferred_work.h"
#include "help_viewer.h"
#include "input_panel.h"
#include "look.h"
#include "plan_calculation.h"
#include "plan_chart.h"
#include "plan_settings.h"
#include "results_panel.h"
#include "save_file.h"
#include "schedule_csv.h"
#include "schedule_model.h"
#include "schedule_view.h"

namespace tavrelo::plan {
namespace {

const QString kTitle = QStringLiteral("Tavrelo 借り換えプラン");
const QString kHelpPage = QStringLiteral("plan.html");

std::unique_ptr<QSettings> OpenSettings(const QString& file) {
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("tavrelo"), QStringLiteral("tavrelo-plan"));
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QScrollArea* Scrolling(QWidget* content, QWidget* parent, const QString& name) {
    auto* area = Named(new QScrollArea(parent), name, content->accessibleName());
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

}  // namespace

PlanWindow::PlanWindow(DateSource today, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), today_(today), settings_(OpenSettings(settingsFile)) {
    setObjectName(QStringLiteral("frmPlan"));
    setAccessibleName(kTitle);
    setWindowTitle(kTitle);
    setWindowIcon(ProgramIcon());
    buildMenus();
    setCentralWidget(buildCentralArea());
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    setTabOrderChain();

    RememberedState fallback;
    fallback.inputs = exampleInputs();
    const RememberedState state = LoadState(*settings_, fallback);
    inputs_->setInputs(state.inputs);
    schedulePattern_->setCurrentIndex(state.schedulePattern);
    saveFolder_ = state.saveFolder;

    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(1000, screen.width() - 24), std::min(720, screen.height() - 48));
    if (!state.geometry.isEmpty()) restoreGeometry(state.geometry);

    // Each change is recalculated after the window has painted it: the typed character shows
    // at once, and a burst of keys gives one recalculation with the newest inputs.
    recalculation_ = new DeferredWork([this] { calculate(); }, this);
    connect(inputs_, &InputPanel::changed, recalculation_, &DeferredWork::request);
    calculate();
    if (QWidget* first = inputs_->focusChain().value(0)) first->setFocus();
}

PlanWindow::~PlanWindow() = default;

void PlanWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setAccessibleName(QStringLiteral("メニュー"));
    QMenu* file = Named(bar->addMenu(QStringLiteral("ファイル(&F)")), QStringLiteral("mnuFile"),
                        QStringLiteral("ファイル"));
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
    auto* splitter = Named(new QSplitter(Qt::Horizontal, this), QStringLiteral("splPlan"), kTitle);
    splitter->setChildrenCollapsible(false);

    inputs_ = new InputPanel;
    QScrollArea* left = Scrolling(inputs_, splitter, QStringLiteral("scrInputs"));
    left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->setMinimumWidth(inputs_->sizeHint().width() + 24);
    splitter->addWidget(left);

    auto* right = Named(new QWidget, QStringLiteral("pnlRight"), QStringLiteral("結果"));
    auto* layout = new QVBoxLayout(right);
    results_ = new ResultsPanel(right);
    layout->addWidget(results_);
    layout->addWidget(buildButtons(right));
    layout->addWidget(buildTabs(right), 1);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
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
    schedulePattern_->addItem(PatternTitle(ReducePayment), int(ReducePayment));
    schedulePattern_->addItem(PatternTitle(ShortenTerm), int(ShortenTerm));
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

void PlanWindow::showChart() {
    if (tabs_->currentWidget() != chartPage_) return;
    if (!chart_) {
        auto* chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart_ = std::make_unique<PlanChart>(chart);
        chart_->applyLook(palette(), font());
        chartView_ = Named(new QChartView(chart, chartPage_), QStringLiteral("chtPlan"),
                           QStringLiteral("グラフ：残高と累計差額"));
        chartView_->setRenderHint(QPainter::Antialiasing);
        // The chart takes the room the tab has rather than asking for its full legend's size.
        chart->setMinimumSize(QSizeF(320, 220));
        chartView_->setMinimumSize(320, 220);
        chartView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        chartPage_->layout()->addWidget(chartView_);
    }
    chartView_->setEnabled(!outcome_.failure);
    if (!chartOutOfDate_) return;
    chartOutOfDate_ = false;
    // While a check fails the chart keeps the last good plan, greyed, as the schedule does.
    if (!outcome_.failure)
        chart_->setPlan(outcome_.plan);
    else if (unshownPlan_)
        chart_->setPlan(*unshownPlan_);
    unshownPlan_.reset();
}

void PlanWindow::setTabOrderChain() {
    QList<QWidget*> chain = inputs_->focusChain();
    for (QPushButton* button : buttons_) chain << button;
    chain << tabs_ << schedulePattern_ << scheduleView_;
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

int PlanWindow::currentYear() const { return YearOf(today_()); }

PlanInputs PlanWindow::exampleInputs() const {
    const Date today = today_();
    PlanInputs inputs = ExampleInputs({YearOf(today), MonthOf(today)});
    const PlanOutcome contract = Recalculate(inputs, YearOf(today));
    if (!contract.failure) SetStatementFromPlan(inputs, contract.plan);
    return inputs;
}

void PlanWindow::recalculate() {
    if (recalculation_->isPending())
        recalculation_->settle();
    else
        calculate();
}

void PlanWindow::calculate() {
    PlanOutcome next = Recalculate(inputs_->inputs(), currentYear());
    // The hidden chart has not drawn the last good plan yet: it keeps it for when it shows.
    if (next.failure && !outcome_.failure && chartOutOfDate_) unshownPlan_ = std::move(outcome_.plan);
    outcome_ = std::move(next);
    showOutcome();
}

bool PlanWindow::recalculationPending() const { return recalculation_ && recalculation_->isPending(); }

bool PlanWindow::resultsCurrent() const { return !outcome_.failure && !recalculationPending(); }

void PlanWindow::showOutcome() {
    if (outcome_.failure) {
        inputs_->showFailure(BoxKey(inputs_->inputs().way, outcome_.failure->field),
                             QString::fromStdString(outcome_.failure->message));
        results_->setOutOfDate(true);
        scheduleView_->setEnabled(false);
        if (chartView_) chartView_->setEnabled(false);
        setExportsEnabled(false);
        statusBar()->showMessage(QString::fromStdString(outcome_.failure->message));
        emit resultsShown();
        return;
    }
    inputs_->clearFailure();
    results_->setPlan(outcome_.plan);
    results_->setOutOfDate(false);
    showSchedule();
    // The chart follows only while it shows; otherwise when its tab is next opened.
    chartOutOfDate_ = true;
    showChart();
    scheduleView_->setEnabled(true);
    setExportsEnabled(true);
    statusBar()->clearMessage();
    emit resultsShown();
}

std::int16_t PlanWindow::schedulePattern() const {
    return static_cast<std::int16_t>(schedulePattern_->currentData().toInt());
}

void PlanWindow::showSchedule() {
    if (outcome_.failure) return;
    const PatternPlan& pattern = outcome_.plan.Pattern(schedulePattern());
    const bool first = scheduleModel_->rowCount() == 0;
    scheduleModel_->setSchedule(pattern.schedule, pattern.breakEven);
    showBonusColumns();
    if (first) scheduleView_->fitColumns();
}

void PlanWindow::showBonusColumns() {
    for (int column : {int(ScheduleModel::Bonus), int(ScheduleModel::CurrentBonus), int(ScheduleModel::NewBonus)})
        scheduleView_->setColumnHidden(column, !scheduleModel_->hasBonusMonths());
}

void PlanWindow::setExportsEnabled(bool enabled) {
    const QString why = enabled ? QString() : QStringLiteral("入力に誤りがあるあいだは保存も印刷もできません。");
    for (QAction* action : exportActions_) {
        action->setEnabled(enabled);
        action->setToolTip(why);
    }
    for (QPushButton* button : buttons_) {
        button->setEnabled(enabled);
        button->setToolTip(why);
    }
}

void PlanWindow::restoreExample() {
    inputs_->setInputs(exampleInputs());
    recalculate();
}

ReportData PlanWindow::reportData() const {
    const Date today = today_();
    return {inputs_->inputs(), outcome_.plan, schedulePattern(), QDate(today.year, today.month, today.day)};
}

QString PlanWindow::saveCsv(const QString& path) {
    recalculation_->settle();
    if (outcome_.failure) return QStringLiteral("入力に誤りがあるため、保存できません。");
    const std::string csv = ScheduleCsvFile(outcome_);
    return SaveBytes(path, QByteArray::fromStdString(csv));
}

QString PlanWindow::savePdf(const QString& path) {
    recalculation_->settle();
    if (outcome_.failure) return QStringLiteral("入力に誤りがあるため、保存できません。");
    const ReportData data = reportData();
    return SaveThrough(path, [&data](QIODevice& device, QString& detail) {
        QPdfWriter writer(&device);
        writer.setTitle(kTitle);
        writer.setCreator(kTitle);
        writer.setResolution(300);
        detail = PaintReport(writer, data);
        return detail.isEmpty();
    });
}

QString PlanWindow::askForSaveFile(const QString& title, const QString& filter, const QString& suffix) {
    const QString folder = saveFolder();
    const Date today = today_();
    const QString name = QStringLiteral("借り換えプラン_%1%2%3.%4")
                             .arg(today.year)
                             .arg(today.month, 2, 10, QLatin1Char('0'))
                             .arg(today.day, 2, 10, QLatin1Char('0'))
                             .arg(suffix);
    QFileDialog dialog(this, title, folder + QLatin1Char('/') + name, filter);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // The dialog asks before it lets an existing file be replaced (its default, kept on).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    saveFolder_ = QFileInfo(path).absolutePath();
    return path;
}

QString PlanWindow::saveFolder() const { return SaveFolder(saveFolder_); }

void PlanWindow::reportSaveResult(const QString& error, const QString& path) {
    if (error.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("「%1」に保存しました。").arg(QDir::toNativeSeparators(path)), 8000);
        return;
    }
    QMessageBox::warning(this, kTitle, error);
}

void PlanWindow::saveCsvAs() {
    recalculation_->settle();
    if (outcome_.failure) return;
    const QString path = askForSaveFile(QStringLiteral("CSVに保存"), QStringLiteral("CSV ファイル (*.csv)"),
                                        QStringLiteral("csv"));
    if (!path.isEmpty()) reportSaveResult(saveCsv(path), path);
}

void PlanWindow::savePdfAs() {
    recalculation_->settle();
    if (outcome_.failure) return;
    const QString path = askForSaveFile(QStringLiteral("PDFに保存"), QStringLiteral("PDF ファイル (*.pdf)"),
                                        QStringLiteral("pdf"));
    if (!path.isEmpty()) reportSaveResult(savePdf(path), path);
}

void PlanWindow::print() {
    recalculation_->settle();
    if (outcome_.failure) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kTitle);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString error = PaintReport(printer, reportData());
    if (!error.isEmpty())
        QMessageBox::warning(this, kTitle, QStringLiteral("印刷できませんでした。") + error);
}

void PlanWindow::showHelp() {
    if (!helpViewer_) helpViewer_ = new HelpViewer(this);
    helpViewer_->showPage(kHelpPage);
}

void PlanWindow::rememberState() {
    RememberedState state;
    state.inputs = inputs_->inputs();
    state.geometry = saveGeometry();
    state.schedulePattern = schedulePattern_->currentIndex();
    state.saveFolder = saveFolder_;
    SaveState(*settings_, state);
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    rememberState();
    if (helpViewer_) helpViewer_->close();
    QMainWindow::closeEvent(event);
}

void PlanWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && chart_) chart_->applyLook(palette(), font());
    QMainWindow::changeEvent(event);
}

}  // namespace tavrelo::plan
