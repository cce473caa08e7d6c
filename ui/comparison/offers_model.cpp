// The offers as an editable table.
// SPDX-License-Identifier: MIT
#include "offers_model.h"

#include "borrowed_choices.h"
#include "choice_cell_delegate.h"

namespace tavrelo::comparison {
namespace {

int KindIndex(RateKind kind) { return static_cast<int>(kind); }
RateKind KindAt(int index) { return static_cast<RateKind>(std::clamp(index, 0, 2)); }

bool IsList(int column) {
    return column == OfferKind || column == OfferRule || column == OfferHandlingUnit ||
           column == OfferGuaranteeUnit || column == OfferFinanced;
}
bool IsTick(int column) { return column == OfferElectronic; }

QString* TextOf(OfferTexts& offer, int column) {
    switch (column) {
        case OfferName: return &offer.name;
        case OfferRate: return &offer.rate;
        case OfferMonths: return &offer.months;
        case OfferFixedYears: return &offer.fixedYears;
        case OfferAfterRate: return &offer.afterRate;
        case OfferAddOn: return &offer.addOn;
        case OfferHandling: return &offer.handling;
        case OfferGuarantee: return &offer.guarantee;
        case OfferRegistration: return &offer.registration;
        case OfferStamp: return &offer.stamp;
        case OfferDiscounts: return &offer.discounts;
        case OfferAgeLimit: return &offer.ageLimit;
        case OfferMaxYears: return &offer.maxYears;
        case OfferScreeningRate: return &offer.screeningRate;
        case OfferMaxRatio: return &offer.maxRatio;
        default: return nullptr;
    }
}

int ListIndex(const OfferTexts& offer, int column) {
    switch (column) {
        case OfferKind: return KindIndex(offer.kind);
        case OfferRule: return offer.rule == ReviewRuleKind::FiveYear ? 0 : 1;
        case OfferHandlingUnit: return offer.handlingPercent ? 1 : 0;
        case OfferGuaranteeUnit: return offer.guaranteePercent ? 1 : 0;
        case OfferFinanced: return BorrowedChoiceIndex(offer.financed);
    }
    return 0;
}

void SetListIndex(OfferTexts& offer, int column, int index) {
    switch (column) {
        case OfferKind: offer.kind = KindAt(index); break;
        case OfferRule: offer.rule = index == 0 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute; break;
        case OfferHandlingUnit: offer.handlingPercent = index == 1; break;
        case OfferGuaranteeUnit: offer.guaranteePercent = index == 1; break;
        case OfferFinanced: offer.financed = BorrowedChoiceAt(offer.financed, index); break;
    }
}

// A list column's choices for the row: the borrowed costs' list holds the row's own when it is
// not one of the usual.
QStringList ChoicesOf(const OfferTexts& offer, int column) {
    return column == OfferFinanced ? BorrowedChoices(offer.financed) : OfferChoices(column);
}

}  // namespace

QStringList OfferChoices(int column) {
    switch (column) {
        case OfferKind: return {QStringLiteral("全期間固定"), QStringLiteral("変動"), QStringLiteral("固定期間選択")};
        case OfferRule: return {QStringLiteral("5年ルール・125%ルール"), QStringLiteral("金利が変わるたびに見直し")};
        case OfferHandlingUnit:
        case OfferGuaranteeUnit: return {QStringLiteral("円"), QStringLiteral("％")};
    }
    return {};
}

OffersModel::OffersModel(QObject* parent) : QAbstractTableModel(parent) {}

void OffersModel::setOffers(const QList<OfferTexts>& offers) {
    beginResetModel();
    offers_ = offers.mid(0, kMaxOffers);
    failure_.forget();
    endResetModel();
}

bool OffersModel::addOffer(int after) {
    if (offers_.size() >= kMaxOffers) return false;
    if (after < 0 || after >= offers_.size()) after = static_cast<int>(offers_.size()) - 1;
    const OfferTexts offer = after >= 0 ? offers_[after] : OfferTexts{};
    const int row = after + 1;
    beginInsertRows({}, row, row);
    offers_.insert(row, offer);
    endInsertRows();
    clearFailure();
    emit offersChanged();
    return true;
}

bool OffersModel::duplicateOffer(int row) {
    if (row < 0 || row >= offers_.size()) return false;
    return addOffer(row);
}

bool OffersModel::removeOffer(int row) {
    if (row < 0 || row >= offers_.size() || offers_.size() <= 1) return false;
    beginRemoveRows({}, row, row);
    offers_.removeAt(row);
    endRemoveRows();
    clearFailure();
    emit offersChanged();
    return true;
}

bool OffersModel::moveOffer(int row, int by) {
    const int to = row + by;
    if (row < 0 || row >= offers_.size() || to < 0 || to >= offers_.size() || by == 0) return false;
    // Qt's destination is the row before which the moved row goes, counted before the move.
    if (!beginMoveRows({}, row, row, {}, by > 0 ? to + 1 : to)) return false;
    offers_.move(row, to);
    endMoveRows();
    clearFailure();
    emit offersChanged();
    return true;
}

void OffersModel::setFailure(int row, int column, const QString& message, const QColor& alert, const QIcon& mark) {
    failure_.set(row, column, message, alert, mark);
}

void OffersModel::clearFailure() { failure_.clear(); }

bool OffersModel::applies(int row, int column) const {
    if (row < 0 || row >= offers_.size()) return false;
    const OfferTexts& offer = offers_[row];
    switch (column) {
        case OfferFixedYears:
        case OfferAfterRate: return offer.kind == RateKind::FixedPeriod;
        case OfferRule: return offer.kind != RateKind::Fixed;
        case OfferStamp: return !offer.electronic;
        default: return true;
    }
}

int OffersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(offers_.size());
}

int OffersModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : OfferColumnCount; }

QVariant OffersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= offers_.size()) return {};
    const OfferTexts& offer = offers_[index.row()];
    const int column = index.column();
    if (failure_.covers(index.row(), column))
        if (const std::optional<QVariant> marked = failure_.data(role, true)) return *marked;
    const bool applies = this->applies(index.row(), column);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole: {
            if (IsTick(column)) {
                if (role != Qt::AccessibleTextRole) return {};
                return offer.electronic ? QStringLiteral("はい") : QStringLiteral("いいえ");
            }
            if (!applies && role != Qt::EditRole) return role == Qt::AccessibleTextRole ? QStringLiteral("対象外") : QString();
            if (IsList(column)) {
                const int choice = ListIndex(offer, column);
                return role == Qt::EditRole ? QVariant(choice) : QVariant(ChoicesOf(offer, column).value(choice));
            }
            QString text = *TextOf(const_cast<OfferTexts&>(offer), column);
            if (role == Qt::DisplayRole && text.isEmpty()) {
                if (column == OfferMonths) return QStringLiteral("（いまと同じ）");
                if (column == OfferStamp) return QStringLiteral("（表から）");
                if (column == OfferDiscounts) return QStringLiteral("（なし）");
                const Eligibility usual;
                if (column == OfferAgeLimit) return QStringLiteral("（%1）").arg(usual.ageLimit);
                if (column == OfferMaxYears) return QStringLiteral("（%1）").arg(usual.maxYears);
                if (column == OfferScreeningRate) return QStringLiteral("（%1）").arg(PercentText(usual.screeningRate));
                if (column == OfferMaxRatio) return QStringLiteral("（%1）").arg(PercentText(usual.maxRatio));
            }
            if (role == Qt::AccessibleTextRole && text.isEmpty()) return QStringLiteral("空欄");
            return text;
        }
        case Qt::CheckStateRole:
            if (column == OfferElectronic) return offer.electronic ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            if (column == OfferName || column == OfferDiscounts || IsList(column) || IsTick(column))
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (column == OfferMonths) return QStringLiteral("空欄は、いまのローンの残りの返済回数と同じです。");
            if (column == OfferStamp) return QStringLiteral("空欄は印紙税額の表から決めます。電子契約なら0円です。");
            if (column == OfferAfterRate)
                return QStringLiteral("固定期間が終わった後の金利。見積もりにないときは、その銀行のいまの変動金利を入力してください。");
            if (column == OfferAddOn) return QStringLiteral("団信の特約や金利に含まれる保証料として、毎月の金利に足す分。");
            if (column == OfferDiscounts)
                return QStringLiteral("最初の返済から金利を引き下げる期間。「0.25%×60か月」、続けるときは「0.25%×60か月、0.1%×60か月」。"
                                      "固定の間に引き下げが終わると返済額を計算し直します。");
            if (column == OfferAgeLimit)
                return QStringLiteral("最後の返済の月に、この年齢を超えると注意を出します。空欄は80歳（81歳の誕生月より前に完済）。");
            if (column == OfferMaxYears) return QStringLiteral("この年数より長い返済回数に注意を出します。空欄は35年。");
            if (column == OfferScreeningRate)
                return QStringLiteral("返済負担率を計算する審査用の金利。空欄は3％。");
            if (column == OfferMaxRatio)
                return QStringLiteral("審査金利での年間返済額が年収のこの割合を超えると注意を出します。空欄は35％。");
            if (column == OfferFinanced)
                return QStringLiteral("現金で払わず新しいローンの借入額に加える諸費用。どれかを含めると、現金で払う分も"
                                      "含めて、％の手数料と印紙税は諸費用を含めた借入額にかかります。");
            if (column == OfferHandling || column == OfferHandlingUnit || column == OfferGuarantee ||
                column == OfferGuaranteeUnit)
                return QStringLiteral("％は、諸費用をすべて現金で払うときは借り換え時の残高に、どれかを借入に含めるときは"
                                      "諸費用を含めた借入額に対する割合です。");
            return {};
    }
    return {};
}

bool OffersModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= offers_.size()) return false;
    OfferTexts& offer = offers_[index.row()];
    const int column = index.column();
    if (role == Qt::CheckStateRole && IsTick(column)) {
        const bool on = value.toInt() == Qt::Checked;
        offer.electronic = on;
    } else if (role == Qt::EditRole && IsList(column)) {
        const RateKind before = offer.kind;
        SetListIndex(offer, column, value.toInt());
        // A quote for a fixed period seldom gives the rate after it: today's variable rate is
        // the figure to start from, and the table's first variable offer has it.
        if (column == OfferKind && before != RateKind::FixedPeriod && offer.kind == RateKind::FixedPeriod &&
            offer.afterRate.trimmed().isEmpty()) {
            for (const OfferTexts& other : offers_) {
                if (other.kind != RateKind::Variable || other.rate.trimmed().isEmpty()) continue;
                offer.afterRate = other.rate;
                break;
            }
        }
    } else if (role == Qt::EditRole) {
        QString* text = TextOf(offer, column);
        if (!text || *text == value.toString()) return false;
        *text = value.toString();
    } else {
        return false;
    }
    // A kind or a tick changes which cells apply: the whole row is shown again.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), OfferColumnCount - 1));
    emit offersChanged();
    return true;
}

QVariant OffersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Horizontal) return OfferColumnTitle(section);
    return QString::number(section + 1);
}

Qt::ItemFlags OffersModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (!applies(index.row(), index.column())) return Qt::ItemIsSelectable;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsTick(index.column())) return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

QStyledItemDelegate* OffersDelegate(QObject* parent) {
    return new ChoiceCellDelegate(
        QStringLiteral("Offer"),
        [](const QModelIndex& index) {
            const auto* model = qobject_cast<const OffersModel*>(index.model());
            if (model == nullptr || index.row() >= model->offers().size()) return OfferChoices(index.column());
            return ChoicesOf(model->offers()[index.row()], index.column());
        },
        OfferColumnTitle,
        parent);
}

}  // namespace tavrelo::comparison
