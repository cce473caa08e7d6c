// The comparison's tables: the grid, each offer's figures, one loan's schedule.
// SPDX-License-Identifier: MIT
#include "results_models.h"

#include "schedule_model.h"

#include <QFont>

#include "comparison.h"
#include "comparison_form.h"
#include "comparison_wording.h"
#include "plan_wording.h"

namespace tavrelo::comparison {

std::vector<LedgerMonth> LoanRows(const ComparisonInput& input, int scenario, int offer) {
    LoanRun run;
    PrepareLoan(input, scenario, offer, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    return rows;
}

void GridModel::setComparison(const ComparisonInput& input, const ComparisonResult& result) {
    // The same offers and scenarios: only figures and names change, and the views keep their
    // layout (a reset would have them measure every cell again).
    const bool same = result.offers.size() == result_.offers.size() && result.best.size() == result_.best.size() &&
                      !result.offers.empty();
    if (!same) beginResetModel();
    input_ = input;
    result_ = result;
    if (!same) {
        endResetModel();
        return;
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void GridModel::setLossColour(const QColor& colour) {
    loss_ = colour;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::setStale(bool stale) {
    if (stale_ == stale) return;
    stale_ = stale;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::clear() { setComparison({}, {}); }

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_.offers.size());
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || result_.offers.empty() ? 0 : static_cast<int>(result_.best.size());
}

QString GridModel::cellText(int offer, int scenario) const {
    const OfferScenarioOutcome& outcome = result_.offers[offer].scenarios[scenario];
    QString text = AdvantageText(outcome.advantage);
    if (outcome.breakEven) text += QStringLiteral("（%1）").arg(BreakEvenName(outcome.breakEven));
    return text;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const OfferScenarioOutcome& outcome = result_.offers[index.row()].scenarios[index.column()];
    // Out of date, no offer is marked best: the mark would answer for inputs no longer shown.
    const bool best = !stale_ && result_.best[index.column()] == index.row();
    switch (role) {
        case Qt::DisplayRole: {
            QString text = (best ? QStringLiteral("★ ") : QString()) + AdvantageText(outcome.advantage);
            text += QLatin1Char('\n') + BreakEvenName(outcome.breakEven);
            return text;
        }
        case Qt::AccessibleTextRole: {
            QString text = AdvantageText(outcome.advantage) + QStringLiteral("、") + BreakEvenName(outcome.breakEven);
            if (best) text += QStringLiteral("、このシナリオで最も有利");
            if (stale_) text += QStringLiteral("（最新ではありません）");
            return text;
        }
        case Qt::ToolTipRole:
            return best ? QStringLiteral("★ このシナリオで最も有利な借り換え先") : QVariant();
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return outcome.advantage < 0 && loss_.isValid() ? QVariant(loss_) : QVariant();
        case Qt::FontRole:
            if (best || stale_) {
                QFont font;
                font.setBold(best);
                font.setItalic(stale_);
                return font;
            }
            return {};
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section >= static_cast<int>(input_.scenarios.size())) return {};
        return ScenarioTitle(input_, section);
    }
    if (section >= static_cast<int>(input_.offers.size())) return {};
    return OfferTitle(input_, section);
}

void DetailsModel::setComparison(const ComparisonInput& input, const ComparisonResult& result) {
    const bool same = result.offers.size() == result_.offers.size() && !result.offers.empty();
    if (!same) beginResetModel();
    input_ = input;
    result_ = result;
    firstPayments_.clear();
    for (int i = 0; i < static_cast<int>(result.offers.size()) && !input.scenarios.empty(); ++i) {
        LoanRun run;
        PrepareLoan(input, 0, i, run);
        rows_.clear();
        RunLedger(run.terms, run.rates, rows_);
        firstPayments_.push_back(rows_.empty() ? 0 : rows_.front().monthlyInForce);
    }
    if (!same) {
        endResetModel();
        return;
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void DetailsModel::setLossColour(const QColor& colour) {
    loss_ = colour;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void DetailsModel::setStale(bool stale) {
    if (stale_ == stale) return;
    stale_ = stale;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void DetailsModel::clear() { setComparison({}, {}); }

int DetailsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_.offers.size());
}
int DetailsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const OfferOutcome& offer = result_.offers[index.row()];
    std::int64_t highest = 0;
    for (const OfferScenarioOutcome& scenario : offer.scenarios) highest = std::max(highest, scenario.loan.maxPayment);
    switch (role) {
        case Qt::AccessibleTextRole:
            if (stale_) return data(index, Qt::DisplayRole).toString() + QStringLiteral("（最新ではありません）");
            [[fallthrough]];
        case Qt::DisplayRole:
            switch (index.column()) {
                case Cash: return plan::Yen(offer.costs.cash);
                case Principal: return plan::Yen(offer.principal);
                case FirstPayment: return plan::Yen(firstPayments_[index.row()]);
                case HighestPayment: return plan::Yen(highest);
                case Worst: return AdvantageText(offer.worst);
            }
            return {};
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (stale_) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::ForegroundRole:
            return index.column() == Worst && offer.worst < 0 && loss_.isValid() ? QVariant(loss_) : QVariant();
        case Qt::ToolTipRole:
            if (index.column() == Cash)
                return QStringLiteral("事務手数料 %1、保証料 %2、登記 %3、印紙 %4、繰上返済手数料 %5、保証料の戻り %6、借入に含める分 %7")
                    .arg(plan::Yen(offer.costs.handling), plan::Yen(offer.costs.guarantee), plan::Yen(offer.costs.registration),
                         plan::Yen(offer.costs.stamp), plan::Yen(offer.costs.early), plan::Yen(offer.costs.refund),
                         plan::Yen(offer.costs.financed));
            if (index.column() == HighestPayment) return QStringLiteral("すべてのシナリオのうち、最も高い毎月の返済額");
            return {};
    }
    return {};
}

QVariant DetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) {
        if (section >= static_cast<int>(input_.offers.size())) return {};
        return OfferTitle(input_, section);
    }
    switch (section) {
        case Cash: return QStringLiteral("いま必要な現金");
        case Principal: return QStringLiteral("借入額");
        case FirstPayment: return QStringLiteral("初回の毎月返済額");
        case HighestPayment: return QStringLiteral("最も高い毎月返済額");
        case Worst: return QStringLiteral("最も悪い場合");
    }
    return {};
}

void LoanScheduleModel::setLoan(const ComparisonInput& input, int scenario, int offer) {
    beginResetModel();
    first_ = input.refinance;
    rows_ = LoanRows(input, scenario, offer);
    endResetModel();
}

void LoanScheduleModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int LoanScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int LoanScheduleModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant LoanScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LedgerMonth& row = rows_[index.row()];
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == plan::ScheduleModel::PlainRole) {
        // What a copy gives a spreadsheet: the month as typed, the figures without separators.
        switch (index.column()) {
            case Month: return MonthBoxText(first_ + index.row());
            case Rate: return PercentText(row.rate);
            case Payment: return QString::number(row.Payment());
            case Interest: return QString::number(row.interest);
            case Principal: return QString::number(row.principal);
            case Unpaid: return QString::number(row.unpaid);
            case Balance: return QString::number(row.balance);
        }
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const auto grouped = [](std::int64_t yen) {
        QString text = plan::Yen(yen);
        text.chop(1);
        return text;
    };
    switch (index.column()) {
        case Month: return MonthBoxText(first_ + index.row()) + (row.bonusMonth ? QStringLiteral(" 賞与") : QString());
        case Rate: return PercentText(row.rate);
        case Payment: return grouped(row.Payment());
        case Interest: return grouped(row.interest);
        case Principal: return grouped(row.principal);
        case Unpaid: return grouped(row.unpaid);
        case Balance: return grouped(row.balance);
    }
    return {};
}

QVariant LoanScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) return QString::number(section + 1);
    switch (section) {
        case Month: return QStringLiteral("年月");
        case Rate: return QStringLiteral("金利（％）");
        case Payment: return QStringLiteral("返済額（円）");
        case Interest: return QStringLiteral("利息（円）");
        case Principal: return QStringLiteral("元金（円）");
        case Unpaid: return QStringLiteral("未払利息（円）");
        case Balance: return QStringLiteral("残高（円）");
    }
    return {};
}

}  // namespace tavrelo::comparison
