// The choices' worst cases and tax credits.
// SPDX-License-Identifier: MIT
#include "costs_model.h"

#include <QFont>
#include <vector>

#include "comparison_wording.h"
#include "plan_wording.h"
#include "results_models.h"

namespace tavrelo::comparison {

void ChoicesModel::setComparison(const ComparisonInput& input, const ComparisonResult& result) {
    const int columns = columnsOf(input, result);
    // The same rows and columns: the views keep their layout (a reset has them measure again).
    const bool same = result.alternatives.size() == result_.alternatives.size() && columns == columns_ &&
                      !result.alternatives.empty();
    if (!same) beginResetModel();
    input_ = input;
    result_ = result;
    columns_ = columns;
    if (!same) {
        endResetModel();
        return;
    }
    if (rowCount() > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
    if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void ChoicesModel::setStale(bool stale) {
    if (stale_ == stale) return;
    stale_ = stale;
    if (rowCount() > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
}

void ChoicesModel::clear() { setComparison({}, {}); }

QVariant ChoicesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_) return {};
    if (stale_ && role == Qt::AccessibleTextRole)
        return cell(index, Qt::DisplayRole).toString() + QStringLiteral("（最新ではありません）");
    if (stale_ && role == Qt::FontRole) {
        QFont font;
        font.setItalic(true);
        return font;
    }
    return cell(index, role);
}

int ChoicesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_.alternatives.size());
}

QVariant ChoicesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) {
        if (section >= rowCount()) return {};
        return AlternativeTitle(input_, result_, section);
    }
    if (section >= columns_) return {};
    return columnTitle(section);
}

void CostsModel::setLossColour(const QColor& colour) {
    loss_ = colour;
    if (rowCount() > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
}

int CostsModel::columnsOf(const ComparisonInput&, const ComparisonResult& result) const {
    return result.alternatives.empty() ? 0 : ColumnCount;
}

int CostsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QString CostsModel::columnTitle(int column) const {
    return column == Worst ? QStringLiteral("最も悪い場合の得失") : QStringLiteral("最も高い控除後の総負担");
}

QVariant CostsModel::cell(const QModelIndex& index, int role) const {
    const Alternative& alternative = result_.alternatives[index.row()];
    const std::optional<std::int64_t> worst = WorstAdvantage(result_, index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            if (index.column() == Worst) return worst ? AdvantageText(*worst) : BaselineText();
            return plan::Yen(alternative.worstCost);
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return index.column() == Worst && worst && *worst < 0 && loss_.isValid() ? QVariant(loss_) : QVariant();
        case Qt::ToolTipRole:
            if (index.column() == Worst) return QStringLiteral("すべてのシナリオのうち、いまのローンのままと比べて最も悪い得失");
            return QStringLiteral("借り換える月から完済までの返済額と、いま払う諸費用の合計から、住宅ローン控除を"
                                  "差し引いた額。すべてのシナリオのうち最も高いもの");
    }
    return {};
}

int CreditModel::columnsOf(const ComparisonInput& input, const ComparisonResult& result) const {
    if (!input.tax || result.alternatives.empty()) return 0;
    for (int a = 0; a < static_cast<int>(result.alternatives.size()); ++a) {
        const std::vector<const LoanOutcome*> loans = ScenarioLoans(result, a);
        for (const LoanOutcome* loan : loans)
            if (loan->credit != loans.front()->credit) return static_cast<int>(result.advice.best.size());
    }
    return 1;
}

int CreditModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QString CreditModel::columnTitle(int column) const {
    if (result_.advice.best.size() > 1 && columns_ == 1) return QStringLiteral("どのシナリオでも");
    return ScenarioTitle(input_, column);
}

QVariant CreditModel::cell(const QModelIndex& index, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return plan::Yen(ScenarioLoans(result_, index.row())[index.column()]->credit);
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ToolTipRole: return QStringLiteral("借り換える月から受けられる住宅ローン控除の合計");
    }
    return {};
}

}  // namespace tavrelo::comparison
