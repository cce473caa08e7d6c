// The comparison face's inputs: the current loan and its lender's costs, the tax credit with
// its presets, the offers' table and the rate scenarios with their changes.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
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
#include <initializer_list>

#include "comparison_wording.h"
#include "face_widgets.h"
#include "offers_model.h"
#include "scenarios_model.h"
#include "qt_text.h"
#include "tax_credit_rules.h"

namespace tavrelo::comparison {

namespace {

// What the kind-of-house list shows until an entry is chosen, and again after.
const QString kHousePrompt = QStringLiteral("（選ぶと値を入れます）");

}  // namespace

QLineEdit* ComparisonFace::addBox(QFormLayout* form, const BoxField& box, QWidget* parent) {
    auto* caption = Named(new QLabel(box.caption(), parent), QStringLiteral("lbl") + QString::fromLatin1(box.objectName).mid(3),
                          Plain(box.caption()));
    auto* row = new QHBoxLayout;
    auto* edit = Named(new QLineEdit(parent), QString::fromLatin1(box.objectName), box.accessibleName);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14 + edit->fontMetrics().height());
    if (!box.hint.isEmpty()) edit->setToolTip(box.hint);
    if (box.kind == TextKind::Month) edit->setPlaceholderText(QStringLiteral("2027-01"));
    if (box.optional) edit->setPlaceholderText(edit->placeholderText().isEmpty() ? QStringLiteral("省略可") : edit->placeholderText());
    // The first payment's month has no default: left empty, the ten-year rule is not checked.
    if (QString::fromLatin1(box.key) == QStringLiteral("current.first_payment")) edit->setPlaceholderText(QStringLiteral("省略可"));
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
            currentKind_->addItem(QStringLiteral("固定期間中（期間後は変動）"), static_cast<int>(RateKind::FixedPeriod));
            currentKind_->setToolTip(QStringLiteral("固定期間選択型でいまも固定期間の中なら「固定期間中」。固定期間の最後の月と、その後の金利を入れます。"));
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
    const int kind = currentKind_->currentData().toInt();
    const bool variable = kind == static_cast<int>(RateKind::Variable);
    const bool fixedPeriod = kind == static_cast<int>(RateKind::FixedPeriod);
    currentRule_->setEnabled(variable || fixedPeriod);
    boxes_.value(QStringLiteral("current.reset"))->setEnabled(variable && currentRule_->currentIndex() == 0);
    for (const char* key : {"current.fixed_until", "current.after_rate"})
        boxes_.value(QString::fromLatin1(key))->setEnabled(fixedPeriod);
}

QWidget* ComparisonFace::buildBorrower() {
    auto* group = Named(new QGroupBox(QStringLiteral("借りられるかの目安（借りる人）"), this), QStringLiteral("grpCmpBorrower"),
                        QStringLiteral("借りられるかの目安"));
    group->setToolTip(QStringLiteral("入れると、完済のときの年齢と返済負担率を借り換え先ごとに見て、"
                                     "上限を超える案に注意を出します（借りられないと決めるものではありません）。"));
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const BoxField& box : BorrowerBoxes()) addBox(form, box, group);
    return group;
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
    auto* column = new QVBoxLayout(taxBoxes_);
    column->setContentsMargins(0, 0, 0, 0);
    // The rows of each way of giving the credit are a panel of their own, shown or hidden as
    // one widget: a form's own rows hidden and shown again lose their height when a message
    // that wraps is put among them.
    QList<QFormLayout*> forms;
    const auto panel = [&](const char* name) {
        auto* widget = new QWidget(taxBoxes_);
        widget->setObjectName(QString::fromLatin1(name));
        auto* form = new QFormLayout(widget);
        form->setContentsMargins(0, 0, 0, 0);
        // The list of kinds takes the width there is (their names are long); the rest stay at size.
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(widget);
        forms << form;
        return form;
    };
    QFormLayout* shared = panel("pnlCmpTaxShared");
    QFormLayout* byHouse = panel("pnlCmpTaxHouse");
    QFormLayout* byFigures = panel("pnlCmpTaxFigures");
    QFormLayout* last = panel("pnlCmpTaxCap");
    taxHousePanel_ = byHouse->parentWidget();
    taxFiguresPanel_ = byFigures->parentWidget();
    const auto combo = [&](QFormLayout* form, const char* name, const QString& caption, const QString& accessible) {
        QWidget* parent = form->parentWidget();
        auto* box = Named(new QComboBox(parent), QString::fromLatin1(name), accessible);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        auto* label = Named(new QLabel(caption, parent), QStringLiteral("lbl") + QString::fromLatin1(name).mid(3),
                            accessible);
        label->setBuddy(box);
        form->addRow(label, box);
        focusChain_ << box;
        return box;
    };
    const auto check = [&](QFormLayout* form, const char* name, const QString& caption, const QString& accessible,
                           const QString& hint) {
        auto* box = Named(new QCheckBox(caption, form->parentWidget()), QString::fromLatin1(name), accessible);
        box->setToolTip(hint);
        form->addRow(QString(), box);
        focusChain_ << box;
        connect(box, &QCheckBox::toggled, this, [this] {
            fillHouseChoices();
            changed();
        });
        return box;
    };
    taxForm_ = combo(shared, "cboCmpTaxForm", QStringLiteral("控除の決め方:"), QStringLiteral("控除の決め方"));
    taxForm_->addItem(QStringLiteral("住宅の種類から"), true);
    taxForm_->addItem(QStringLiteral("数値を入れる"), false);
    taxForm_->setToolTip(QStringLiteral("住宅の種類・世帯・入居の年月から、借入限度額・年数・控除率を決めます。"
                                        "2014年4月より前や2027年より後の入居は、数値を入れてください。"));
    connect(taxForm_, &QComboBox::currentIndexChanged, this, [this] {
        showTaxRows();
        fillHouseChoices();
        changed();
    });
    for (const BoxField& box : TaxBoxes()) {
        const QString key = QString::fromLatin1(box.key);
        if (key == QStringLiteral("tax.building_price")) {
            taxConsumption_ = combo(byHouse, "cboCmpConsumptionTax", QStringLiteral("購入時の消費税:"),
                                    QStringLiteral("買ったときの消費税"));
            taxConsumption_->addItem(QStringLiteral("ふつう"), -1);
            taxConsumption_->addItem(QStringLiteral("10％"), 10);
            taxConsumption_->addItem(QStringLiteral("8％"), 8);
            taxConsumption_->addItem(QStringLiteral("5％"), 5);
            taxConsumption_->addItem(QStringLiteral("かからない"), 0);
            taxConsumption_->setToolTip(QStringLiteral("2021年までの入居で借入限度額と年数が変わります。ふつう：新築は2019年10月からの入居で10％、"
                                                       "それより前は8％、中古は個人から買ったものとしてかからない。中古住宅を事業者から"
                                                       "買ったときは8％か10％です。"));
            taxPermit_ = check(byHouse, "chkCmpPermit2023", QStringLiteral("2023年までに建築確認を受けた"),
                               QStringLiteral("2023年までの建築確認"),
                               QStringLiteral("その他の住宅（新築）で、2023年12月31日までに建築確認を受けた（または2024年6月30日"
                                              "までに建築された）とき。2024年からの入居で借入限度額2,000万円・10年になります。"));
            taxContract_ = check(byHouse, "chkCmpContract2021", QStringLiteral("2021年に契約した"),
                                 QStringLiteral("2021年の契約"),
                                 QStringLiteral("2022年の入居で、注文住宅は2021年9月まで、分譲住宅・中古住宅は2021年11月までに"
                                                "契約したとき。2021年までの決まり（1％・13年）になります。"));
        }
        QFormLayout* form = key == QStringLiteral("tax.building_price") ? byHouse
                            : key == QStringLiteral("tax.cap")          ? last
                            : key == QStringLiteral("tax.move_in")      ? shared
                                                                        : byFigures;
        addBox(form, box, form->parentWidget());
        if (key != QStringLiteral("tax.move_in")) continue;
        taxHouse_ = combo(shared, "cboCmpHouse", QStringLiteral("住宅の種類(&2):"), QStringLiteral("住宅の種類"));
        // The list takes the width there is (the kinds' names are long), and at least its
        // prompt's, whole. A minimum length counts widths of "X", which a Japanese text's
        // characters are about twice: measured, rounded up, one to spare.
        const QFontMetrics metrics = taxHouse_->fontMetrics();
        taxHouse_->setMinimumContentsLength(metrics.horizontalAdvance(kHousePrompt) /
                                                metrics.horizontalAdvance(QLatin1Char('X')) + 2);
        taxHouse_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // No wider than its longest entry needs.
        taxHouse_->setMaximumWidth(
            metrics.horizontalAdvance(QStringLiteral("認定住宅・ZEH水準省エネ住宅（中古）：4,500万円・13年・0.7％")) +
            4 * metrics.height());
        connect(taxHouse_, &QComboBox::activated, this, &ComparisonFace::applyTaxPreset);
        taxHousehold_ = combo(shared, "cboCmpHousehold", QStringLiteral("世帯:"), QStringLiteral("世帯"));
        taxHousehold_->addItem(ToQString(std::string(HouseholdTitle(Household::General))),
                               static_cast<int>(Household::General));
        taxHousehold_->addItem(ToQString(std::string(HouseholdTitle(Household::ChildOrYoung))),
                               static_cast<int>(Household::ChildOrYoung));
        taxHousehold_->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // both names whole
        taxHousehold_->setToolTip(QStringLiteral("子育て世帯・若者夫婦世帯：19歳未満の扶養親族がいる、または夫婦のどちらかが"
                                                 "40歳未満（入居した年の12月31日の年齢）。"));
        taxFigures_ = Named(new QLabel(taxHousePanel_), QStringLiteral("lblCmpTaxFigures"), QString());
        // Lines as the text breaks them: a label that wraps itself would ask the form for a
        // height for its width.
        taxFigures_->setWordWrap(false);
        taxFigures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        byHouse->addRow(taxFigures_);
    }
    for (QComboBox* box : {taxHouse_, taxHousehold_, taxConsumption_})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            if (box != taxHouse_) fillHouseChoices();
            showTaxFigures();
            if (taxForm_->currentData().toBool()) changed();
        });
    connect(boxes_.value(QStringLiteral("tax.move_in")), &QLineEdit::textChanged, this, &ComparisonFace::fillHouseChoices);
    // The panels' captions share one column.
    int captionWidth = 0;
    QList<QWidget*> captions;
    for (QFormLayout* form : forms)
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                captions << item->widget();
                captionWidth = std::max(captionWidth, item->widget()->sizeHint().width());
            }
    for (QWidget* caption : captions) {
        caption->setMinimumWidth(captionWidth);
        if (auto* label = qobject_cast<QLabel*>(caption)) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    layout->addWidget(taxBoxes_);
    connect(tax_, &QCheckBox::toggled, this, [this](bool on) {
        taxBoxes_->setEnabled(on);
        changed();
    });
    fillHouseChoices();
    showTaxRows();
    return group;
}

ComparisonForm ComparisonFace::taxForm() const {
    ComparisonForm typed;
    typed.texts.insert(QStringLiteral("tax.move_in"), boxes_.value(QStringLiteral("tax.move_in"))->text());
    typed.taxByHouse = taxForm_->currentData().toBool();
    if (taxHouse_->currentData().toInt() >= 0) typed.taxHouse = static_cast<HouseKind>(taxHouse_->currentData().toInt());
    typed.taxHousehold = static_cast<Household>(taxHousehold_->currentData().toInt());
    typed.taxConsumption = taxConsumption_->currentData().toInt();
    typed.taxPermit = taxPermit_->isChecked();
    typed.taxContract = taxContract_->isChecked();
    return typed;
}

void ComparisonFace::showTaxRows() {
    const bool byHouse = taxForm_->currentData().toBool();
    taxHousePanel_->setVisible(byHouse);
    taxFiguresPanel_->setVisible(!byHouse);
    taxHouse_->setToolTip(byHouse ? QStringLiteral("入居した年月の区分だけを示します。")
                                  : QStringLiteral("選ぶと、入居した年月と住宅の種類から借入限度額・年数・控除率を入れます。"
                                                   "入れた値は変えられます。"));
}

// The kinds of the move-in typed (with the figures they would fill in, when the figures are
// typed); the kind chosen stays chosen (marked when the move-in has no such kind, so that the
// check can say so).
void ComparisonFace::fillHouseChoices() {
    if (taxHouse_ == nullptr || taxContract_ == nullptr) return;  // still being built
    const ComparisonForm typed = taxForm();
    const std::optional<MonthIndex> moveIn = MoveInOfBox(typed.text(QStringLiteral("tax.move_in")));
    const bool byHouse = typed.taxByHouse;
    const int chosen = taxHouse_->currentData().isValid() ? taxHouse_->currentData().toInt() : -1;
    const QSignalBlocker blocker(taxHouse_);
    taxHouse_->clear();
    if (!byHouse) taxHouse_->addItem(kHousePrompt, -1);
    const bool known = moveIn && *moveIn >= kFirstRuleMonth && *moveIn <= kLastRuleMonth;
    for (int kind = 0; kind < kHouseKindCount; ++kind) {
        const auto house = static_cast<HouseKind>(kind);
        if (known && !HouseKindOffered(house, *moveIn, typed.taxContract) && kind != chosen) continue;
        QString title = ToQString(std::string(HouseKindTitle(house)));
        if (known && !HouseKindOffered(house, *moveIn, typed.taxContract)) {
            title += QStringLiteral("（この年の入居にない区分）");
        } else if (known && !byHouse) {
            // The figures an entry would fill in; by the house they are under the list.
            const QString figures = PresetFiguresText(typed, house, *moveIn);
            if (!figures.isEmpty()) title += QStringLiteral("：") + figures;
        }
        taxHouse_->addItem(title, kind);
    }
    const int at = taxHouse_->findData(chosen);
    taxHouse_->setCurrentIndex(std::max(0, at));
    showTaxFigures();
}

// What the rule gives the house chosen, in the homeowner's words, at the head of the house's rows.
void ComparisonFace::showTaxFigures() {
    const ComparisonForm typed = taxForm();
    const std::optional<MonthIndex> moveIn = ReadMonth(typed.text(QStringLiteral("tax.move_in")));
    const int house = taxHouse_->currentData().toInt();
    QString text;
    if (!moveIn) {
        text = QStringLiteral("入居した年月（例：2019-10）を入れると、控除の額を示します。");
    } else if (*moveIn < kFirstRuleMonth || *moveIn > kLastRuleMonth) {
        text = QStringLiteral("この入居の控除は表にありません。\n控除の決め方で「数値を入れる」を選んでください。");
    } else if (house >= 0) {
        text = RuleFiguresText(typed, static_cast<HouseKind>(house), *moveIn);
        if (text.isEmpty()) text = QStringLiteral("この住宅の種類は、この入居の区分にありません。");
    }
    taxFigures_->setText(text);
    taxFigures_->setAccessibleName(text);
}

void ComparisonFace::applyTaxPreset() {
    if (taxForm_->currentData().toBool()) {
        changed();
        return;
    }
    const ComparisonForm typed = taxForm();
    const int house = taxHouse_->currentData().toInt();
    const std::optional<MonthIndex> moveIn = MoveInOfBox(typed.text(QStringLiteral("tax.move_in")));
    // Back to the prompt: the figures are in the boxes, where they may be changed, and an
    // entry left showing would name the figures of another year once the year is changed.
    taxHouse_->setCurrentIndex(0);
    if (house < 0 || !moveIn) return;
    const std::optional<CreditFigures> figures = PresetFigures(typed, static_cast<HouseKind>(house), *moveIn);
    if (!figures) return;
    quiet_ = true;
    boxes_.value(QStringLiteral("tax.limit"))->setText(QLocale(QLocale::English).toString(static_cast<qlonglong>(figures->limit)));
    boxes_.value(QStringLiteral("tax.years"))->setText(QString::number(figures->years));
    boxes_.value(QStringLiteral("tax.rate"))->setText(PercentText(figures->milliRate));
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
    offersView_->setItemDelegate(OffersDelegate(offersView_));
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
