// The plan window's inputs: the current loan in either of its two ways, the refinancing and
// the costs, each box with its unit and a place for the message of a failing check.
// SPDX-License-Identifier: MIT
#include "input_panel.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "form_message_row.h"
#include "line_breaks.h"
#include "measured_label.h"
#include "plan_box.h"
#include "plan_palette.h"
#include "plan_wording.h"
#include "qt_text.h"

namespace tavrelo::plan {
namespace {

// A caption with its access key in parentheses is cut at "(&", so "金利(&R)" gives "金利"; otherwise
// just the "&" goes, so "A&b" gives "Ab". The cut runs to the end of the caption, so text after
// the parentheses is lost too. Accessible names are made from the result.
QString Plain(std::string_view caption) {
    QString text = ToQString(caption);
    const qsizetype open = text.indexOf(QStringLiteral("(&"));
    return open >= 0 ? text.left(open) : text.remove(QLatin1Char('&'));
}

QString GroupTitle(FieldGroup group) {
    switch (group) {
        case FieldGroup::Contract: return QStringLiteral("契約内容");
        case FieldGroup::Statement: return QStringLiteral("返済予定表の残高");
        case FieldGroup::Refinancing: return QStringLiteral("借り換え");
        case FieldGroup::Costs: return QStringLiteral("諸費用");
    }
    return {};
}

// Latin counterparts of the titles, for object names: buildGroup puts them after "page" and takes
// them from there again for the note's label.
QString GroupName(FieldGroup group) {
    switch (group) {
        case FieldGroup::Contract: return QStringLiteral("Contract");
        case FieldGroup::Statement: return QStringLiteral("Statement");
        case FieldGroup::Refinancing: return QStringLiteral("Refinancing");
        case FieldGroup::Costs: return QStringLiteral("Costs");
    }
    return {};
}

// A line above a group's boxes where what they mean is not plain from their captions.
QString GroupNote(FieldGroup group) {
    switch (group) {
        case FieldGroup::Statement:
            return QStringLiteral("返済予定表から、借り換え予定月の返済をする前の残高と、その月を含めた残り返済期間を写してください。");
        case FieldGroup::Costs:
            return QStringLiteral("空欄の費用は 0 円として計算します（印紙税は税額の表から）。");
        default: return {};
    }
}

}  // namespace

// The order of building is also the order of focusChain_, since each builder appends what it
// makes: the ways, the boxes of both loan pages, then refinancing and costs. Moving a group here
// moves it in the focus order as well.
InputPanel::InputPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("planInputs"));
    setAccessibleName(QStringLiteral("入力"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildWayBox());
    auto* refinancing = new QGroupBox(GroupTitle(FieldGroup::Refinancing), this);
    refinancing->setObjectName(QStringLiteral("grpRefinancing"));
    refinancing->setAccessibleName(GroupTitle(FieldGroup::Refinancing));
    (new QVBoxLayout(refinancing))->addWidget(buildGroup(FieldGroup::Refinancing, refinancing));
    layout->addWidget(refinancing);
    auto* costs = new QGroupBox(GroupTitle(FieldGroup::Costs), this);
    costs->setObjectName(QStringLiteral("grpCosts"));
    costs->setAccessibleName(GroupTitle(FieldGroup::Costs));
    (new QVBoxLayout(costs))->addWidget(buildGroup(FieldGroup::Costs, costs));
    layout->addWidget(costs);
    layout->addStretch(1);
}

// Builds the choice between the ways and a stack with one page for each of the two that this panel
// fills in itself. Both pages exist from the start, so the texts of the hidden one are kept while
// the other is shown.
QWidget* InputPanel::buildWayBox() {
    auto* box = new QGroupBox(QStringLiteral("いまのローン"), this);
    box->setObjectName(QStringLiteral("grpLoan"));
    box->setAccessibleName(QStringLiteral("いまのローン"));
    auto* layout = new QVBoxLayout(box);

    wayChoice_ = new QButtonGroup(box);
    auto* choices = new QHBoxLayout;
    const struct {
        LoanWay way;
        const char* name;
        QString caption;
    } ways[] = {
        {LoanWay::Contract, "optContract", QStringLiteral("契約内容から(&C)")},
        {LoanWay::Statement, "optStatement", QStringLiteral("返済予定表の残高から(&L)")},
    };
    for (const auto& way : ways) {
        auto* option = new QRadioButton(way.caption, box);
        option->setObjectName(QString::fromLatin1(way.name));
        option->setAccessibleName(QString(way.caption).remove(QRegularExpression("\\(&.\\)")));
        // The number of the LoanWay is the button's id here, what inputs() casts back, and the
        // page index in showWay. The pages below must therefore be added in the order of the
        // enumerators, counted from 0.
        wayChoice_->addButton(option, static_cast<int>(way.way));
        choices->addWidget(option);
        focusChain_ << option;
    }
    // The third way is another face of the window; it is checked only there.
    auto* third = new QRadioButton(QStringLiteral("借り換え先を比べる(&Q)"), box);
    third->setObjectName(QStringLiteral("optCompare"));
    third->setAccessibleName(QStringLiteral("借り換え先を比べる"));
    // It stays auto-exclusive, alone of its kind in the box: Qt's accessibility names a
    // checkable button that is not auto-exclusive a check box, and a screen reader looking
    // for the ways among the radio buttons would not find it.
    third->hide();
    // The button is not in wayChoice_, so choosing it leaves the checked way as it was and
    // inputs() still reports that one. Unchecking it in the handler cannot call the handler again,
    // because clicked is not emitted by setChecked.
    connect(third, &QRadioButton::clicked, this, [this, third] {
        // The checked button of an auto-exclusive set cannot be unchecked: lifted for the moment.
        third->setAutoExclusive(false);
        third->setChecked(false);
        third->setAutoExclusive(true);
        emit thirdWayChosen();
    });
    thirdWay_ = third;
    focusChain_ << third;
    choices->addStretch(1);
    layout->addLayout(choices);
    // On a line of its own, so that the panel keeps its width.
    auto* thirdLine = new QHBoxLayout;
    thirdLine->addWidget(third);
    thirdLine->addStretch(1);
    layout->addLayout(thirdLine);

    wayPages_ = new QStackedWidget(box);
    wayPages_->setObjectName(QStringLiteral("stkLoanWay"));
    wayPages_->setAccessibleName(QStringLiteral("いまのローンの入力"));
    wayPages_->addWidget(buildGroup(FieldGroup::Contract, wayPages_));
    wayPages_->addWidget(buildGroup(FieldGroup::Statement, wayPages_));
    layout->addWidget(wayPages_);
    // Checked before the connection below is made, so building the panel does not emit changed.
    // The stack shows its first page by itself, which matches.
    wayChoice_->button(0)->setChecked(true);
    connect(wayChoice_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A switch of way toggles two buttons, the one left and the one chosen. Acting on the
        // checked one alone gives one page change and one changed signal.
        if (!checked) return;
        showWay(static_cast<LoanWay>(id));
        if (!quiet_) emit changed();
    });
    return box;
}

// Lays out the fields of one group in the order of FieldSpecs. A field with a caption opens a new
// row; one without joins the row before it, as a second box beside the first. The first field of a
// group therefore needs a caption, because row is null until one has been met. A row goes by the
// key of its first field, and rowOf_ leads from each box to that key.
QWidget* InputPanel::buildGroup(FieldGroup group, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("page") + GroupName(group));
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    if (const QString note = GroupNote(group); !note.isEmpty()) {
        auto* label = new MeasuredLabel(report::WrappedForDisplay(note), page);
        // Drops the four letters of "page": "pageCosts" gives "lblNoteCosts".
        label->setObjectName(QStringLiteral("lblNote") + page->objectName().mid(4));
        label->setWordWrap(true);
        label->setAccessibleName(note);
        form->addRow(label);
    }
    QLabel* caption = nullptr;
    QHBoxLayout* row = nullptr;
    QString rowKey;
    for (const FieldSpec& field : FieldSpecs()) {
        if (field.group != group) continue;
        const QString key = ToQString(field.key);
        if (!field.caption.empty()) {
            row = new QHBoxLayout;
            rowKey = key;
            caption = new QLabel(ToQString(field.caption), page);
            // The first three characters of the key are replaced, so the caption, message and unit
            // of a field share the rest of its name.
            caption->setObjectName(QStringLiteral("lbl") + key.mid(3));
            caption->setAccessibleName(Plain(field.caption));
            form->addRow(caption, row);
            // The message of a failing check, on a row of its own below the box: the whole
            // width of the panel, so that a long message wraps without being cut off.
            auto* message = new MeasuredLabel(page);
            message->setObjectName(QStringLiteral("msg") + key.mid(3));
            message->setWordWrap(true);
            message->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // A row of the form only while it is shown (see ShowFormMessageRow).
            message->hide();
            // These three maps are keyed by row, not by box: a second box in a row has no entry
            // and must be looked up through rowOf_ first.
            messages_.insert(key, message);
            captions_.insert(key, caption);
            forms_.insert(key, form);
        }
        auto* edit = new PlanBox(page);
        edit->setObjectName(key);
        edit->setAccessibleName(ToQString(field.accessibleName));
        // No length limit: a long paste stays whole and is marked by its check, never cut.
        edit->setAlignment(Qt::AlignRight);
        // Room for three digits more than the field's width, with the width counted as 12 at most,
        // plus one line height: a width of 2 gives 5 digits, a width of 20 gives 15. Longer text
        // scrolls within the box.
        const int digits = std::min(field.width, 12) + 3;
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits +
                            edit->fontMetrics().height());
        // A placeholder is not part of text(), so inputs() still reports an untouched box as
        // empty.
        if (field.key == kStampDuty) edit->setPlaceholderText(QStringLiteral("表から"));
        if (field.key == kBonusMonth) {
            edit->setPlaceholderText(QStringLiteral("なし"));
            edit->setToolTip(QStringLiteral("ボーナス返済がなければ空欄のままにできます。"));
        }
        // textChanged also fires for setText, not just for typing; quiet_ keeps setInputs from
        // emitting changed once per box.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!quiet_) emit changed();
        });
        // The first box of a row becomes the buddy, so the caption's access key leads there; later
        // boxes in the row leave it alone.
        if (caption && !caption->buddy()) caption->setBuddy(edit);
        row->addWidget(edit);
        focusChain_ << edit;
        boxes_.insert(key, edit);
        rowOf_.insert(key, rowKey);
        if (field.key == kHandlingFee || field.key == kGuaranteeFee) {
            QComboBox* unit = buildUnitChoice(field.key, page);
            row->addWidget(unit);
            focusChain_ << unit;
        } else {
            auto* unit = new QLabel(ToQString(field.unit), page);
            unit->setObjectName(QStringLiteral("unit") + key.mid(3));
            row->addWidget(unit);
        }
        if (field.key == kStampDuty)
            edit->setToolTip(QStringLiteral("空欄のときは、借り換え時の残高から印紙税額の表で決めます。"));
    }
    // Done after the loop, since a row may still gain boxes until the next caption; a stretch
    // added earlier would end up between them.
    for (QHBoxLayout* each : page->findChildren<QHBoxLayout*>()) each->addStretch(1);
    return page;
}

// Makes the unit list of one fee and keeps it in the member that inputs() and setInputs use.
// Whatever is not kHandlingFee is stored as the guarantee fee's list, so a third fee with a unit
// would need a member of its own. The fee must be a key that FindField knows, as its result is
// used unchecked.
QComboBox* InputPanel::buildUnitChoice(std::string_view fee, QWidget* parent) {
    auto* unit = new QComboBox(parent);
    const QString key = ToQString(fee);
    unit->setObjectName(QStringLiteral("cbo") + key.mid(3) + QStringLiteral("Unit"));
    unit->setAccessibleName(Plain(FindField(fee)->caption) + QStringLiteral("の単位"));
    // On Linux a screen reader names a list by its current item and reads its label from the
    // label that has it as buddy: one that is not shown, since the row's caption says it.
    auto* label = new QLabel(unit->accessibleName(), parent);
    label->setObjectName(QStringLiteral("lbl") + key.mid(3) + QStringLiteral("Unit"));
    label->setBuddy(unit);
    label->hide();
    // inputs() reads the unit from the item's data, but setInputs selects by index, so the items
    // must stand in the order of the FeeUnit numbers. The first item becomes current on being
    // added; the signal is connected later, so filling the list announces nothing.
    unit->addItem(QStringLiteral("円"), static_cast<int>(FeeUnit::Yen));
    unit->addItem(QStringLiteral("％"), static_cast<int>(FeeUnit::Percent));
    unit->setToolTip(QStringLiteral("円：金額で入力します。％：借り換え時の残高に対する割合で入力します。"));
    connect(unit, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_) emit changed();
    });
    (fee == kHandlingFee ? handlingUnit_ : guaranteeUnit_) = unit;
    return unit;
}

void InputPanel::showWay(LoanWay way) { wayPages_->setCurrentIndex(static_cast<int>(way)); }

// Takes the texts as typed, unchecked, from every box, including those on the page of the way not
// chosen.
PlanInputs InputPanel::inputs() const {
    PlanInputs inputs;
    inputs.way = static_cast<LoanWay>(wayChoice_->checkedId());
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) inputs.texts.insert(it.key(), it.value()->text());
    inputs.handlingUnit = static_cast<FeeUnit>(handlingUnit_->currentData().toInt());
    inputs.guaranteeUnit = static_cast<FeeUnit>(guaranteeUnit_->currentData().toInt());
    return inputs;
}

// Fills the panel without emitting changed, so a caller that needs new results must ask for them
// itself. A box whose key is absent from the texts is emptied. Messages and notices are left as
// they are.
void InputPanel::setInputs(const PlanInputs& inputs) {
    quiet_ = true;
    wayChoice_->button(static_cast<int>(inputs.way))->setChecked(true);
    // idToggled stays silent when the button was already checked; this sets the page in either
    // case.
    showWay(inputs.way);
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QString text = inputs.texts.value(it.key());
        // setText would move the cursor and drop the undo history even for the same text, so a box
        // that already matches is left alone.
        if (it.value()->text() != text) it.value()->setText(text);
    }
    handlingUnit_->setCurrentIndex(static_cast<int>(inputs.handlingUnit));
    guaranteeUnit_->setCurrentIndex(static_cast<int>(inputs.guaranteeUnit));
    quiet_ = false;
}

// Shows a message below a row, or takes the row out when the message is empty. It expects the key
// of the row's first field; any other key does nothing.
void InputPanel::showMessage(const QString& rowKey, const QString& message) {
    QLabel* label = messages_.value(rowKey);
    QFormLayout* form = forms_.value(rowKey);
    if (!label || !form) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AlertColor(palette));
    label->setPalette(palette);
    label->setText(report::WrappedForDisplay(message));
    // The message as given, without the changes made for display.
    label->setAccessibleName(message);
    ShowFormMessageRow(form, captions_.value(rowKey), label, !message.isEmpty());
}

// Marks one box at a time: a failure at another box is cleared first, while a new message for the
// same box replaces the old one in place. The clearing comes before the lookup, so an unknown key
// still removes the earlier mark.
void InputPanel::showFailure(const QString& key, const QString& message) {
    if (failingKey_ != key) clearFailure();
    PlanBox* failing = boxes_.value(key);
    if (!failing || !messages_.contains(rowOf_.value(key))) return;
    failingKey_ = key;
    failing->setFailing(true, message);
    showMessage(rowOf_.value(key), message);
}

void InputPanel::clearFailure() {
    if (failingKey_.isEmpty()) return;
    // Looked up before failingKey_ is emptied, as the row is still needed for the last step.
    const QString row = rowOf_.value(failingKey_);
    if (PlanBox* failing = boxes_.value(failingKey_)) {
        failing->setFailing(false);
        // setNotice leaves the description of a failing box alone, so the notice is put on the box
        // here.
        if (failingKey_ == noticeKey_) failing->setAccessibleDescription(notice_);
    }
    failingKey_.clear();
    // A notice of the same row shows again once the failure is mended.
    showMessage(row, row == rowOf_.value(noticeKey_) ? notice_ : QString());
}

// Sets the one notice, or withdraws it when the text is empty. A failure takes precedence: in a
// row that shows one, the notice is merely remembered, and clearFailure brings it up later.
void InputPanel::setNotice(const QString& key, const QString& notice) {
    const QString previous = rowOf_.value(noticeKey_);
    noticeKey_ = notice.isEmpty() ? QString() : key;
    notice_ = notice;
    // The old notice's row is emptied first, unless a failure is using it. When the new notice
    // belongs to the same row, it is filled again below.
    if (!previous.isEmpty() && previous != rowOf_.value(failingKey_)) showMessage(previous, QString());
    if (PlanBox* box = boxes_.value(key); box && key != failingKey_)
        box->setAccessibleDescription(notice);
    // With no failure, the looked-up failing row is an empty string, which differs from the key of
    // any row, so the notice shows at once.
    if (!noticeKey_.isEmpty() && rowOf_.value(key) != rowOf_.value(failingKey_))
        showMessage(rowOf_.value(key), notice);
}

void InputPanel::setThirdWay(bool shown) { thirdWay_->setVisible(shown); }

// Null for a key that has no box.
QLineEdit* InputPanel::box(std::string_view key) const { return boxes_.value(ToQString(key)); }

QList<QWidget*> InputPanel::focusChain() const { return focusChain_; }

}  // namespace tavrelo::plan
