// The comparison face's inputs: the current loan and its lender's costs, the tax credit with
// its presets, the offers' table and the rate scenarios with their changes.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "comparison_wording.h"
#include "face_widgets.h"
#include "offers_model.h"
#include "scenarios_model.h"
#include "tax_presets.h"

namespace tavrelo::comparison {

QLineEdit* ComparisonFace::addBox(QFormLayout* form, const BoxField& box, QWidget* parent) {
    auto* caption = Named(new QLabel(box.caption, parent), QStringLiteral("lbl") + QString::fromLatin1(box.objectName).mid(3),
                          Plain(box.caption));
    auto* row = new QHBoxLayout;
    auto* edit = Named(new QLineEdit(parent), QString::fromLatin1(box.objectName), box.accessibleName);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14 + edit->fontMetrics().height());
    if (!box.hint.isEmpty()) edit->setToolTip(box.hint);
    if (box.kind == TextKind::Month) edit->setPlaceholderText(QStringLiteral("2027-01"));
    if (box.optional) edit->setPlaceholderText(edit->placeholderText().isEmpty() ? QStringLiteral("省略可") : edit->placeholderText());
    caption->setBuddy(edit);
    row->addWidget(edit);
    if (!box.unit.isEmpty()) {
        auto* unit = Named(new QLabel(box.unit, parent), QStringLiteral("unit") + QString::fromLatin1(box.objectName).mid(3),
                           box.unit);
        row->addWidget(unit);
    }
    row->addStretch(1);
    form->addRow(caption, row);
    auto* message = Named(new QLabel(parent), QStringLiteral("msg") + QString::fromLatin1(box.objectName).mid(3),
                          QString());
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Not in the form until it has a message: ShowMessageRow puts it on a row below its box.
    message->hide();
    message->setProperty("captionOfRow", QVariant::fromValue<QObject*>(caption));
    const QString key = QString::fromLatin1(box.key);
    boxes_.insert(key, edit);
    messages_.insert(key, message);
    connect(edit, &QLineEdit::textChanged, this, &ComparisonFace::changed);
    if (key == QStringLiteral("refinance") || key.startsWith(QStringLiteral("current.")))
        connect(edit, &QLineEdit::textEdited, this, &ComparisonFace::noteExampleLeft);
    focusChain_ << edit;
    return edit;
}

QWidget* ComparisonFace::buildLoan() {
    auto* group = Named(new QGroupBox(QStringLiteral("いまのローン"), this), QStringLiteral("grpCmpLoan"),
                        QStringLiteral("いまのローン"));
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const BoxField& box : LoanBoxes()) {
        if (QString::fromLatin1(box.key) == QStringLiteral("current.reset")) {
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
        if (QString::fromLatin1(box.key) == QStringLiteral("costs.early")) {
            auto* heading = Named(new QLabel(QStringLiteral("いまの金融機関の費用"), group), QStringLiteral("lblCmpCosts"),
                                  QStringLiteral("いまの金融機関の費用"));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            form->addRow(heading);
        }
        addBox(form, box, group);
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
    for (const BoxField& box : TaxBoxes()) {
        addBox(form, box, taxBoxes_);
        if (QString::fromLatin1(box.key) == QStringLiteral("tax.move_in")) {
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

}  // namespace tavrelo::comparison
