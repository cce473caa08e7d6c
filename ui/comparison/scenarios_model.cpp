// The rate scenarios and the changes of the one chosen, as tables.
// SPDX-License-Identifier: MIT
#include "scenarios_model.h"

namespace tavrelo::comparison {

ScenariosModel::ScenariosModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScenariosModel::setScenarios(const QList<ScenarioTexts>& scenarios) {
    beginResetModel();
    scenarios_ = scenarios.mid(0, kMaxScenarios);
    failure_.forget();
    endResetModel();
}

bool ScenariosModel::addScenario(const ScenarioTexts& scenario) {
    if (scenarios_.size() >= kMaxScenarios) return false;
    const int row = static_cast<int>(scenarios_.size());
    beginInsertRows({}, row, row);
    scenarios_ << scenario;
    endInsertRows();
    clearFailure();
    emit scenariosChanged();
    return true;
}

bool ScenariosModel::removeScenario(int row) {
    if (row < 0 || row >= scenarios_.size() || scenarios_.size() <= 1) return false;
    beginRemoveRows({}, row, row);
    scenarios_.removeAt(row);
    endRemoveRows();
    clearFailure();
    emit scenariosChanged();
    return true;
}

void ScenariosModel::setChanges(int row, const QList<ChangeTexts>& changes) {
    if (row < 0 || row >= scenarios_.size() || scenarios_[row].changes == changes) return;
    scenarios_[row].changes = changes;
    emit dataChanged(index(row, 0), index(row, 1));
    emit scenariosChanged();
}

void ScenariosModel::setFailure(int row, const QString& message, const QColor& alert, const QIcon& mark) {
    failure_.set(row, CellFailure::kWholeRow, message, alert, mark);
}

void ScenariosModel::clearFailure() { failure_.clear(); }

int ScenariosModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(scenarios_.size());
}
int ScenariosModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ScenariosModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= scenarios_.size()) return {};
    const ScenarioTexts& scenario = scenarios_[index.row()];
    if (failure_.covers(index.row(), index.column()))
        if (const std::optional<QVariant> marked = failure_.data(role, index.column() == 0)) return *marked;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            if (index.column() == 0) return scenario.name;
            {
                int count = 0;
                for (const ChangeTexts& change : scenario.changes)
                    if (!change.month.trimmed().isEmpty() || !change.delta.trimmed().isEmpty()) ++count;
                return count == 0 ? QStringLiteral("変化なし") : QStringLiteral("%1回の変化").arg(count);
            }
    }
    return {};
}

bool ScenariosModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole || index.row() >= scenarios_.size())
        return false;
    if (scenarios_[index.row()].name == value.toString()) return false;
    scenarios_[index.row()].name = value.toString();
    emit dataChanged(index, index);
    emit scenariosChanged();
    return true;
}

QVariant ScenariosModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) return QString::number(section + 1);
    return section == 0 ? QStringLiteral("シナリオ名") : QStringLiteral("金利の動き");
}

Qt::ItemFlags ScenariosModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? flags | Qt::ItemIsEditable : flags;
}

ChangesModel::ChangesModel(ScenariosModel* scenarios, QObject* parent)
    : QAbstractTableModel(parent), scenarios_(scenarios) {
    connect(scenarios_, &QAbstractItemModel::modelReset, this, [this] { showScenario(scenario_); });
    connect(scenarios_, &QAbstractItemModel::rowsRemoved, this, [this] { showScenario(scenario_); });
}

QList<ChangeTexts> ChangesModel::changes() const {
    if (scenario_ < 0 || scenario_ >= scenarios_->scenarios().size()) return {};
    return scenarios_->scenarios()[scenario_].changes;
}

void ChangesModel::showScenario(int row) {
    beginResetModel();
    scenario_ = row >= 0 && row < scenarios_->rowCount() ? row : (scenarios_->rowCount() > 0 ? 0 : -1);
    failure_.forget();
    endResetModel();
}

bool ChangesModel::removeChange(int row) {
    QList<ChangeTexts> list = changes();
    if (row < 0 || row >= list.size()) return false;
    beginRemoveRows({}, row, row);
    list.removeAt(row);
    scenarios_->setChanges(scenario_, list);
    endRemoveRows();
    return true;
}

void ChangesModel::setFailure(int row, const QString& message, const QColor& alert, const QIcon& mark) {
    failure_.set(row, CellFailure::kWholeRow, message, alert, mark);
}

void ChangesModel::clearFailure() { failure_.clear(); }

void ChangesModel::setWarnings(const QHash<int, QHash<int, QString>>& rowsByScenario, const QIcon& mark) {
    if (rowsByScenario == warnings_) return;
    warnings_ = rowsByScenario;
    warningMark_ = mark;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int ChangesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || scenario_ < 0) return 0;
    return static_cast<int>(changes().size()) + 1;  // and the blank row to type a new change into
}
int ChangesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ChangesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const QList<ChangeTexts> list = changes();
    const ChangeTexts change = index.row() < list.size() ? list[index.row()] : ChangeTexts{};
    if (failure_.covers(index.row(), index.column()))
        if (const std::optional<QVariant> marked = failure_.data(role, index.column() == Month)) return *marked;
    const QString warning = warnings_.value(scenario_).value(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return index.column() == Month ? change.month : change.delta;
        case Qt::AccessibleTextRole: {
            const QString text = index.column() == Month ? change.month : change.delta;
            return text.isEmpty() ? QStringLiteral("空欄") : text;
        }
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::DecorationRole:
            if (index.column() != Month) return {};
            return warning.isEmpty() ? QVariant() : QVariant(warningMark_);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (!warning.isEmpty()) return warning;
            return index.column() == Month ? QStringLiteral("この月から金利が変わります（例：2027-07）。")
                                           : QStringLiteral("それまでの金利からの変化幅（％、例：+0.25、-0.1）。変化は積み重なります。");
    }
    return {};
}

bool ChangesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    QList<ChangeTexts> list = changes();
    const bool adding = index.row() >= list.size();
    if (adding && value.toString().trimmed().isEmpty()) return false;
    if (adding) {
        beginInsertRows({}, rowCount(), rowCount());
        list << ChangeTexts{};
    }
    ChangeTexts& change = list[index.row()];
    (index.column() == Month ? change.month : change.delta) = value.toString();
    scenarios_->setChanges(scenario_, list);
    if (adding) endInsertRows();
    emit dataChanged(index, index);
    return true;
}

QVariant ChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) return section < changes().size() ? QString::number(section + 1) : QStringLiteral("＋");
    return section == Month ? QStringLiteral("月") : QStringLiteral("変化（％）");
}

Qt::ItemFlags ChangesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace tavrelo::comparison
