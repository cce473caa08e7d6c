// The plan window's face that compares offers under rate scenarios: its construction, the way
// chosen at its top, its file buttons, the form read and shown, and the recalculation on every
// change.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "comparison.h"
#include "costs_model.h"
#include "face_widgets.h"
#include "offers_model.h"
#include "payment_chart.h"
#include "plan_palette.h"
#include "prepayments_model.h"
#include "results_models.h"
#include "scenarios_model.h"

namespace tavrelo::comparison {

ComparisonFace::ComparisonFace(QWidget* parent) : plan::PlanFace(parent) {
    // Each change is recalculated after the window has painted it, once for a burst of keys.
    recalculation_ = new DeferredWork([this] { calculate(); }, this);
    setObjectName(QStringLiteral("pnlComparison"));
    setAccessibleName(QStringLiteral("借り換え先を比べる"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildWays());
    layout->addWidget(buildExampleNote());

    // The inputs, the answer and its figures: placed by reflow() for the width there is.
    top_ = new QGridLayout;
    inputsPanel_ = Named(new QWidget(this), QStringLiteral("pnlCmpInputs"), QStringLiteral("いまのローンと控除"));
    inputs_ = new QVBoxLayout(inputsPanel_);
    inputs_->setContentsMargins(0, 0, 0, 0);
    inputs_->addWidget(buildLoan());
    inputs_->addWidget(buildTax());
    inputs_->addWidget(buildBorrower());
    inputs_->addStretch(1);
    results_ = buildResults();
    layout->addLayout(top_);
    layout->addWidget(buildOffers());
    layout->addWidget(buildPrepayments());
    layout->addWidget(buildScenarios());
    layout->addWidget(buildDetails(), 1);
    layout->addWidget(buildButtons());
    placeResults(2);

    setFocusProxy(ways_->button(2));
    for (qsizetype i = 1; i < focusChain_.size(); ++i) QWidget::setTabOrder(focusChain_[i - 1], focusChain_[i]);
    applyLook();
    quiet_ = true;
    setForm(ExampleForm());
    quiet_ = false;
}

ComparisonFace::~ComparisonFace() = default;

QWidget* ComparisonFace::buildWays() {
    auto* row = Named(new QGroupBox(QStringLiteral("いまのローンの入力"), this), QStringLiteral("grpCmpWay"),
                      QStringLiteral("いまのローンの入力"));
    auto* layout = new QHBoxLayout(row);
    ways_ = new QButtonGroup(row);
    const struct {
        const char* name;
        QString caption;
    } ways[] = {
        {"optCmpContract", QStringLiteral("契約内容から(&C)")},
        {"optCmpStatement", QStringLiteral("返済予定表の残高から(&L)")},
        {"optCmpCompare", QStringLiteral("借り換え先を比べる(&Q)")},
    };
    int id = 0;
    for (const auto& way : ways) {
        auto* option = Named(new QRadioButton(way.caption, row), QString::fromLatin1(way.name), Plain(way.caption));
        ways_->addButton(option, id++);
        layout->addWidget(option);
        focusChain_ << option;
    }
    layout->addStretch(1);
    ways_->button(2)->setChecked(true);
    connect(ways_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && id != 2) emit planWayChosen(id);
    });
    return row;
}

void ComparisonFace::setWayChecked(int way) {
    const QSignalBlocker blocker(ways_);
    if (QAbstractButton* button = ways_->button(way)) button->setChecked(true);
}


QWidget* ComparisonFace::buildButtons() {
    auto* row = Named(new QWidget(this), QStringLiteral("pnlCmpButtons"), QStringLiteral("ファイル"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        QString caption;
        void (ComparisonFace::*command)();
        bool export_;
    } buttons[] = {
        {"cmdCmpOpen", QStringLiteral("比較を開く(&O)..."), &ComparisonFace::openFileAs, false},
        {"cmdCmpSave", QStringLiteral("比較を保存(&S)..."), &ComparisonFace::saveFileAs, true},
        {"cmdCmpCsv", QStringLiteral("CSVに保存(&V)..."), &ComparisonFace::saveCsvAs, true},
        {"cmdCmpPdf", QStringLiteral("PDFに保存(&D)..."), &ComparisonFace::savePdfAs, true},
        {"cmdCmpPrint", QStringLiteral("印刷(&P)..."), &ComparisonFace::print, true},
    };
    for (const auto& each : buttons) {
        QPushButton* button = Button(each.caption, each.name, row);
        button->setAccessibleName(Plain(each.caption).remove(QStringLiteral("...")));
        connect(button, &QPushButton::clicked, this, each.command);
        layout->addWidget(button);
        focusChain_ << button;
        if (each.export_) exportButtons_ << button;
    }
    layout->addStretch(1);
    return row;
}

ComparisonForm ComparisonFace::form() const {
    ComparisonForm form;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (!it.value()->text().isEmpty()) form.texts.insert(it.key(), it.value()->text());
    form.currentKind = static_cast<RateKind>(currentKind_->currentData().toInt());
    form.currentRule = currentRule_->currentIndex() == 0 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute;
    form.tax = tax_->isChecked();
    const ComparisonForm tax = taxForm();
    form.taxByHouse = tax.taxByHouse;
    form.taxHouse = tax.taxHouse;
    form.taxHousehold = tax.taxHousehold;
    form.taxConsumption = tax.taxConsumption;
    form.taxPermit = tax.taxPermit;
    form.taxContract = tax.taxContract;
    form.offers = offers_->offers();
    form.scenarios = scenarios_->scenarios();
    form.prepayments = prepayments_->prepayments();
    return form;
}

void ComparisonFace::setForm(const ComparisonForm& form) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QString text = form.text(it.key());
        if (it.value()->text() != text) it.value()->setText(text);
    }
    currentKind_->setCurrentIndex(std::max(0, currentKind_->findData(static_cast<int>(form.currentKind))));
    currentRule_->setCurrentIndex(form.currentRule == ReviewRuleKind::FiveYear ? 0 : 1);
    tax_->setChecked(form.tax);
    taxBoxes_->setEnabled(form.tax);
    taxForm_->setCurrentIndex(form.taxByHouse ? 0 : 1);
    taxHousehold_->setCurrentIndex(taxHousehold_->findData(static_cast<int>(form.taxHousehold)));
    taxConsumption_->setCurrentIndex(std::max(0, taxConsumption_->findData(form.taxConsumption)));
    taxPermit_->setChecked(form.taxPermit);
    taxContract_->setChecked(form.taxContract);
    {
        // The kind chosen is put in the list first, so that the list keeps it.
        const QSignalBlocker blocker(taxHouse_);
        taxHouse_->clear();
        taxHouse_->addItem(QString(), static_cast<int>(form.taxHouse));
    }
    fillHouseChoices();
    if (!form.taxByHouse) taxHouse_->setCurrentIndex(0);  // the figures typed: no preset chosen
    showTaxRows();
    offers_->setOffers(form.offers.isEmpty() ? QList<OfferTexts>{OfferTexts{}} : form.offers);
    prepayments_->setPrepayments(form.prepayments);
    scenarios_->setScenarios(form.scenarios.isEmpty() ? QList<ScenarioTexts>{ScenarioTexts{QStringLiteral("据え置き"), {}}}
                                                      : form.scenarios);
    scenariosView_->setCurrentIndex(scenarios_->index(0, 0));
    changes_->showScenario(0);
    showKindRows();
    quiet_ = wasQuiet;
    if (exampleNote_->isVisible()) showExampleLeft(ExampleValuesLeft(form));
    recalculate();
}

void ComparisonFace::changed() {
    if (!quiet_) recalculation_->request();
}

void ComparisonFace::recalculate() {
    if (recalculation_->isPending())
        recalculation_->settle();
    else
        calculate();
}

bool ComparisonFace::recalculationPending() const { return recalculation_->isPending(); }

bool ComparisonFace::resultsCurrent() const { return reading_.input.has_value() && !recalculationPending(); }

void ComparisonFace::calculate() {
    FormReading reading = ReadForm(form());
    if (!reading.input) {
        showFailure(reading.field, reading.message);
        reading_.input.reset();
        reading_.message = reading.message;
        reading_.field = reading.field;
        showStale(true);
        tabs_->setEnabled(false);
        for (QPushButton* button : exportButtons_) button->setEnabled(false);
        showWarnings();
        emit status(reading.message);
        return;
    }
    clearFailure();
    reading_ = std::move(reading);
    showWarnings();
    Compare(*reading_.input, result_);
    showStale(false);
    showResults();
    tabs_->setEnabled(true);
    for (QPushButton* button : exportButtons_) button->setEnabled(true);
    emit status(pendingNotice_);
    pendingNotice_.clear();
}

QString ComparisonFace::sentence() const { return sentenceText_; }



void ComparisonFace::applyLook() {
    const QColor alert = AlertColor(palette());
    grid_->setLossColour(alert);
    details_->setLossColour(alert);
    costs_->setLossColour(alert);
    QPalette banner = stale_->palette();
    banner.setColor(QPalette::WindowText, alert);
    stale_->setPalette(banner);
    chart_->applyLook(palette(), font());
    // The legend below the chart never takes the height its side axes' titles need.
    chartView_->setMinimumHeight(std::max(240, chart_->minimumHeight()));
    if (chartLegend_) chartLegend_->setEntries(chart_->legend());
}

void ComparisonFace::reflow(int width) {
    // Side by side while both fit the width the window gives, the figures beside the answer too
    // on a wide screen; otherwise the answer first, the inputs under it and the figures under
    // them, so that the answer is seen without scrolling and nothing runs past the right edge.
    const QMargins margins = layout()->contentsMargins();
    const int spacing = top_->horizontalSpacing();
    stackScenarios(width - margins.left() - margins.right());
    const int inputs = inputsPanel_->minimumSizeHint().width() + spacing + margins.left() + margins.right();
    const int answer = results_->minimumSizeHint().width();
    const int figures = figures_->minimumSizeHint().width();
    if (width >= inputs + answer + spacing + figures)
        placeResults(3);
    else if (width >= inputs + std::max(answer, figures))
        placeResults(2);
    else
        placeResults(1);
}

void ComparisonFace::stackScenarios(int width) {
    // Side by side, the group is as wide as its frame and both halves, whichever way it stands
    // now; measured so, without turning the halves to see (reflow() runs at each recalculation).
    const QWidget* group = scenarioHalves_->parentWidget();
    const int frame = group->minimumSizeHint().width() - scenarioHalves_->minimumSize().width();
    const int sideBySide = frame + scenarioHalves_->itemAt(0)->minimumSize().width() + scenarioHalves_->spacing() +
                           scenarioHalves_->itemAt(1)->minimumSize().width();
    scenarioHalves_->setDirection(sideBySide > width ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void ComparisonFace::placeResults(int columns) {
    if (top_->count() > 0 && columns == resultsColumns_) return;
    resultsColumns_ = columns;
    for (QWidget* part : {inputsPanel_, results_, figures_}) top_->removeWidget(part);
    if (columns == 3) {
        top_->addWidget(inputsPanel_, 0, 0);
        top_->addWidget(results_, 0, 1);
        top_->addWidget(figures_, 0, 2);
    } else if (columns == 2) {
        top_->addWidget(inputsPanel_, 0, 0, 2, 1);
        top_->addWidget(results_, 0, 1);
        top_->addWidget(figures_, 1, 1);
    } else {
        top_->addWidget(results_, 0, 0);
        top_->addWidget(inputsPanel_, 1, 0);
        top_->addWidget(figures_, 2, 0);
    }
    // The last column takes the width left; the last row the height left.
    for (int i = 0; i < 3; ++i) {
        top_->setColumnStretch(i, i == columns - 1 ? 1 : 0);
        top_->setRowStretch(i, i == (columns == 2 ? 1 : columns == 1 ? 2 : 0) ? 1 : 0);
    }
}

void ComparisonFace::showEvent(QShowEvent* event) {
    // The width given is the scrolled area's: the face itself is never narrower than its minimum.
    if (QWidget* area = parentWidget(); area && area != watchedArea_) {
        if (watchedArea_) watchedArea_->removeEventFilter(this);
        watchedArea_ = area;
        area->installEventFilter(this);
        reflow(area->width());
    }
    plan::PlanFace::showEvent(event);
}

void ComparisonFace::changeEvent(QEvent* event) {
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) && chart_) applyLook();
    QWidget::changeEvent(event);
}

}  // namespace tavrelo::comparison
