// The comparison face's table 「繰上返済と比べる」: up to four early repayments of the current
// loan beside the offers (add, duplicate, remove; the row of the same money as the best offer's
// cash), their failing cell marked, and their titles.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "comparison_wording.h"
#include "face_widgets.h"
#include "offers_model.h"
#include "prepayments_model.h"

namespace tavrelo::comparison {

QWidget* ComparisonFace::buildPrepayments() {
    auto* group = Named(new QGroupBox(QStringLiteral("繰上返済と比べる（4件まで）"), this), QStringLiteral("grpCmpPrepayments"),
                        QStringLiteral("繰上返済と比べる"));
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    auto* label = Named(new QLabel(QStringLiteral("繰上返済の一覧:"), group), QStringLiteral("lblCmpPrepayments"),
                        QStringLiteral("繰上返済の一覧"));
    buttons->addWidget(label);
    prepayments_ = new PrepaymentsModel(this);
    prepaymentsView_ = Table("tblCmpPrepayments", QStringLiteral("繰上返済の一覧"), group);
    prepaymentsView_->setModel(prepayments_);
    prepaymentsView_->setItemDelegate(PrepaymentsDelegate(prepaymentsView_));
    prepaymentsView_->setSelectionBehavior(QAbstractItemView::SelectItems);
    prepaymentsView_->setSelectionMode(QAbstractItemView::SingleSelection);
    prepaymentsView_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                      QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    prepaymentsView_->setWordWrap(false);
    prepaymentsView_->setMinimumHeight(prepaymentsView_->verticalHeader()->defaultSectionSize() * 3);
    label->setBuddy(prepaymentsView_);
    const auto current = [this] {
        return prepaymentsView_->currentIndex().isValid() ? prepaymentsView_->currentIndex().row() : -1;
    };
    const auto select = [this](int row, int column) {
        if (row >= 0) prepaymentsView_->setCurrentIndex(prepayments_->index(row, std::max(0, column)));
    };
    const struct {
        const char* name;
        QString caption;
        QString tip;
        std::function<void()> act;
    } commands[] = {
        {"cmdPrepaymentSame", QStringLiteral("同じ金額を繰上返済（期間短縮）"),
         QStringLiteral("最初のシナリオで最も得な借り換え先（どれも損なら現金の費用が最も少ない借り換え先）の現金と同じ額を、"
                        "期間短縮型で繰上返済する行を加えます。"),
         [=, this] {
             if (!reading_.input) return;
             const std::optional<PrepaymentTexts> same = SameMoneyPrepayment(*reading_.input, result_);
             if (!same) {
                 emit status(QStringLiteral("現金で10,000円以上かかる借り換え先がないので、同じ金額の繰上返済は作れません。"));
                 return;
             }
             const int row = current() >= 0 ? current() : prepayments_->rowCount() - 1;
             if (prepayments_->addPrepayment(row, *same)) select(row + 1, PrepaymentName);
         }},
        {"cmdPrepaymentAdd", QStringLiteral("追加"), QStringLiteral("選んだ行の下に、その行の写しを加えます。"), [=, this] {
             const int row = current() >= 0 ? current() : prepayments_->rowCount() - 1;
             PrepaymentTexts texts;
             if (row >= 0) {
                 texts = prepayments_->prepayments()[row];
             } else {
                 texts.amount = QStringLiteral("1,000,000");
             }
             if (prepayments_->addPrepayment(row, texts)) select(row + 1, PrepaymentName);
         }},
        {"cmdPrepaymentDuplicate", QStringLiteral("複製"), QString(), [=, this] {
             const int row = current();
             if (prepayments_->duplicatePrepayment(row)) select(row + 1, PrepaymentName);
         }},
        {"cmdPrepaymentRemove", QStringLiteral("削除"), QString(), [=, this] {
             const int row = current();
             const int column = prepaymentsView_->currentIndex().column();
             if (prepayments_->removePrepayment(row)) select(std::min(row, prepayments_->rowCount() - 1), column);
         }},
    };
    for (const auto& command : commands) {
        QPushButton* button = Button(command.caption, command.name, group);
        if (!command.tip.isEmpty()) button->setToolTip(command.tip);
        connect(button, &QPushButton::clicked, this, command.act);
        buttons->addWidget(button);
        prepaymentButtons_ << button;
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(prepaymentsView_);
    prepaymentsMessage_ = Named(new QLabel(group), QStringLiteral("msgCmpPrepayments"), QString());
    prepaymentsMessage_->setWordWrap(true);
    prepaymentsMessage_->hide();
    layout->addWidget(prepaymentsMessage_);
    focusChain_ << prepaymentsView_;
    for (QPushButton* button : prepaymentButtons_) focusChain_ << button;
    connect(prepayments_, &PrepaymentsModel::prepaymentsChanged, this, &ComparisonFace::changed);
    // A row that uses an offer's cash follows that offer when the offers' table changes.
    connect(offers_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { prepayments_->offerInserted(first); });
    connect(offers_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int) { prepayments_->offerRemoved(first); });
    connect(offers_, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
                prepayments_->offerMoved(from, before > from ? before - 1 : before);
            });
    const auto titles = [this] {
        QStringList list;
        for (int i = 0; i < offers_->rowCount(); ++i) {
            const QString name = offers_->offers()[i].name;
            list << (name.isEmpty() ? QStringLiteral("案 %1").arg(i + 1) : name);
        }
        prepayments_->setOfferTitles(list);
    };
    connect(offers_, &OffersModel::offersChanged, this, titles);
    connect(offers_, &QAbstractItemModel::modelReset, this, titles);
    return group;
}

bool ComparisonFace::showPrepaymentFailure(int index, const QString& rest, const QString& message, const QColor& alert,
                                           const QIcon& mark) {
    int column = PrepaymentName;
    for (int c = 0; c < PrepaymentColumnCount; ++c) {
        if (!rest.isEmpty() && rest == QLatin1String(PrepaymentColumnField(c))) {
            column = c;
            break;
        }
    }
    if (rest == QStringLiteral("like")) column = PrepaymentLike;
    if (index >= 0) prepayments_->setFailure(index, column, message, alert, mark);
    QPalette palette = prepaymentsMessage_->palette();
    palette.setColor(QPalette::WindowText, alert);
    prepaymentsMessage_->setPalette(palette);
    prepaymentsMessage_->setText(message);
    prepaymentsMessage_->setAccessibleName(message);
    prepaymentsMessage_->show();
    return true;
}

void ComparisonFace::clearPrepaymentFailure() {
    prepaymentsMessage_->clear();
    prepaymentsMessage_->hide();
    prepayments_->clearFailure();
}

}  // namespace tavrelo::comparison
