// The plan window's third face, 「借り換え先を比べる」: the current loan and its lender's
// costs, up to eight offers and eight rate scenarios, the tax credit; and, recalculated on
// every change, the grid of advantages, the sentence that answers the question, each offer's
// figures and warnings, up to four early repayments weighed beside the offers, the chart of the payments and the schedule of one loan. Comparisons
// are kept as JSON files; CSV, PDF and print give their exports.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>

#include "comparison_form.h"
#include "comparison_result.h"
#include "deferred_work.h"
#include "plan_face.h"

class QBoxLayout;
class QGridLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QVBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QTableView;
class QTabWidget;
class QChartView;

namespace tavrelo::plan {
class ScheduleView;
}

namespace tavrelo::comparison {

class ChangesModel;
class CostsModel;
class CreditModel;
class DetailsModel;
class GridModel;
class LoanScheduleModel;
class OffersModel;
class PrepaymentsModel;
class ChartLegend;
class PaymentChart;
class ScenariosModel;

class ComparisonFace : public plan::PlanFace {
    Q_OBJECT
public:
    explicit ComparisonFace(QWidget* parent = nullptr);
    ~ComparisonFace() override;

    ComparisonForm form() const;
    // Shows `form` and recalculates once.
    void setForm(const ComparisonForm& form);

    // The last recalculation: its input and result when every check passed.
    const FormReading& reading() const { return reading_; }
    const ComparisonResult& result() const { return result_; }
    // Every check passed and no change waits to be recalculated.
    bool resultsCurrent() const;
    // A change waits for its recalculation, which runs once the window has painted it.
    bool recalculationPending() const;
    QString sentence() const;
    // Brings the chart up to date now, as its next paint would.
    void updateChartNow();
    void updateScheduleNow();
    QString failingField() const { return failingField_; }

    // The files; an empty text on success, otherwise the Japanese message the commands show.
    // A file that fails leaves the comparison on screen as it was.
    QString openFile(const QString& path);
    QString saveFile(const QString& path) const;
    QString saveCsv(const QString& path) const;
    QString savePdf(const QString& path) const;
    // The CSV's bytes, as the driver's --compare --schedule writes them.
    QByteArray csvBytes() const;

    // The state between runs: the form's texts, whether the face was shown.
    void remember(QSettings& settings, bool shown) const;
    // Restores what remember() wrote; false (and the example kept) when nothing usable is there.
    bool restore(QSettings& settings, bool* shown = nullptr);
    // What the last restore() could not bring back, in Japanese; empty when it brought all.
    QString restoreNotice() const { return restoreNotice_; }

    // The way radio buttons at the top: 0, 1 the plan's two ways, 2 this face.
    void setWayChecked(int way);
    QList<QWidget*> focusChain() const { return focusChain_; }

public slots:
    // Brings the results up to date now: a waiting recalculation runs, or a new one.
    void recalculate();
    void openFileAs();
    void saveFileAs();
    void saveCsvAs() override;
    void savePdfAs() override;
    void print() override;
    void showHelp() override;
    void restoreExample() override;

signals:
    // The user chose one of the plan's ways (0 contract, 1 statement) at the top of this face.
    void planWayChosen(int way);
    // A message for the window's status bar.
    void status(const QString& message);
    void helpRequested(const QString& page);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildWays();
    QWidget* buildExampleNote();
    // The homeowner typed into the current loan: the note on the example, the first time.
    void noteExampleLeft();
    void showExampleLeft(const QStringList& left);
    void clearExample();
    QWidget* buildLoan();
    QWidget* buildTax();
    QWidget* buildOffers();
    QWidget* buildPrepayments();
    QWidget* buildScenarios();
    QWidget* buildResults();
    QWidget* buildDetails();
    QWidget* buildButtons();
    QLineEdit* addBox(QFormLayout* form, const BoxField& box, QWidget* parent);
    void showFailure(const QString& field, const QString& message);
    void clearFailure();
    void showWarnings();  // the document's warnings on the cells they are about
    bool showPrepaymentFailure(int index, const QString& rest, const QString& message, const QColor& alert,
                               const QIcon& mark);
    void clearPrepaymentFailure();
    void markBox(QLineEdit* box, bool failing);
    void showResults();
    // The results beside the inputs when `width` holds both; otherwise the answer above them
    // and the figures under them.
    void reflow(int width);
    // 3: the inputs, the answer and the figures side by side; 2: the figures under the answer,
    // beside the inputs; 1: the answer, the inputs and the figures one under another.
    void placeResults(int columns);
    // The scenarios' list beside their changes, or above them where `width` cannot hold both
    // (a larger desktop font at 800 px).
    void stackScenarios(int width);
    // Out of date: the headline says that there is no answer for what is typed, the figures
    // below a banner are in italics, without ★ (never greyed below a readable contrast).
    void showStale(bool stale);
    void showChart();
    void showSchedule();
    void showKindRows();
    QWidget* buildBorrower();
    void applyTaxPreset();
    void fillHouseChoices();
    ComparisonForm taxForm() const;  // the tax credit's choices and move-in alone
    void showTaxRows();
    void showTaxFigures();
    void applyLook();
    void changed();
    void calculate();
    QString askForFile(const QString& title, const QString& filter, const QString& suffix, bool save);
    void reportSave(const QString& error, const QString& path);

    FormReading reading_;
    ComparisonResult result_;
    QString failingField_;
    QString saveFolder_;
    QString restoreNotice_;
    QString pendingNotice_;  // shown by the next calculation, which would clear it
    std::optional<ComparisonForm> unrestored_;  // the form shown for a comparison not restored
    bool quiet_ = false;
    DeferredWork* recalculation_ = nullptr;
    bool chartStale_ = false;
    bool scheduleStale_ = false;

    QButtonGroup* ways_ = nullptr;
    QGridLayout* top_ = nullptr;
    QWidget* inputsPanel_ = nullptr;
    QVBoxLayout* inputs_ = nullptr;
    QWidget* results_ = nullptr;  // the answer: the sentence and the grid
    QWidget* figures_ = nullptr;  // each choice's figures, the tax credit and the warnings
    int resultsColumns_ = 2;
    QWidget* watchedArea_ = nullptr;
    QWidget* exampleNote_ = nullptr;
    QLabel* exampleText_ = nullptr;
    bool exampleNoted_ = false;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QLabel*> messages_;
    QComboBox* currentKind_ = nullptr;
    QComboBox* currentRule_ = nullptr;
    QCheckBox* tax_ = nullptr;
    QComboBox* taxForm_ = nullptr;       // the figures from the house, or typed
    QComboBox* taxHouse_ = nullptr;
    QLabel* taxFigures_ = nullptr;  // the rule's figures for the house chosen
    QComboBox* taxHousehold_ = nullptr;
    QComboBox* taxConsumption_ = nullptr;
    QCheckBox* taxPermit_ = nullptr;
    QCheckBox* taxContract_ = nullptr;
    QWidget* taxHousePanel_ = nullptr;    // the rows of the credit from the house
    QWidget* taxFiguresPanel_ = nullptr;  // the rows of the figures typed
    QWidget* taxBoxes_ = nullptr;
    OffersModel* offers_ = nullptr;
    QTableView* offersView_ = nullptr;
    QLabel* offersMessage_ = nullptr;
    QList<QPushButton*> offerButtons_;
    PrepaymentsModel* prepayments_ = nullptr;
    QTableView* prepaymentsView_ = nullptr;
    QLabel* prepaymentsMessage_ = nullptr;
    QList<QPushButton*> prepaymentButtons_;
    ScenariosModel* scenarios_ = nullptr;
    QTableView* scenariosView_ = nullptr;
    ChangesModel* changes_ = nullptr;
    QTableView* changesView_ = nullptr;
    QLabel* scenariosMessage_ = nullptr;
    QBoxLayout* scenarioHalves_ = nullptr;
    QComboBox* presets_ = nullptr;
    QVBoxLayout* resultsLayout_ = nullptr;
    QLabel* sentence_ = nullptr;
    QString sentenceText_;  // as the core wrote it; the label's is kept together for display
    QLabel* stale_ = nullptr;
    GridModel* grid_ = nullptr;
    QTableView* gridView_ = nullptr;
    DetailsModel* details_ = nullptr;
    QTableView* detailsView_ = nullptr;
    CostsModel* costs_ = nullptr;
    QTableView* costsView_ = nullptr;
    CreditModel* credits_ = nullptr;
    QTableView* creditsView_ = nullptr;
    QLabel* creditsCaption_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QComboBox* chartScenario_ = nullptr;
    QChartView* chartView_ = nullptr;
    ChartLegend* chartLegend_ = nullptr;
    std::unique_ptr<PaymentChart> chart_;
    QComboBox* scheduleLoan_ = nullptr;
    QComboBox* scheduleScenario_ = nullptr;
    LoanScheduleModel* schedule_ = nullptr;
    plan::ScheduleView* scheduleView_ = nullptr;
    QList<QPushButton*> exportButtons_;
    QList<QWidget*> focusChain_;
};

}  // namespace tavrelo::comparison
