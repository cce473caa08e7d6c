// The early repayments as an editable table.
// SPDX-License-Identifier: MIT
#include "prepayments_model.h"

#include <QLocale>

#include "choice_cell_delegate.h"

namespace tavrelo::comparison {
namespace {

// Keeps the early repayments as the texts typed and lets a table view show and edit them. A row
// takes its amount either from its own text or from an offer, named by its position `like`, where
// −1 means none. That position follows the offers' rows through offerInserted(), offerRemoved()
// and offerMoved(); setOfferTitles() and setOfferCash() then refresh what the cells say. Edits,
// additions and removals end with prepaymentsChanged(), while what is set from outside only
// repaints. data() lays a failure's mark over the cells it covers.
bool IsList(int column) { return column == PrepaymentLike || column == PrepaymentKindColumn; }

// Points into `prepayment` itself, so data() reads and setData() writes through one mapping. The
// list columns have no text and give null, which is why data() deals with them before it
// dereferences the result.
QString* TextOf(PrepaymentTexts& prepayment, int column) {
    switch (column) {
        case PrepaymentName: return &prepayment.name;
        case PrepaymentAmount: return &prepayment.amount;
        case PrepaymentFee: return &prepayment.fee;
        case PrepaymentEvery: return &prepayment.every;
        case PrepaymentTimes: return &prepayment.times;
        default: return nullptr;
    }
}

}  // namespace

PrepaymentsModel::PrepaymentsModel(QObject* parent) : QAbstractTableModel(parent) {}

// mid() drops the rows beyond kMaxPrepaymentRows and takes a shorter list whole. The failure is
// forgotten within the reset because it names a row of the list being replaced.
// prepaymentsChanged() is not emitted, so loading rows does not count as an edit.
void PrepaymentsModel::setPrepayments(const QList<PrepaymentTexts>& prepayments) {
    beginResetModel();
    prepayments_ = prepayments.mid(0, kMaxPrepaymentRows);
    failure_.forget();
    endResetModel();
}

void PrepaymentsModel::setOfferTitles(const QStringList& titles) {
    if (titles == offerTitles_) return;
    offerTitles_ = titles;
    for (int row = 0; row < prepayments_.size(); ++row) {
        // The rows must already be renumbered by offerRemoved(). With three offers and `like` = 2,
        // removing offer 0 leaves two titles: renumbered first, 1 is kept; otherwise 2 >= 2 would
        // drop a choice that still exists.
        if (prepayments_[row].like >= offerTitles_.size()) prepayments_[row].like = -1;
        // Each row is repainted, kept choice or not, because the offer's title is part of the text
        // in its list cell.
        changedRow(row);
    }
}

void PrepaymentsModel::setOfferCash(const QList<std::int64_t>& cash) {
    if (cash == offerCash_) return;
    offerCash_ = cash;
    for (int row = 0; row < prepayments_.size(); ++row) {
        if (prepayments_[row].like >= 0) emit dataChanged(index(row, PrepaymentAmount), index(row, PrepaymentAmount));
    }
}

// An offer at or below the new row has moved down by one: inserting at 1 turns `like` 1 into 2 and
// leaves 0 and −1 alone. No signal is emitted; setOfferTitles() repaints once the titles differ.
void PrepaymentsModel::offerInserted(int row) {
    for (PrepaymentTexts& prepayment : prepayments_) {
        if (prepayment.like >= row) ++prepayment.like;
    }
}

void PrepaymentsModel::offerRemoved(int row) {
    for (PrepaymentTexts& prepayment : prepayments_) {
        if (prepayment.like == row) prepayment.like = -1;
        else if (prepayment.like > row) --prepayment.like;
    }
}

// `to` is the offer's position after the move, not the row it is put before. Moving 0 to 2 turns
// `like` 0 into 2, 1 into 0 and 2 into 1; moving 2 to 0 turns 2 into 0, 0 into 1 and 1 into 2. A
// `like` of −1 matches no branch.
void PrepaymentsModel::offerMoved(int from, int to) {
    for (PrepaymentTexts& prepayment : prepayments_) {
        if (prepayment.like == from) {
            prepayment.like = to;
        } else if (from < to && prepayment.like > from && prepayment.like <= to) {
            --prepayment.like;
        } else if (from > to && prepayment.like >= to && prepayment.like < from) {
            ++prepayment.like;
        }
    }
}

bool PrepaymentsModel::addPrepayment(int after, const PrepaymentTexts& prepayment) {
    if (prepayments_.size() >= kMaxPrepaymentRows) return false;
    // A position outside the table means the end. In an empty table this gives −1, so the new row
    // becomes row 0.
    if (after < 0 || after >= prepayments_.size()) after = static_cast<int>(prepayments_.size()) - 1;
    const int row = after + 1;
    beginInsertRows({}, row, row);
    prepayments_.insert(row, prepayment);
    endInsertRows();
    // The mark names its cell by row number, and the rows below have just shifted. It is cleared
    // before the signal, so a mark set by a directly connected slot stays.
    clearFailure();
    emit prepaymentsChanged();
    return true;
}

bool PrepaymentsModel::duplicatePrepayment(int row) {
    if (row < 0 || row >= prepayments_.size()) return false;
    return addPrepayment(row, prepayments_[row]);
}

bool PrepaymentsModel::removePrepayment(int row) {
    if (row < 0 || row >= prepayments_.size()) return false;
    beginRemoveRows({}, row, row);
    prepayments_.removeAt(row);
    endRemoveRows();
    clearFailure();
    emit prepaymentsChanged();
    return true;
}

void PrepaymentsModel::setFailure(int row, int column, const QString& message, const QColor& alert, const QIcon& mark) {
    failure_.set(row, column, message, alert, mark);
}

void PrepaymentsModel::clearFailure() { failure_.clear(); }

void PrepaymentsModel::changedRow(int row) {
    if (row >= 0 && row < prepayments_.size()) {
        emit dataChanged(index(row, 0), index(row, PrepaymentColumnCount - 1));
    }
}

// The one rule for whether a cell is in use: flags() disables the cell and data() replaces its
// text by it. Only the amount can be out of use, while the row names an offer.
bool PrepaymentsModel::applies(int row, int column) const {
    if (row < 0 || row >= prepayments_.size()) return false;
    if (column == PrepaymentAmount) return prepayments_[row].like < 0;
    return true;
}

QStringList PrepaymentsModel::choices(int column) const {
    if (column == PrepaymentKindColumn) return {QStringLiteral("期間短縮型"), QStringLiteral("返済額軽減型")};
    if (column != PrepaymentLike) return {};
    // This entry stands before the offers, so list position 0 is `like` −1 and position n is offer
    // n − 1. data() and setData() shift by one accordingly.
    QStringList list{QStringLiteral("金額を入力")};
    for (const QString& title : offerTitles_) list << QStringLiteral("「%1」の現金と同じ").arg(title);
    return list;
}

int PrepaymentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(prepayments_.size());
}

int PrepaymentsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PrepaymentColumnCount;
}

QVariant PrepaymentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= prepayments_.size()) return {};
    const PrepaymentTexts& prepayment = prepayments_[index.row()];
    const int column = index.column();
    // A failing amount of a row that uses an offer's cash is shown at its list too.
    const bool failing = failure_.covers(index.row(), column) ||
                         (column == PrepaymentLike && prepayment.like >= 0 && failure_.covers(index.row(), PrepaymentAmount));
    // A role for which the failure has nothing to give falls through to the cell's ordinary value.
    // The second argument is false when the list cell only repeats the mark of its row's amount.
    if (failing)
        if (const std::optional<QVariant> marked = failure_.data(role, failure_.column() == column)) return *marked;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole: {
            // The edit role skips this and still gives the typed amount, which choosing an offer
            // leaves stored; it shows again when the choice goes back to typing.
            if (!applies(index.row(), column) && role != Qt::EditRole) {
                // A row using an offer's cash shows that cash, in parentheses: it is not typed.
                if (column == PrepaymentAmount && prepayment.like < offerCash_.size()) {
                    const QString cash = QLocale(QLocale::English).toString(static_cast<qlonglong>(offerCash_[prepayment.like]));
                    return role == Qt::AccessibleTextRole ? QStringLiteral("借り換え先の現金と同じ %1円").arg(cash)
                                                          : QStringLiteral("（%1）").arg(cash);
                }
                return role == Qt::AccessibleTextRole ? QStringLiteral("対象外") : QString();
            }
            if (IsList(column)) {
                const int choice = column == PrepaymentLike ? prepayment.like + 1
                                                            : (prepayment.kind == PrepaymentKind::Shorten ? 0 : 1);
                // The edit role carries the position in the list, the other roles its words.
                // value() gives an empty string for a position the list does not have.
                return role == Qt::EditRole ? QVariant(choice) : QVariant(choices(column).value(choice));
            }
            const QString text = *TextOf(const_cast<PrepaymentTexts&>(prepayment), column);
            // The defaults in parentheses are only displayed. An editor gets the empty text, so
            // they are never stored as input.
            if (role == Qt::DisplayRole && text.isEmpty()) {
                if (column == PrepaymentTimes) return QStringLiteral("（1回）");
                if (column == PrepaymentFee) return QStringLiteral("（0円）");
            }
            if (role == Qt::AccessibleTextRole && text.isEmpty()) return QStringLiteral("空欄");
            return text;
        }
        case Qt::TextAlignmentRole:
            if (column == PrepaymentName || IsList(column)) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (column == PrepaymentLike) return QStringLiteral("借り換えにかかる現金と同じ額を繰上返済に回すときは、その借り換え先を選びます。");
            if (column == PrepaymentAmount) return QStringLiteral("借り換えの月の返済の後に返す額。10,000円から、その月に残る額までです。");
            if (column == PrepaymentEvery) return QStringLiteral("同じ額を繰り返すとき、何か月ごとか（例：12）。回数が1回なら空欄です。");
            if (column == PrepaymentTimes) return QStringLiteral("同じ額を何回繰上返済するか。空欄は1回です。");
            return {};
    }
    return {};
}

bool PrepaymentsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= prepayments_.size() || role != Qt::EditRole) return false;
    PrepaymentTexts& prepayment = prepayments_[index.row()];
    const int column = index.column();
    if (column == PrepaymentLike) {
        // Undoes the shift of data(): with two offers, 0 to 2 become −1 to 1, and larger numbers
        // are held at the last offer. A value that is no number converts to 0 and so names no
        // offer.
        const int like = std::clamp(value.toInt(), 0, static_cast<int>(offerTitles_.size())) - 1;
        if (like == prepayment.like) return false;
        prepayment.like = like;
    } else if (column == PrepaymentKindColumn) {
        const PrepaymentKind kind = value.toInt() == 1 ? PrepaymentKind::Lower : PrepaymentKind::Shorten;
        if (kind == prepayment.kind) return false;
        prepayment.kind = kind;
    } else {
        QString* text = TextOf(prepayment, column);
        // An unchanged text returns false without a signal, so closing an editor untouched does
        // not count as an edit.
        if (!text || *text == value.toString()) return false;
        *text = value.toString();
    }
    changedRow(index.row());
    emit prepaymentsChanged();
    return true;
}

QVariant PrepaymentsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Horizontal) return PrepaymentColumnTitle(section);
    return QString::number(section + 1);
}

Qt::ItemFlags PrepaymentsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without the enabled flag the cell is greyed and cannot be edited, but it can still be
    // selected.
    if (!applies(index.row(), index.column())) return Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QStyledItemDelegate* PrepaymentsDelegate(QObject* parent) {
    return new ChoiceCellDelegate(
        QStringLiteral("Prepayment"),
        [](const QModelIndex& index) {
            // The choices are asked for when needed, so they follow the current titles. An index
            // of another model, such as a proxy, fails the cast and gets an empty list.
            const auto* model = qobject_cast<const PrepaymentsModel*>(index.model());
            return model != nullptr ? model->choices(index.column()) : QStringList();
        },
        PrepaymentColumnTitle, parent);
}

}  // namespace tavrelo::comparison
