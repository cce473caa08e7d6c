// The refinancing plan window: the loan and the costs on the left, both patterns side by side
// on the right, recalculated on every change, with the schedule, the chart and the exports.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "plan.h"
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

    // The commands.
    void recalculate();
    void restoreExample();
    void saveCsvAs();
    void savePdfAs();
    void print();
    void showHelp();

    // The exports to a named file; an empty text on success, otherwise the Japanese message
    // that the commands show. Nothing is written while the results are out of date.
    QString saveCsv(const QString& path) const;
    QString savePdf(const QString& path) const;

    // Writes the inputs, the schedule's pattern and the geometry to the settings.
    void rememberState();

    // Another face beside the plan's inputs and results, reached by the inputs' third way and
    // shown in their place (the window takes it over). While it is shown, the File and Help
    // menus call its slots saveCsvAs, savePdfAs, print, restoreExample and showHelp.
    void addFace(QWidget* face);
    void showFace(bool shown);
    bool faceShown() const;
    QSettings& settings() const { return *settings_; }
    QMenu* fileMenu() const { return fileMenu_; }

    // The folder the next save dialog opens in.
    QString saveFolder() const;
    const PlanOutcome& outcome() const { return outcome_; }
    bool resultsCurrent() const { return !outcome_.failure; }
    std::int16_t schedulePattern() const;
    ReportData reportData() const;
    InputPanel* inputPanel() const { return inputs_; }
    ResultsPanel* resultsPanel() const { return results_; }
    ScheduleModel* scheduleModel() const { return scheduleModel_; }
    ScheduleView* scheduleView() const { return scheduleView_; }
    PlanChart* chart() const { return chart_.get(); }
    HelpViewer* helpViewer() const { return helpViewer_; }

signals:
    // The state is being written to `settings`: the other face adds its own.
    void remembering(QSettings& settings);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    bool forwardToFace(const char* slot);
    QWidget* buildCentralArea();
    QWidget* buildButtons(QWidget* parent);
    QWidget* buildTabs(QWidget* parent);
    void setTabOrderChain();
    void arrangePanels();
    void fitResults();
    void showSchedule();
    void showBonusColumns();
    void showOutcome();
    void setExportsEnabled(bool enabled);
    void reportSaveResult(const QString& error, const QString& path);
    QString askForSaveFile(const QString& title, const QString& filter, const QString& suffix);
    PlanInputs exampleInputs() const;
    YearMonth currentMonth() const;

    DateSource today_;
    std::unique_ptr<QSettings> settings_;
    PlanOutcome outcome_;
    QString saveFolder_;

    QSplitter* splitter_ = nullptr;
    QWidget* inputsArea_ = nullptr;
    QWidget* rightPanel_ = nullptr;
    InputPanel* inputs_ = nullptr;
    ResultsPanel* results_ = nullptr;
    QComboBox* schedulePattern_ = nullptr;
    ScheduleModel* scheduleModel_ = nullptr;
    ScheduleView* scheduleView_ = nullptr;
    QChartView* chartView_ = nullptr;
    std::unique_ptr<PlanChart> chart_;
    QTabWidget* tabs_ = nullptr;
    QList<QPushButton*> buttons_;
    QList<QAction*> exportActions_;
    QMenu* fileMenu_ = nullptr;
    QStackedWidget* faces_ = nullptr;
    QWidget* face_ = nullptr;
    HelpViewer* helpViewer_ = nullptr;
};

}  // namespace tavrelo::plan
