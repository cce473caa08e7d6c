// The plan window's face that compares offers under rate scenarios.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "comparison.h"
#include "csv_file.h"
#include "comparison_report.h"
#include "comparison_wording.h"
#include "document_access.h"
#include "offers_model.h"
#include "payment_chart.h"
#include "plan_palette.h"
#include "plan_settings.h"
#include "results_models.h"
#include "save_file.h"
#include "scenarios_model.h"
#include "schedule_view.h"
#include "settings_form.h"
#include "tax_presets.h"

namespace tavrelo::comparison {
namespace {

const QString kTitle = QStringLiteral("Tavrelo 借り換えプラン");
const char* const kFailingProperty = "failing";
constexpr qint64 kMaxFileBytes = 1 << 20;

template <typename Widget>
Widget* Named(Widget* widget, const QString& name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QString Plain(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), QString::fromLatin1(name), Plain(caption));
    button->setAutoDefault(false);
    return button;
}

QTableView* Table(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* view = Named(new QTableView(parent), QString::fromLatin1(name), accessibleName);
    view->setWordWrap(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    view->setTabKeyNavigation(false);
    return view;
}

// A results table measures its cells only when its rows or columns change, not on every
// recalculation: rows of `lines` lines, columns as wide as their widest cell then.
void FitOnReset(QTableView* view, int lines) {
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().lineSpacing() * lines + 8);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view] {
        view->resizeColumnsToContents();
    });
}

// The field path's offer and scenario numbers: "offers[2].rate" gives 2 and "rate".
bool SplitPath(const QString& path, const QString& list, int& index, QString& rest) {
    static const QRegularExpression pattern(QStringLiteral("^(\\w+)\\[(\\d+)\\](?:\\.(.*))?$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch() || match.captured(1) != list) return false;
    index = match.captured(2).toInt();
    rest = match.captured(3);
    return true;
}

}  // namespace

ComparisonFace::ComparisonFace(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlComparison"));
    setAccessibleName(QStringLiteral("借り換え先を比べる"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildWays());

    auto* top = new QHBoxLayout;
    auto* inputs = new QVBoxLayout;
    inputs->addWidget(buildLoan());
    inputs->addWidget(buildTax());
    inputs->addStretch(1);
    top->addLayout(inputs);
    top->addWidget(buildResults(), 1);
    layout->addLayout(top);
    layout->addWidget(buildOffers());
    layout->addWidget(buildScenarios());
    layout->addWidget(buildDetails(), 1);
    layout->addWidget(buildButtons());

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

QLineEdit* ComparisonFace::addBox(QFormLayout* form, const BoxSpec& spec, QWidget* parent) {
    auto* caption = Named(new QLabel(spec.caption, parent), QStringLiteral("lbl") + QString::fromLatin1(spec.objectName).mid(3),
                          Plain(spec.caption));
    auto* row = new QHBoxLayout;
    auto* edit = Named(new QLineEdit(parent), QString::fromLatin1(spec.objectName), spec.accessibleName);
    edit->setMaxLength(spec.kind == TextKind::Month ? 12 : 16);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14 + edit->fontMetrics().height());
    if (!spec.hint.isEmpty()) edit->setToolTip(spec.hint);
    if (spec.kind == TextKind::Month) edit->setPlaceholderText(QStringLiteral("2027-01"));
    if (spec.optional) edit->setPlaceholderText(edit->placeholderText().isEmpty() ? QStringLiteral("省略可") : edit->placeholderText());
    caption->setBuddy(edit);
    row->addWidget(edit);
    if (!spec.unit.isEmpty()) {
        auto* unit = Named(new QLabel(spec.unit, parent), QStringLiteral("unit") + QString::fromLatin1(spec.objectName).mid(3),
                           spec.unit);
        row->addWidget(unit);
    }
    row->addStretch(1);
    form->addRow(caption, row);
    auto* message = Named(new QLabel(parent), QStringLiteral("msg") + QString::fromLatin1(spec.objectName).mid(3),
                          QString());
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->hide();
    form->addRow(message);
    const QString key = QString::fromLatin1(spec.key);
    boxes_.insert(key, edit);
    messages_.insert(key, message);
    connect(edit, &QLineEdit::textChanged, this, &ComparisonFace::changed);
    focusChain_ << edit;
    return edit;
}

QWidget* ComparisonFace::buildLoan() {
    auto* group = Named(new QGroupBox(QStringLiteral("いまのローン"), this), QStringLiteral("grpCmpLoan"),
                        QStringLiteral("いまのローン"));
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const BoxSpec& spec : LoanBoxes()) {
        if (QString::fromLatin1(spec.key) == QStringLiteral("current.reset")) {
            currentKind_ = Named(new QComboBox(group), QStringLiteral("cboCmpKind"), QStringLiteral("金利の種類"));
            currentKind_->addItem(QStringLiteral("固定金利"), static_cast<int>(RateKind::Fixed));
            currentKind_->addItem(QStringLiteral("変動金利"), static_cast<int>(RateKind::Variable));
            auto* kindLabel = Named(new QLabel(QStringLiteral("金利の種類(&T):"), group), QStringLiteral("lblCmpKind"),
                                    QStringLiteral("金利の種類"));
            kindLabel->setBuddy(currentKind_);
            form->addRow(kindLabel, currentKind_);
            focusChain_ << currentKind_;
            currentRule_ = Named(new QComboBox(group), QStringLiteral("cboCmpRule"), QStringLiteral("返済額の見直し"));
            currentRule_->addItems(OfferChoices(OfferRule));
            currentRule_->setToolTip(QStringLiteral("5年ルール：返済額は5年ごとに見直し、上がるのは前の1.25倍まで。"));
            auto* ruleLabel = Named(new QLabel(QStringLiteral("返済額の見直し(&1):"), group), QStringLiteral("lblCmpRule"),
                                    QStringLiteral("返済額の見直し"));
            ruleLabel->setBuddy(currentRule_);
            form->addRow(ruleLabel, currentRule_);
            focusChain_ << currentRule_;
            connect(currentKind_, &QComboBox::currentIndexChanged, this, [this] {
                showKindRows();
                changed();
            });
            connect(currentRule_, &QComboBox::currentIndexChanged, this, [this] {
                showKindRows();
                changed();
            });
        }
        if (QString::fromLatin1(spec.key) == QStringLiteral("costs.early")) {
            auto* heading = Named(new QLabel(QStringLiteral("いまの金融機関の費用"), group), QStringLiteral("lblCmpCosts"),
                                  QStringLiteral("いまの金融機関の費用"));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            form->addRow(heading);
        }
        addBox(form, spec, group);
    }
    return group;
}

void ComparisonFace::showKindRows() {
    const bool variable = currentKind_->currentData().toInt() == static_cast<int>(RateKind::Variable);
    currentRule_->setEnabled(variable);
    boxes_.value(QStringLiteral("current.reset"))->setEnabled(variable && currentRule_->currentIndex() == 0);
}

QWidget* ComparisonFace::buildTax() {
    auto* group = Named(new QGroupBox(QStringLiteral("住宅ローン控除"), this), QStringLiteral("grpCmpTax"),
                        QStringLiteral("住宅ローン控除"));
    auto* layout = new QVBoxLayout(group);
    tax_ = Named(new QCheckBox(QStringLiteral("住宅ローン控除を計算に含める(&X)"), group), QStringLiteral("chkCmpTax"),
                 QStringLiteral("住宅ローン控除を計算に含める"));
    tax_->setToolTip(QStringLiteral("控除額は各年の年末残高から計算し、その年の12月（年末調整）に受け取るものとして数えます。"));
    layout->addWidget(tax_);
    focusChain_ << tax_;
    taxBoxes_ = new QWidget(group);
    taxBoxes_->setObjectName(QStringLiteral("pnlCmpTax"));
    auto* form = new QFormLayout(taxBoxes_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const BoxSpec& spec : TaxBoxes()) {
        addBox(form, spec, taxBoxes_);
        if (QString::fromLatin1(spec.key) == QStringLiteral("tax.move_in")) {
            taxHouse_ = Named(new QComboBox(taxBoxes_), QStringLiteral("cboCmpHouse"), QStringLiteral("住宅の種類"));
            taxHouse_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            taxHouse_->setMinimumContentsLength(16);
            taxHouse_->setToolTip(QStringLiteral("選ぶと、入居した年と住宅の種類から借入限度額・年数・控除率を入れます。入れた値は変えられます。"));
            auto* label = Named(new QLabel(QStringLiteral("住宅の種類(&2):"), taxBoxes_), QStringLiteral("lblCmpHouse"),
                                QStringLiteral("住宅の種類"));
            label->setBuddy(taxHouse_);
            form->addRow(label, taxHouse_);
            focusChain_ << taxHouse_;
            taxHouse_->addItem(QStringLiteral("（選ぶと値を入れます）"), -1);
            for (int house = 0; house < kHouseCount; ++house)
                taxHouse_->addItem(HouseTitle(static_cast<House>(house)), house);
            connect(taxHouse_, &QComboBox::activated, this, &ComparisonFace::applyTaxPreset);
            connect(boxes_.value(QStringLiteral("tax.move_in")), &QLineEdit::textChanged, this, [this] {
                const int year = boxes_.value(QStringLiteral("tax.move_in"))->text().toInt();
                const int chosen = taxHouse_->currentIndex();
                const QSignalBlocker blocker(taxHouse_);
                taxHouse_->clear();
                taxHouse_->addItem(QStringLiteral("（選ぶと値を入れます）"), -1);
                for (int house = 0; house < kHouseCount; ++house)
                    taxHouse_->addItem(year > 0 ? TaxPresetText(static_cast<House>(house), year)
                                                : HouseTitle(static_cast<House>(house)),
                                       house);
                taxHouse_->setCurrentIndex(std::max(0, chosen));
            });
        }
    }
    layout->addWidget(taxBoxes_);
    connect(tax_, &QCheckBox::toggled, this, [this](bool on) {
        taxBoxes_->setEnabled(on);
        changed();
    });
    return group;
}

void ComparisonFace::applyTaxPreset() {
    const int house = taxHouse_->currentData().toInt();
    const int year = boxes_.value(QStringLiteral("tax.move_in"))->text().toInt();
    if (house < 0 || year <= 0) return;
    const TaxFigures figures = TaxPreset(static_cast<House>(house), year);
    quiet_ = true;
    boxes_.value(QStringLiteral("tax.limit"))->setText(QLocale(QLocale::English).toString(static_cast<qlonglong>(figures.limit)));
    boxes_.value(QStringLiteral("tax.years"))->setText(QString::number(figures.years));
    boxes_.value(QStringLiteral("tax.rate"))->setText(PercentText(figures.milliRate));
    quiet_ = false;
    changed();
}

QWidget* ComparisonFace::buildOffers() {
    auto* group = Named(new QGroupBox(QStringLiteral("借り換え先（8件まで）"), this), QStringLiteral("grpCmpOffers"),
                        QStringLiteral("借り換え先"));
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    auto* label = Named(new QLabel(QStringLiteral("借り換え先の一覧(&4):"), group), QStringLiteral("lblCmpOffers"),
                        QStringLiteral("借り換え先の一覧"));
    buttons->addWidget(label);
    offers_ = new OffersModel(this);
    offersView_ = Table("tblCmpOffers", QStringLiteral("借り換え先の一覧"), group);
    offersView_->setModel(offers_);
    offersView_->setItemDelegate(new OffersDelegate(offersView_));
    offersView_->setSelectionBehavior(QAbstractItemView::SelectItems);
    offersView_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing or F2 edits the chosen cell; Tab leaves the table unless a cell is being edited.
    offersView_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    offersView_->setWordWrap(false);
    offersView_->setMinimumHeight(offersView_->verticalHeader()->defaultSectionSize() * 4);
    label->setBuddy(offersView_);
    const auto current = [this] { return offersView_->currentIndex().isValid() ? offersView_->currentIndex().row() : -1; };
    const auto select = [this](int row, int column) {
        offersView_->setCurrentIndex(offers_->index(row, std::max(0, column)));
    };
    const struct {
        const char* name;
        QString caption;
        std::function<void()> act;
    } commands[] = {
        {"cmdOfferAdd", QStringLiteral("追加(&5)"), [=, this] {
             const int row = current() >= 0 ? current() : offers_->rowCount() - 1;
             if (offers_->addOffer(row)) select(row + 1, OfferName);
         }},
        {"cmdOfferDuplicate", QStringLiteral("複製(&6)"), [=, this] {
             const int row = current();
             if (offers_->duplicateOffer(row)) select(row + 1, OfferName);
         }},
        {"cmdOfferRemove", QStringLiteral("削除(&7)"), [=, this] {
             const int row = current();
             const int column = offersView_->currentIndex().column();
             if (offers_->removeOffer(row)) select(std::min(row, offers_->rowCount() - 1), column);
         }},
        {"cmdOfferUp", QStringLiteral("上へ(&8)"), [=, this] {
             const int row = current();
             const int column = offersView_->currentIndex().column();
             if (offers_->moveOffer(row, -1)) select(row - 1, column);
         }},
        {"cmdOfferDown", QStringLiteral("下へ(&9)"), [=, this] {
             const int row = current();
             const int column = offersView_->currentIndex().column();
             if (offers_->moveOffer(row, 1)) select(row + 1, column);
         }},
    };
    for (const auto& command : commands) {
        QPushButton* button = Button(command.caption, command.name, group);
        connect(button, &QPushButton::clicked, this, command.act);
        buttons->addWidget(button);
        offerButtons_ << button;
    }
    offerButtons_[0]->setToolTip(QStringLiteral("選んだ行の下に、その行の写しを加えます。"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(offersView_);
    offersMessage_ = Named(new QLabel(group), QStringLiteral("msgCmpOffers"), QString());
    offersMessage_->setWordWrap(true);
    offersMessage_->hide();
    layout->addWidget(offersMessage_);
    focusChain_ << offersView_;
    for (QPushButton* button : offerButtons_) focusChain_ << button;
    connect(offers_, &OffersModel::offersChanged, this, &ComparisonFace::changed);
    return group;
}

QWidget* ComparisonFace::buildScenarios() {
    auto* group = Named(new QGroupBox(QStringLiteral("金利のシナリオ（8件まで）"), this), QStringLiteral("grpCmpScenarios"),
                        QStringLiteral("金利のシナリオ"));
    auto* layout = new QGridLayout(group);
    auto* label = Named(new QLabel(QStringLiteral("シナリオの一覧(&0):"), group), QStringLiteral("lblCmpScenarios"),
                        QStringLiteral("シナリオの一覧"));
    scenarios_ = new ScenariosModel(this);
    scenariosView_ = Table("tblCmpScenarios", QStringLiteral("シナリオ"), group);
    scenariosView_->setModel(scenarios_);
    scenariosView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    scenariosView_->setSelectionMode(QAbstractItemView::SingleSelection);
    scenariosView_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    label->setBuddy(scenariosView_);
    changes_ = new ChangesModel(scenarios_, this);
    auto* changesLabel = Named(new QLabel(QStringLiteral("選んだシナリオの金利の変化（月・変化幅）:"), group),
                               QStringLiteral("lblCmpChanges"), QStringLiteral("選んだシナリオの金利の変化"));
    changesView_ = Table("tblCmpChanges", QStringLiteral("選んだシナリオの金利の変化"), group);
    changesView_->setModel(changes_);
    changesView_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    changesView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    changesView_->setMaximumHeight(changesView_->verticalHeader()->defaultSectionSize() * 7);
    changesLabel->setBuddy(changesView_);
    // The captions and lists wrap and shrink rather than widen the window.
    changesLabel->setWordWrap(true);

    auto* commands = new QHBoxLayout;
    presets_ = Named(new QComboBox(group), QStringLiteral("cboCmpPreset"), QStringLiteral("シナリオのひな形"));
    presets_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    presets_->setMinimumContentsLength(10);
    for (const ScenarioPreset& preset : ScenarioPresets(MakeMonthIndex(2027, 1))) presets_->addItem(preset.title);
    presets_->addItem(QStringLiteral("自分で作る（変化なしから）"));
    QPushButton* add = Button(QStringLiteral("シナリオを追加"), "cmdScenarioAdd", group);
    QPushButton* remove = Button(QStringLiteral("シナリオを削除"), "cmdScenarioRemove", group);
    QPushButton* removeChange = Button(QStringLiteral("変化を削除"), "cmdChangeRemove", group);
    auto* presetLabel = Named(new QLabel(QStringLiteral("ひな形:"), group), QStringLiteral("lblCmpPreset"),
                              QStringLiteral("シナリオのひな形"));
    presetLabel->setBuddy(presets_);
    commands->addSpacing(12);
    commands->addWidget(presetLabel);
    commands->addWidget(presets_);
    commands->addWidget(add);
    commands->addWidget(remove);
    commands->addStretch(1);
    layout->addWidget(label, 0, 0);
    layout->addLayout(commands, 0, 1);
    layout->addWidget(scenariosView_, 1, 0, 1, 2);
    layout->addWidget(changesLabel, 0, 2);
    layout->addWidget(removeChange, 0, 3);
    layout->addWidget(changesView_, 1, 2, 1, 2);
    scenariosMessage_ = Named(new QLabel(group), QStringLiteral("msgCmpScenarios"), QString());
    scenariosMessage_->setWordWrap(true);
    scenariosMessage_->hide();
    layout->addWidget(scenariosMessage_, 2, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    focusChain_ << scenariosView_ << presets_ << add << remove << changesView_ << removeChange;

    connect(add, &QPushButton::clicked, this, [this] {
        const ComparisonForm now = form();
        const MonthIndex refinance = ReadMonth(now.text(QStringLiteral("refinance"))).value_or(MakeMonthIndex(2027, 1));
        const QList<ScenarioPreset> presets = ScenarioPresets(refinance);
        const int choice = presets_->currentIndex();
        const ScenarioTexts scenario =
            choice < presets.size() ? presets[choice].scenario : ScenarioTexts{QStringLiteral("自分のシナリオ"), {}};
        if (scenarios_->addScenario(scenario))
            scenariosView_->setCurrentIndex(scenarios_->index(scenarios_->rowCount() - 1, 0));
        else
            emit status(QStringLiteral("シナリオは8件までです。"));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = scenariosView_->currentIndex().row();
        if (scenarios_->removeScenario(row))
            scenariosView_->setCurrentIndex(scenarios_->index(std::min(row, scenarios_->rowCount() - 1), 0));
    });
    connect(removeChange, &QPushButton::clicked, this, [this] {
        changes_->removeChange(changesView_->currentIndex().row());
    });
    connect(scenariosView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { changes_->showScenario(index.row()); });
    connect(scenarios_, &ScenariosModel::scenariosChanged, this, &ComparisonFace::changed);
    return group;
}

QWidget* ComparisonFace::buildResults() {
    auto* group = Named(new QGroupBox(QStringLiteral("結果"), this), QStringLiteral("grpCmpResults"), QStringLiteral("結果"));
    auto* layout = new QVBoxLayout(group);
    sentence_ = Named(new QLabel(group), QStringLiteral("lblCmpSentence"), QStringLiteral("答え"));
    sentence_->setWordWrap(true);
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sentence_->setFocusPolicy(Qt::StrongFocus);
    QFont big = sentence_->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    big.setBold(true);
    sentence_->setFont(big);
    layout->addWidget(sentence_);
    stale_ = Named(new QLabel(QStringLiteral("入力に誤りがあるため、結果は最後に計算できたときのものです。"), group),
                   QStringLiteral("lblCmpStale"), QStringLiteral("結果は古いままです"));
    stale_->setWordWrap(true);
    stale_->hide();
    layout->addWidget(stale_);
    grid_ = new GridModel(this);
    gridView_ = Table("tblCmpGrid", QStringLiteral("借り換え先ごと・シナリオごとの得失（諸費用と控除を含む）"), group);
    gridView_->setModel(grid_);
    gridView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridView_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridView_->setWordWrap(false);
    FitOnReset(gridView_, 2);
    auto* caption = Named(new QLabel(QStringLiteral("借り換えの得失（諸費用と控除の差を含む。★ はそのシナリオで最も有利）"), group),
                          QStringLiteral("lblCmpGrid"), QStringLiteral("借り換えの得失"));
    caption->setWordWrap(true);
    layout->addWidget(caption);
    layout->addWidget(gridView_);
    layout->addStretch(1);
    resultsLayout_ = layout;
    focusChain_ << sentence_ << gridView_;
    return group;
}

QWidget* ComparisonFace::buildDetails() {
    auto* group = Named(new QGroupBox(QStringLiteral("グラフと返済予定表"), this), QStringLiteral("grpCmpDetails"),
                        QStringLiteral("グラフと返済予定表"));
    auto* layout = new QVBoxLayout(group);
    details_ = new DetailsModel(this);
    detailsView_ = Table("tblCmpDetails", QStringLiteral("借り換え先ごとの内訳"), group);
    detailsView_->setModel(details_);
    detailsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitOnReset(detailsView_, 1);
    // Each offer's figures and warnings under the grid, on the first screen with it.
    auto* detailsCaption = Named(new QLabel(QStringLiteral("借り換え先ごとの内訳（最も高い返済額はすべてのシナリオのうち）"), group),
                                 QStringLiteral("lblCmpDetails"), QStringLiteral("借り換え先ごとの内訳"));
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, detailsCaption);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, detailsView_);
    warnings_ = Named(new QLabel(group), QStringLiteral("lblCmpWarnings"), QStringLiteral("注意"));
    warnings_->setWordWrap(true);
    warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultsLayout_->insertWidget(resultsLayout_->count() - 1, warnings_);

    tabs_ = Named(new QTabWidget(group), QStringLiteral("tabCmp"), QStringLiteral("グラフと返済予定表"));
    tabs_->setMinimumHeight(300);
    auto* chartPage = Named(new QWidget(tabs_), QStringLiteral("tabCmpChart"), QStringLiteral("グラフ"));
    auto* chartLayout = new QVBoxLayout(chartPage);
    auto* chartChoice = new QHBoxLayout;
    chartScenario_ = Named(new QComboBox(chartPage), QStringLiteral("cboCmpChartScenario"), QStringLiteral("グラフのシナリオ"));
    auto* chartLabel = Named(new QLabel(QStringLiteral("シナリオ:"), chartPage), QStringLiteral("lblCmpChartScenario"),
                             QStringLiteral("グラフのシナリオ"));
    chartLabel->setBuddy(chartScenario_);
    chartChoice->addWidget(chartLabel);
    chartChoice->addWidget(chartScenario_);
    chartChoice->addStretch(1);
    chartLayout->addLayout(chartChoice);
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart_ = std::make_unique<PaymentChart>(chart);
    chartView_ = Named(new QChartView(chart, chartPage), QStringLiteral("chtCmp"), QStringLiteral("グラフ：毎月の返済額"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(320, 240);
    chartView_->viewport()->installEventFilter(this);
    chartLayout->addWidget(chartView_, 1);
    tabs_->addTab(chartPage, QStringLiteral("グラフ"));

    auto* schedulePage = Named(new QWidget(tabs_), QStringLiteral("tabCmpSchedule"), QStringLiteral("返済予定表"));
    auto* scheduleLayout = new QVBoxLayout(schedulePage);
    auto* scheduleChoice = new QHBoxLayout;
    scheduleLoan_ = Named(new QComboBox(schedulePage), QStringLiteral("cboCmpScheduleLoan"), QStringLiteral("返済予定表のローン"));
    scheduleScenario_ = Named(new QComboBox(schedulePage), QStringLiteral("cboCmpScheduleScenario"),
                              QStringLiteral("返済予定表のシナリオ"));
    auto* loanLabel = Named(new QLabel(QStringLiteral("ローン:"), schedulePage), QStringLiteral("lblCmpScheduleLoan"),
                            QStringLiteral("ローン"));
    loanLabel->setBuddy(scheduleLoan_);
    auto* scenarioLabel = Named(new QLabel(QStringLiteral("シナリオ:"), schedulePage),
                                QStringLiteral("lblCmpScheduleScenario"), QStringLiteral("シナリオ"));
    scenarioLabel->setBuddy(scheduleScenario_);
    scheduleChoice->addWidget(loanLabel);
    scheduleChoice->addWidget(scheduleLoan_);
    scheduleChoice->addWidget(scenarioLabel);
    scheduleChoice->addWidget(scheduleScenario_);
    scheduleChoice->addStretch(1);
    scheduleLayout->addLayout(scheduleChoice);
    schedule_ = new LoanScheduleModel(this);
    scheduleView_ = Named(new plan::ScheduleView(schedulePage), QStringLiteral("tblCmpSchedule"),
                          QStringLiteral("返済予定表"));
    scheduleView_->setModel(schedule_);
    scheduleView_->viewport()->installEventFilter(this);
    scheduleLayout->addWidget(scheduleView_, 1);
    tabs_->addTab(schedulePage, QStringLiteral("返済予定表"));
    layout->addWidget(tabs_, 1);
    focusChain_ << detailsView_ << warnings_ << tabs_ << chartScenario_ << scheduleLoan_ << scheduleScenario_
                << scheduleView_;
    connect(chartScenario_, &QComboBox::currentIndexChanged, this, &ComparisonFace::showChart);
    connect(scheduleLoan_, &QComboBox::currentIndexChanged, this, &ComparisonFace::showSchedule);
    connect(scheduleScenario_, &QComboBox::currentIndexChanged, this, &ComparisonFace::showSchedule);
    return group;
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
    form.offers = offers_->offers();
    form.scenarios = scenarios_->scenarios();
    return form;
}

void ComparisonFace::setForm(const ComparisonForm& form) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QString text = form.text(it.key());
        if (it.value()->text() != text) it.value()->setText(text);
    }
    currentKind_->setCurrentIndex(form.currentKind == RateKind::Variable ? 1 : 0);
    currentRule_->setCurrentIndex(form.currentRule == ReviewRuleKind::FiveYear ? 0 : 1);
    tax_->setChecked(form.tax);
    taxBoxes_->setEnabled(form.tax);
    offers_->setOffers(form.offers.isEmpty() ? QList<OfferTexts>{OfferTexts{}} : form.offers);
    scenarios_->setScenarios(form.scenarios.isEmpty() ? QList<ScenarioTexts>{ScenarioTexts{QStringLiteral("据え置き"), {}}}
                                                      : form.scenarios);
    scenariosView_->setCurrentIndex(scenarios_->index(0, 0));
    changes_->showScenario(0);
    showKindRows();
    quiet_ = wasQuiet;
    recalculate();
}

void ComparisonFace::changed() {
    if (!quiet_) recalculate();
}

void ComparisonFace::recalculate() {
    FormReading reading = ReadForm(form());
    if (!reading.input) {
        showFailure(reading.field, reading.message);
        reading_.input.reset();
        reading_.message = reading.message;
        reading_.field = reading.field;
        stale_->show();
        gridView_->setEnabled(false);
        detailsView_->setEnabled(false);
        tabs_->setEnabled(false);
        for (QPushButton* button : exportButtons_) button->setEnabled(false);
        emit status(reading.message);
        return;
    }
    clearFailure();
    reading_ = std::move(reading);
    Compare(*reading_.input, result_);
    showResults();
    stale_->hide();
    gridView_->setEnabled(true);
    detailsView_->setEnabled(true);
    tabs_->setEnabled(true);
    for (QPushButton* button : exportButtons_) button->setEnabled(true);
    emit status(QString());
}

QString ComparisonFace::sentence() const { return sentence_->text(); }

QString ComparisonFace::failureMessage() const { return failingField_.isEmpty() && resultsCurrent() ? QString() : reading_.message; }

void ComparisonFace::showResults() {
    const ComparisonInput& input = *reading_.input;
    sentence_->setText(AnswerSentence(input, result_));
    sentence_->setAccessibleName(QStringLiteral("答え：") + sentence_->text());
    grid_->setComparison(input, result_);
    details_->setComparison(input, result_);
    QStringList lines;
    for (int i = 0; i < static_cast<int>(result_.offers.size()); ++i)
        for (const QString& warning : OfferWarnings(input, result_, i)) lines << OfferTitle(input, i) + QStringLiteral("：") + warning;
    warnings_->setText(lines.isEmpty() ? QStringLiteral("注意することはありません。") : QStringLiteral("注意：\n") + lines.join(QLatin1Char('\n')));
    warnings_->setAccessibleName(warnings_->text());

    const auto refill = [](QComboBox* box, const QStringList& items) {
        const int chosen = box->currentIndex();
        const QSignalBlocker blocker(box);
        QStringList now;
        for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
        if (now != items) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(std::clamp(chosen, 0, static_cast<int>(items.size()) - 1));
    };
    QStringList scenarios;
    for (int j = 0; j < static_cast<int>(input.scenarios.size()); ++j) scenarios << ScenarioTitle(input, j);
    QStringList loans{QStringLiteral("いまのローン")};
    for (int i = 0; i < static_cast<int>(input.offers.size()); ++i) loans << OfferTitle(input, i);
    refill(chartScenario_, scenarios);
    refill(scheduleScenario_, scenarios);
    refill(scheduleLoan_, loans);
    showChart();
    showSchedule();
}

void ComparisonFace::showChart() {
    if (!reading_.input) return;
    // The chart is brought up to date when it is seen: while it is scrolled out of view or on
    // the hidden tab, a recalculation only marks it, and its next paint updates it first.
    if (chartView_->visibleRegion().isEmpty()) {
        chartStale_ = true;
        return;
    }
    updateChartNow();
}

void ComparisonFace::updateChartNow() {
    if (!reading_.input) return;
    chartStale_ = false;
    chart_->setComparison(*reading_.input, std::max(0, chartScenario_->currentIndex()));
}

bool ComparisonFace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (chartStale_ && chartView_ && watched == chartView_->viewport()) updateChartNow();
        if (scheduleStale_ && scheduleView_ && watched == scheduleView_->viewport()) updateScheduleNow();
    }
    return QWidget::eventFilter(watched, event);
}

void ComparisonFace::showSchedule() {
    if (!reading_.input) return;
    // As the chart: the schedule follows when it is seen.
    if (scheduleView_->visibleRegion().isEmpty()) {
        scheduleStale_ = true;
        return;
    }
    updateScheduleNow();
}

void ComparisonFace::updateScheduleNow() {
    if (!reading_.input) return;
    scheduleStale_ = false;
    schedule_->setLoan(*reading_.input, std::max(0, scheduleScenario_->currentIndex()),
                       std::max(0, scheduleLoan_->currentIndex()) - 1);
    scheduleView_->fitColumns();
}

void ComparisonFace::markBox(QLineEdit* box, bool failing) {
    if (box->property(kFailingProperty).toBool() == failing) return;
    box->setProperty(kFailingProperty, failing);
    for (QAction* action : box->actions()) {
        box->removeAction(action);
        delete action;
    }
    if (failing) {
        box->addAction(new QAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QStringLiteral("入力に誤りがあります"), box),
                       QLineEdit::TrailingPosition);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, plan::AlertColor(palette));
        box->setPalette(palette);
    } else {
        box->setPalette(QPalette());
        box->setAccessibleDescription(QString());
    }
}

void ComparisonFace::showFailure(const QString& field, const QString& message) {
    clearFailure();
    failingField_ = field;
    const QColor alert = plan::AlertColor(palette());
    const QIcon mark = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const auto show = [alert](QLabel* label, const QString& text) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, alert);
        label->setPalette(palette);
        label->setText(text);
        label->setAccessibleName(text);
        label->show();
    };
    int index = -1;
    QString rest;
    if (QLineEdit* box = boxes_.value(field)) {
        markBox(box, true);
        box->setAccessibleDescription(message);
        show(messages_.value(field), message);
        return;
    }
    if (field == QStringLiteral("current.kind") || field == QStringLiteral("current.rule") || field == QStringLiteral("current")) {
        show(messages_.value(QStringLiteral("current.rate")), message);
        return;
    }
    if (field.startsWith(QStringLiteral("tax"))) {
        show(messages_.value(QStringLiteral("tax.move_in")), message);
        return;
    }
    if (SplitPath(field, QStringLiteral("offers"), index, rest) || field == QStringLiteral("offers")) {
        int column = OfferName;
        for (int c = 0; c < OfferColumnCount; ++c)
            if (!rest.isEmpty() && rest == QLatin1String(OfferColumnField(c))) column = c;
        if (index >= 0) offers_->setFailure(index, column, message, alert, mark);
        show(offersMessage_, index >= 0 ? QStringLiteral("%1行目の「%2」：%3").arg(index + 1).arg(OfferColumnTitle(column), message)
                                        : message);
        return;
    }
    if (SplitPath(field, QStringLiteral("scenarios"), index, rest) || field == QStringLiteral("scenarios")) {
        if (index >= 0) {
            scenarios_->setFailure(index, message, alert, mark);
            int change = -1;
            QString after;
            if (SplitPath(rest, QStringLiteral("changes"), change, after)) {
                if (changes_->scenario() != index) scenariosView_->setCurrentIndex(scenarios_->index(index, 0));
                changes_->setFailure(change, message, alert, mark);
            }
            show(scenariosMessage_, QStringLiteral("シナリオ%1：%2").arg(index + 1).arg(message));
        } else {
            show(scenariosMessage_, message);
        }
        return;
    }
    show(messages_.value(QStringLiteral("refinance")), message);
}

void ComparisonFace::clearFailure() {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) markBox(it.value(), false);
    for (QLabel* label : messages_) {
        label->clear();
        label->hide();
    }
    for (QLabel* label : {offersMessage_, scenariosMessage_}) {
        label->clear();
        label->hide();
    }
    offers_->clearFailure();
    scenarios_->clearFailure();
    changes_->clearFailure();
    failingField_.clear();
}

void ComparisonFace::applyLook() {
    const QColor alert = plan::AlertColor(palette());
    grid_->setLossColour(alert);
    details_->setLossColour(alert);
    chart_->applyLook(palette(), font());
}

void ComparisonFace::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && chart_) applyLook();
    QWidget::changeEvent(event);
}

QString ComparisonFace::openFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto failure = [&shown](const QString& what) {
        return QStringLiteral("ファイル「%1」を開けませんでした。%2\n画面の比較はそのままです。").arg(shown, what);
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(QStringLiteral("（%1）").arg(file.errorString()));
    if (file.size() > kMaxFileBytes) return failure(QStringLiteral("比較のファイルとしては大きすぎます（1 MB まで）。"));
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    // A file saved by an editor that starts UTF-8 with a byte-order mark is read without it.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const DocumentReading reading = ReadDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.input) {
        QString what = QString::fromStdString(reading.message);
        if (!reading.field.empty()) what = QStringLiteral("「%1」：").arg(QString::fromStdString(reading.field)) + what;
        return failure(what);
    }
    setForm(FormOf(*reading.input));
    saveFolder_ = QFileInfo(path).absolutePath();
    return {};
}

QString ComparisonFace::saveFile(const QString& path) const {
    if (!reading_.input) return QStringLiteral("入力に誤りがあるため保存できません。誤りを直してから保存してください。");
    const std::string document = WriteDocument(*reading_.input);
    return plan::SaveBytes(path, QByteArray::fromStdString(document));
}

QByteArray ComparisonFace::csvBytes() const {
    if (!reading_.input) return {};
    return QByteArray::fromStdString(ComparisonScheduleCsv(*reading_.input));
}

QString ComparisonFace::saveCsv(const QString& path) const {
    if (!reading_.input) return QStringLiteral("入力に誤りがあるため保存できません。誤りを直してから保存してください。");
    return plan::SaveBytes(path, csvBytes());
}

QString ComparisonFace::savePdf(const QString& path) const {
    if (!reading_.input) return QStringLiteral("入力に誤りがあるため保存できません。誤りを直してから保存してください。");
    return plan::SaveThrough(path, [this](QIODevice& device, QString& detail) {
        QPdfWriter writer(&device);
        writer.setTitle(kTitle);
        writer.setCreator(QStringLiteral("Tavrelo"));
        writer.setResolution(300);
        detail = PaintComparisonReport(writer, *reading_.input, result_);
        return detail.isEmpty();
    });
}

QString ComparisonFace::askForFile(const QString& title, const QString& filter, const QString& suffix, bool save) {
    QFileDialog dialog(this, title, plan::SaveFolder(saveFolder_), filter);
    dialog.setObjectName(save ? QStringLiteral("dlgCmpSave") : QStringLiteral("dlgCmpOpen"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    saveFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void ComparisonFace::reportSave(const QString& error, const QString& path) {
    if (error.isEmpty()) {
        emit status(QStringLiteral("「%1」に保存しました。").arg(QDir::toNativeSeparators(path)));
        return;
    }
    QMessageBox::warning(this, kTitle, error);
}

void ComparisonFace::openFileAs() {
    const QString path = askForFile(QStringLiteral("比較を開く"), QStringLiteral("比較のファイル (*.json)"), QStringLiteral("json"), false);
    if (path.isEmpty()) return;
    const QString error = openFile(path);
    if (!error.isEmpty()) QMessageBox::warning(this, kTitle, error);
    else emit status(QStringLiteral("「%1」を開きました。").arg(QDir::toNativeSeparators(path)));
}

void ComparisonFace::saveFileAs() {
    if (!reading_.input) return;
    const QString path = askForFile(QStringLiteral("比較を保存"), QStringLiteral("比較のファイル (*.json)"), QStringLiteral("json"), true);
    if (!path.isEmpty()) reportSave(saveFile(path), path);
}

void ComparisonFace::saveCsvAs() {
    if (!reading_.input) return;
    const QString path = askForFile(QStringLiteral("CSVに保存"), QStringLiteral("CSV ファイル (*.csv)"), QStringLiteral("csv"), true);
    if (!path.isEmpty()) reportSave(saveCsv(path), path);
}

void ComparisonFace::savePdfAs() {
    if (!reading_.input) return;
    const QString path = askForFile(QStringLiteral("PDFに保存"), QStringLiteral("PDF ファイル (*.pdf)"), QStringLiteral("pdf"), true);
    if (!path.isEmpty()) reportSave(savePdf(path), path);
}

void ComparisonFace::print() {
    if (!reading_.input) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kTitle);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgCmpPrint"));
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString error = PaintComparisonReport(printer, *reading_.input, result_);
    if (!error.isEmpty()) QMessageBox::warning(this, kTitle, QStringLiteral("印刷できませんでした。") + error);
}

void ComparisonFace::showHelp() { emit helpRequested(QStringLiteral("plan_compare.html")); }

void ComparisonFace::restoreExample() { setForm(ExampleForm()); }

void ComparisonFace::remember(QSettings& settings, bool shown) const {
    SaveFormState(settings, form(), shown, saveFolder_);
}

bool ComparisonFace::restore(QSettings& settings, bool* shown) {
    ComparisonForm restored;
    bool wasShown = false;
    QString folder;
    if (!LoadFormState(settings, restored, wasShown, folder)) return false;
    if (shown) *shown = wasShown;
    if (!folder.isEmpty()) saveFolder_ = folder;
    setForm(restored);
    return true;
}

}  // namespace tavrelo::comparison
