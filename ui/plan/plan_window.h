// The refinancing plan window: the loan and the costs on the left, both patterns side by side
// on the right, recalculated on every change, with the schedule, the chart and the exports.
// A change is recalculated once the window has painted it, once for a burst of keys; the chart
// is made when its tab is first shown and kept up to date only while it shows.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "plan.h"
#include "plan_face.h"
#include "plan_inputs.h"
#include "plan_report.h"
#include "simulation.h"

class QAction;
class QChartView;
class QComboBox;
class QPushButton;
class QMenu;
class QSettings;
class QSplitter;
class QStackedWidget;
class QTabWidget;

namespace tavrelo {
class DeferredWork;
class HelpViewer;
}  // namespace tavrelo

namespace tavrelo::plan {

class InputPanel;
class PlanChart;
class ResultsPanel;
class ScheduleModel;
class ScheduleView;

class PlanWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settingsFile` empty: the user's own settings of the program.
    explicit PlanWindow(DateSource today = Today, const QString& settingsFile = {},
                        QWidget* parent = nullptr);
    ~PlanWindow() override;

    // The commands. recalculate() brings the results up to date at once.
    void recalculate();
    void restoreExample();
    void saveCsvAs();
    void savePdfAs();
    void print();
    void showHelp();

    // The exports to a named file; an empty text on success, otherwise the Japanese message
    // that the commands show. A recalculation still waiting is done first; nothing is written
    // while a check fails.
    QString saveCsv(const QString& path);
    QString savePdf(const QString& path);

    // Writes the inputs, the schedule's pattern and the geometry to the settings.
    void rememberState();

    // Another face beside the plan's inputs and results, reached by the inputs' third way and
    // shown in their place (the window takes it over). While it is shown, the File and Help
    // menus call its commands. It is made by `make` when first needed, so that a start that does
    // not show it does not build it.
    void setFaceMaker(std::function<PlanFace*()> make);
    // The other face, made now if it was not yet; null without a maker.
    PlanFace* face();
    bool faceMade() const { return face_ != nullptr; }
    void showFace(bool shown);
    bool faceShown() const;
    QSettings& settings() const { return *settings_; }
    QMenu* fileMenu() const { return fileMenu_; }

    const PlanOutcome& outcome() const { return outcome_; }
    // Whether the results shown are those of the inputs shown: no check fails and no change
    // waits to be recalculated.
    bool resultsCurrent() const;
    bool recalculationPending() const;
    InputPanel* inputPanel() const { return inputs_; }
    ResultsPanel* resultsPanel() const { return results_; }
    ScheduleModel* scheduleModel() const { return scheduleModel_; }
    ScheduleView* scheduleView() const { return scheduleView_; }
    // The chart; none until its tab is first shown.
    PlanChart* chart() const { return chart_.get(); }

signals:
    // The state is being written to `settings`: the other face adds its own.
    void remembering(QSettings& settings);
    // The results of a recalculation are in the window (or its failing check is shown).
    void resultsShown();

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static std::unique_ptr<QSettings> openSettings(const QString& file);
    // Reads the inputs, the schedule's pattern, the save folder and the geometry back from the
    // settings; true when something there could not be used and the example's value took its
    // place.
    bool restoreState();
    void buildMenus();
    // Runs `command` on the other face when it is shown; false when the window answers itself.
    bool forwardToFace(void (PlanFace::*command)());
    QWidget* buildCentralArea();
    QWidget* buildButtons(QWidget* parent);
    QWidget* buildTabs(QWidget* parent);
    void setTabOrderChain();
    void arrangePanels();
    void fitResults();
    void showSchedule();
    void showChart();
    void calculate();
    void showBonusColumns();
    void showOutcome();
    void setExportsEnabled(bool enabled);
    void reportSaveResult(const QString& error, const QString& path);
    // The folder the next save dialog opens in.
    QString saveFolder() const;
    PlanPattern schedulePattern() const;
    QString askForSaveFile(const QString& title, const QString& filter, const QString& suffix);
    PlanInputs exampleInputs() const;
    // What the report shows: the inputs, the plan, the schedule tab's pattern and today.
    ReportData reportData() const;
    YearMonth currentMonth() const;

    DateSource today_;
    std::unique_ptr<QSettings> settings_;
    PlanOutcome outcome_;
    QString saveFolder_;
    QString startNotice_;  // what the start-up has to say, once the first results are in

    QSplitter* splitter_ = nullptr;
    QWidget* inputsArea_ = nullptr;
    QWidget* rightPanel_ = nullptr;
    InputPanel* inputs_ = nullptr;
    ResultsPanel* results_ = nullptr;
    QComboBox* schedulePattern_ = nullptr;
    ScheduleModel* scheduleModel_ = nullptr;
    ScheduleView* scheduleView_ = nullptr;
    QWidget* chartPage_ = nullptr;
    QChartView* chartView_ = nullptr;
    std::unique_ptr<PlanChart> chart_;
    bool chartOutOfDate_ = true;
    std::optional<Plan> unshownPlan_;  // the last good plan, while a check fails and it is not drawn
    DeferredWork* recalculation_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QList<QPushButton*> buttons_;
    QList<QAction*> exportActions_;
    QMenu* fileMenu_ = nullptr;
    QStackedWidget* faces_ = nullptr;
    std::function<PlanFace*()> makeFace_;
    PlanFace* face_ = nullptr;
    HelpViewer* helpViewer_ = nullptr;
};

}  // namespace tavrelo::plan
