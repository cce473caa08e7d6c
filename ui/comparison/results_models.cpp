// The comparison's tables: the grid, each offer's figures, one loan's schedule.
// SPDX-License-Identifier: MIT
#include "results_models.h"

#include "schedule_model.h"

#include <QFont>
#include <array>

#include "comparison.h"
#include "comparison_form.h"
#include "comparison_wording.h"
#include "loan_columns.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "values.h"

namespace tavrelo::comparison {

namespace {

// The schedule's figures the loan's table shows, in kLoanColumns' order: its columns after the month.
constexpr auto kShownColumns = [] {
    std::array<const LoanColumn*, LoanScheduleModel::ColumnCount - 1> shown{};
    std::size_t n = 0;
    for (const LoanColumn& column : kLoanColumns)
        if (column.inTable) shown.at(n++) = &column;
    return shown;
}();
static_assert(kShownColumns[LoanScheduleModel::Rate - 1]->figure == LoanFigure::Rate &&
              kShownColumns[LoanScheduleModel::Payment - 1]->figure == LoanFigure::Payment &&
              kShownColumns[LoanScheduleModel::Interest - 1]->figure == LoanFigure::Interest &&
              kShownColumns[LoanScheduleModel::Principal - 1]->figure == LoanFigure::Principal &&
              kShownColumns[LoanScheduleModel::Unpaid - 1]->figure == LoanFigure::Unpaid &&
              kShownColumns[LoanScheduleModel::Balance - 1]->figure == LoanFigure::Balance,
              "the table's columns are the figures it shows, in their order");

const LoanColumn* ShownColumn(int column) {
    if (column <= LoanScheduleModel::Month || column >= LoanScheduleModel::ColumnCount) return nullptr;
    return kShownColumns[static_cast<std::size_t>(column - 1)];
}

}  // namespace

std::vector<LedgerMonth> LoanRows(const ComparisonInput& input, int scenario, int offer) {
    PreparedLoan run;
    PrepareLoan(input, scenario, offer, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    return rows;
}

void GridModel::setComparison(const ComparisonInput& input, const ComparisonResult& result) {
    // The same choices and scenarios: only figures and names change, and the views keep their
    // layout (a reset would have them measure every cell again).
    const bool same = result.alternatives.size() == result_.alternatives.size() &&
                      result.advice.best.size() == result_.advice.best.size() && !result.alternatives.empty();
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
    return parent.isValid() ? 0 : static_cast<int>(result_.alternatives.size());
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || result_.alternatives.empty() ? 0 : static_cast<int>(result_.advice.best.size());
}

namespace {

// Alternative a's outcome against staying in a scenario (an offer's or an early repayment's);
// none for staying.
const OfferScenarioOutcome* ChoiceOutcome(const ComparisonResult& result, int alternative, int scenario) {
    const Alternative& chosen = result.alternatives[alternative];
    switch (chosen.kind) {
        case AlternativeKind::Staying: return nullptr;
        case AlternativeKind::Offer: return &result.offers[chosen.index].scenarios[scenario];
        case AlternativeKind::Prepayment: return &result.prepayments[chosen.index].scenarios[scenario].outcome;
    }
    return nullptr;
}

}  // namespace

std::optional<std::int64_t> WorstAdvantage(const ComparisonResult& result, int alternative) {
    const Alternative& chosen = result.alternatives[alternative];
    switch (chosen.kind) {
        case AlternativeKind::Staying: return std::nullopt;
        case AlternativeKind::Offer: return result.offers[chosen.index].worst;
        case AlternativeKind::Prepayment: return result.prepayments[chosen.index].worst;
    }
    return std::nullopt;
}

std::vector<const LoanOutcome*> ScenarioLoans(const ComparisonResult& result, int alternative) {
    std::vector<const LoanOutcome*> loans;
    const Alternative& chosen = result.alternatives[alternative];
    if (chosen.kind == AlternativeKind::Offer) {
        for (const OfferScenarioOutcome& scenario : result.offers[chosen.index].scenarios) loans.push_back(&scenario.loan);
    } else if (chosen.kind == AlternativeKind::Prepayment) {
        for (const PrepaymentScenarioOutcome& scenario : result.prepayments[chosen.index].scenarios)
            loans.push_back(&scenario.outcome.loan);
    } else {
        for (const LoanOutcome& loan : result.current) loans.push_back(&loan);
    }
    return loans;
}

QString GridModel::cellText(int row, int scenario) const {
    const OfferScenarioOutcome* outcome = ChoiceOutcome(result_, row, scenario);
    if (outcome == nullptr) return BaselineText();
    QString text = AdvantageText(outcome->advantage);
    if (outcome->breakEven) text += QStringLiteral("（%1）").arg(BreakEvenName(outcome->breakEven));
    return text;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const OfferScenarioOutcome* outcome = ChoiceOutcome(result_, index.row(), index.column());
    // Out of date, no choice is marked best: the mark would answer for inputs no longer shown.
    const bool best = !stale_ && result_.advice.best[index.column()] == index.row();
    const QString figure = outcome != nullptr ? AdvantageText(outcome->advantage) : BaselineText();
    const QString second = outcome != nullptr ? BreakEvenName(outcome->breakEven) : QStringLiteral("いまのローンを続ける");
    switch (role) {
        case Qt::DisplayRole:
            return (best ? QStringLiteral("★ ") : QString()) + figure + QLatin1Char('\n') + second;
        case Qt::AccessibleTextRole: {
            QString text = figure + QStringLiteral("、") + second;
            if (best) text += QStringLiteral("、このシナリオで控除後の総負担が最も少ない");
            if (stale_) text += QStringLiteral("（最新ではありません）");
            return text;
        }
        case Qt::ToolTipRole:
            return best ? QStringLiteral("★ このシナリオで控除後の総負担が最も少ない選択") : QVariant();
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return outcome != nullptr && outcome->advantage < 0 && loss_.isValid() ? QVariant(loss_) : QVariant();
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
    if (section >= rowCount()) return {};
    return AlternativeTitle(input_, result_, section);
}

void DetailsModel::setComparison(const ComparisonInput& input, const ComparisonResult& result) {
    const bool same = result.alternatives.size() == result_.alternatives.size() && !result.alternatives.empty();
    if (!same) beginResetModel();
    input_ = input;
    result_ = result;
    firstPayments_.clear();
    for (int a = 0; a < static_cast<int>(result.alternatives.size()) && !input.scenarios.empty(); ++a) {
        const std::vector<const LoanOutcome*> loans = ScenarioLoans(result, a);
        firstPayments_.push_back(loans.empty() ? 0 : loans.front()->firstPayment);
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
    return parent.isValid() ? 0 : static_cast<int>(result_.alternatives.size());
}
int DetailsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Alternative& alternative = result_.alternatives[index.row()];
    const OfferOutcome* offer = alternative.kind == AlternativeKind::Offer ? &result_.offers[alternative.index] : nullptr;
    const Prepayment* prepayment =
        alternative.kind == AlternativeKind::Prepayment ? &input_.prepayments[alternative.index] : nullptr;
    const std::vector<const LoanOutcome*> loans = ScenarioLoans(result_, index.row());
    std::int64_t highest = 0;
    for (const LoanOutcome* loan : loans) highest = std::max(highest, loan->maxPayment);
    switch (role) {
        case Qt::AccessibleTextRole:
            if (stale_) return data(index, Qt::DisplayRole).toString() + QStringLiteral("（最新ではありません）");
            [[fallthrough]];
        case Qt::DisplayRole:
            switch (index.column()) {
                case Cash:
                    return plan::Yen(offer != nullptr        ? offer->costs.cash
                                     : prepayment != nullptr ? prepayment->amount + prepayment->fee
                                                             : 0);
                case Principal: return plan::Yen(offer != nullptr ? offer->principal : input_.current.balance);
                case FirstPayment: return plan::Yen(firstPayments_[index.row()]);
                case HighestPayment: return plan::Yen(highest);
                case Lender: {
                    if (offer == nullptr) return QStringLiteral("—");
                    if (offer->warnings.empty())
                        return input_.borrower ? QStringLiteral("上限の内") : QStringLiteral("期間は上限の内");
                    QStringList kinds;
                    for (const OfferWarning& warning : offer->warnings)
                        kinds << (warning.kind == WarningKind::Age    ? QStringLiteral("年齢")
                                  : warning.kind == WarningKind::Term ? QStringLiteral("期間")
                                                                      : QStringLiteral("返済負担率"));
                    return QStringLiteral("注意（%1）").arg(kinds.join(QStringLiteral("・")));
                }
            }
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == Lender ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (stale_) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::ForegroundRole:
            if (index.column() == Lender && offer != nullptr && !offer->warnings.empty() && loss_.isValid())
                return loss_;
            return {};
        case Qt::ToolTipRole:
            if (index.column() == Cash && offer != nullptr)
                return QStringLiteral("事務手数料 %1、保証料 %2、登記 %3、印紙 %4、繰上返済手数料 %5、保証料の戻り %6、借入に含める分 %7")
                    .arg(plan::Yen(offer->costs.handling), plan::Yen(offer->costs.guarantee), plan::Yen(offer->costs.registration),
                         plan::Yen(offer->costs.stamp), plan::Yen(offer->costs.early), plan::Yen(offer->costs.refund),
                         plan::Yen(offer->costs.financed));
            if (index.column() == Cash && prepayment != nullptr) {
                const PrepaymentOutcome& outcome = result_.prepayments[alternative.index];
                return prepayment->times > 1
                           ? QStringLiteral("繰上返済 %1 と手数料 %2 を、%3か月ごとに%4回（合計 %5）")
                                 .arg(plan::Yen(prepayment->amount), plan::Yen(prepayment->fee))
                                 .arg(prepayment->every)
                                 .arg(prepayment->times)
                                 .arg(plan::Yen(outcome.amounts + outcome.fees))
                           : QStringLiteral("繰上返済 %1、手数料 %2").arg(plan::Yen(prepayment->amount), plan::Yen(prepayment->fee));
            }
            if (index.column() == Principal && prepayment != nullptr) return QStringLiteral("借り換える月の残高（繰上返済の前）");
            if (index.column() == FirstPayment && prepayment != nullptr) return QStringLiteral("繰上返済の翌月の毎月返済額");
            if (index.column() == Principal && offer == nullptr) return QStringLiteral("借り換える月の残高");
            if (index.column() == HighestPayment) return QStringLiteral("すべてのシナリオのうち、最も高い毎月の返済額");
            if (index.column() == Lender && offer != nullptr) {
                const QStringList sentences = EligibilityWarnings(input_, result_, alternative.index);
                return sentences.isEmpty()
                           ? QStringLiteral("完済時の年齢・返済期間・返済負担率は、この借り換え先の上限の内です"
                                            "（生まれた年月と年収がないときは返済期間だけを見ます）。")
                           : sentences.join(QLatin1Char('\n'));
            }
            return {};
    }
    return {};
}

QVariant DetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) {
        if (section >= rowCount()) return {};
        return AlternativeTitle(input_, result_, section);
    }
    switch (section) {
        case Cash: return QStringLiteral("いま必要な現金");
        case Principal: return QStringLiteral("借入額");
        case FirstPayment: return QStringLiteral("初回の毎月返済額");
        case HighestPayment: return QStringLiteral("最も高い毎月返済額");
        case Lender: return QStringLiteral("審査の目安");
    }
    return {};
}

void LoanScheduleModel::setLoan(const ComparisonInput& input, int scenario, int offer) {
    beginResetModel();
    first_ = input.refinance;
    rows_ = LoanRows(input, scenario, offer);
    // An early repayment's months end with its last payment.
    if (offer >= static_cast<int>(input.offers.size())) {
        std::size_t paid = rows_.size();
        while (paid > 1 && rows_[paid - 1].Payment() == 0) --paid;
        rows_.resize(paid);
    }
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
    const bool plain = role == plan::ScheduleModel::PlainRole;
    if (!plain && role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const auto grouped = [](std::int64_t yen) { return ToQString(Grouped(yen)); };
    if (index.column() == Month) {
        // What a copy gives a spreadsheet: the month as typed; the table adds what happens in it.
        if (plain) return MonthBoxText(first_ + index.row());
        return MonthBoxText(first_ + index.row()) + (row.bonusMonth ? QStringLiteral(" 賞与") : QString()) +
               (row.prepaid > 0 ? QStringLiteral(" 繰上返済 %1").arg(grouped(row.prepaid)) : QString());
    }
    const LoanColumn* column = ShownColumn(index.column());
    if (column == nullptr) return {};
    const std::int64_t value = column->value(row, 0);
    if (column->unit == LoanFigureUnit::Percent) return PercentText(static_cast<MilliPercent>(value));
    return plain ? QString::number(value) : grouped(value);  // a copy's figures without separators
}

QVariant LoanScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) return QString::number(section + 1);
    const LoanColumn* column = ShownColumn(section);
    if (column == nullptr) return section == Month ? QVariant(QStringLiteral("年月")) : QVariant();
    return ToQString(std::string(column->name)) +
           (column->unit == LoanFigureUnit::Percent ? QStringLiteral("（％）") : QStringLiteral("（円）"));
}

}  // namespace tavrelo::comparison
