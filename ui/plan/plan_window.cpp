// The refinancing plan window: inputs, both patterns side by side, schedule, chart, exports.
// SPDX-License-Identifier: MIT
#include "plan_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QResizeEvent>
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
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "deferred_work.h"
#include "help_viewer.h"
#include "input_panel.h"
#include "look.h"
#include "plan_calculation.h"
#include "plan_chart.h"
#include "plan_settings.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "results_panel.h"
#include "save_file.h"
#include "schedule_csv.h"
#include "schedule_model.h"
#include "schedule_view.h"
#include "window_printer.h"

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
    faces_ = Named(new QStackedWidget(this), QStringLiteral("stkFaces"), kTitle);
    faces_->addWidget(buildCentralArea());
    setCentralWidget(faces_);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    setTabOrderChain();

    RememberedState fallback;
    fallback.inputs = exampleInputs();
    const RememberedState state = LoadState(*settings_, fallback);
    inputs_->setInputs(state.inputs);
    schedulePattern_->setCurrentIndex(state.schedulePattern);
    saveFolder_ = state.saveFolder;

    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Wide enough for the schedule's columns with a bonus part beside the inputs, where the
    // screen has the room.
    resize(std::min(1240, screen.width() - 24), std::min(720, screen.height() - 48));
    // A geometry the screens no longer hold (or a damaged one) keeps the default size.
    if (GeometryFits(state.geometry, AvailableScreenAreas(), minimumSizeHint()))
        restoreGeometry(state.geometry);

    // Each change is recalculated after the window has painted it: the typed character shows
    // at once, and a burst of keys gives one recalculation with the newest inputs.
    recalculation_ = new DeferredWork([this] { calculate(); }, this);
    connect(inputs_, &InputPanel::changed, recalculation_, &DeferredWork::request);
    // A control reached by its access key (or a click on its caption) comes into view in the
    // scrolling areas, as one reached by Tab does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        for (const char* name : {"scrInputs", "scrPlan"})
            if (auto* area = findChild<QScrollArea*>(QLatin1String(name)); area && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now);
    });
    calculate();
    if (state.dropped)
        statusBar()->showMessage(QStringLiteral("前回の設定の一部が読めなかったため、その項目は例の値で始めます。"));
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
    auto* splitter = Named(new QSplitter(Qt::Horizontal, this), QStringLiteral("splPlan"), kTitle);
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
    chart_->setStale(outcome_.failure.has_value());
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

YearMonth PlanWindow::currentMonth() const {
    const Date today = today_();
    return {YearOf(today), MonthOf(today)};
}

PlanInputs PlanWindow::exampleInputs() const {
    const Date today = today_();
    PlanInputs inputs = ExampleInputs({YearOf(today), MonthOf(today)});
    const PlanOutcome contract = Recalculate(inputs, {YearOf(today), MonthOf(today)});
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
    PlanOutcome next = Recalculate(inputs_->inputs(), currentMonth());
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
        if (chartView_) {
            chartView_->setEnabled(false);
            chart_->setStale(true);
        }
        setExportsEnabled(false);
        statusBar()->showMessage(QString::fromStdString(outcome_.failure->message));
        emit resultsShown();
        return;
    }
    inputs_->clearFailure();
    inputs_->setNotice(ToQString(kRefund), RefundNotice(outcome_.plan.costs));
    results_->setPlan(outcome_.plan);
    results_->setOutOfDate(false);
    showSchedule();
    // The chart follows only while it shows; otherwise when its tab is next opened.
    chartOutOfDate_ = true;
    showChart();
    fitResults();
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
    scheduleModel_->setSchedule(pattern.schedule, pattern.breakEven, outcome_.plan.costs.Net());
    const bool bonusShown = !scheduleView_->isSourceColumnHidden(ScheduleModel::Bonus);
    showBonusColumns();
    // Fitted to the figures at the first filled table, and again when the bonus columns come.
    if (first || bonusShown != !scheduleView_->isSourceColumnHidden(ScheduleModel::Bonus))
        scheduleView_->fitColumns();
}

void PlanWindow::showBonusColumns() {
    for (int column : {int(ScheduleModel::Bonus), int(ScheduleModel::CurrentBonus), int(ScheduleModel::NewBonus)})
        scheduleView_->setSourceColumnHidden(column, !scheduleModel_->hasBonusMonths());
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
    if (forwardToFace("restoreExample")) return;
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

bool PlanWindow::forwardToFace(const char* slot) {
    if (!faceShown()) return false;
    QMetaObject::invokeMethod(face_, slot);
    return true;
}

void PlanWindow::addFace(QWidget* face) {
    face_ = face;
    faces_->addWidget(Scrolling(face, faces_, QStringLiteral("scrFace")));
    inputs_->setThirdWay(true);
    connect(inputs_, &InputPanel::thirdWayChosen, this, [this] { showFace(true); });
}

void PlanWindow::showFace(bool shown) {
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

void PlanWindow::saveCsvAs() {
    if (forwardToFace("saveCsvAs")) return;
    recalculation_->settle();
    if (outcome_.failure) return;
    const QString path = askForSaveFile(QStringLiteral("CSVに保存"), QStringLiteral("CSV ファイル (*.csv)"),
                                        QStringLiteral("csv"));
    if (!path.isEmpty()) reportSaveResult(saveCsv(path), path);
}

void PlanWindow::savePdfAs() {
    if (forwardToFace("savePdfAs")) return;
    recalculation_->settle();
    if (outcome_.failure) return;
    const QString path = askForSaveFile(QStringLiteral("PDFに保存"), QStringLiteral("PDF ファイル (*.pdf)"),
                                        QStringLiteral("pdf"));
    if (!path.isEmpty()) reportSaveResult(savePdf(path), path);
}

void PlanWindow::print() {
    if (forwardToFace("print")) return;
    recalculation_->settle();
    if (outcome_.failure) return;
    // The print system is asked off the GUI thread, within a bound: a print server that never
    // answers gives a message, not a frozen window. No printer leaves printing to a file.
    const std::optional<QPrinterInfo> answer = AnsweredDefaultPrinter(this, kTitle);
    if (!answer) return;
    QPrinter printer(*answer, QPrinter::HighResolution);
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
    if (forwardToFace("showHelp")) return;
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
    emit remembering(*settings_);
}

void PlanWindow::closeEvent(QCloseEvent* event) {
    rememberState();
    if (helpViewer_) helpViewer_->close();
    QMainWindow::closeEvent(event);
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
