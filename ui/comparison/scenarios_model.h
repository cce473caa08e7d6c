// The rate scenarios as two tables: the scenarios by name, and the changes of the one chosen
// (month and change in %), both edited in place.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QColor>
#include <QIcon>

#include "cell_failure.h"
#include "comparison_form.h"

namespace tavrelo::comparison {

class ScenariosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ScenariosModel(QObject* parent = nullptr);

    const QList<ScenarioTexts>& scenarios() const { return scenarios_; }
    void setScenarios(const QList<ScenarioTexts>& scenarios);

    bool addScenario(const ScenarioTexts& scenario);  // false at eight
    bool removeScenario(int row);                     // false for the last one

    // The changes of one scenario.
    void setChanges(int row, const QList<ChangeTexts>& changes);

    void setFailure(int row, const QString& message, const QColor& alert, const QIcon& mark);
    void clearFailure();
    // The rows of each scenario read with a warning (the document's own), marked with `mark`.
    void setWarnings(const QHash<int, QHash<int, QString>>& rowsByScenario, const QIcon& mark);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void scenariosChanged();

private:
    QList<ScenarioTexts> scenarios_;
    CellFailure failure_{this};  // a whole row
};

// The changes of the scenario shown: month and change, a blank row at the end to type into.
class ChangesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Month, Delta, ColumnCount };
    explicit ChangesModel(ScenariosModel* scenarios, QObject* parent = nullptr);

    int scenario() const { return scenario_; }
    void showScenario(int row);
    bool removeChange(int row);

    void setFailure(int row, const QString& message, const QColor& alert, const QIcon& mark);
    void clearFailure();
    // The rows of each scenario read with a warning (the document's own), marked with `mark`.
    void setWarnings(const QHash<int, QHash<int, QString>>& rowsByScenario, const QIcon& mark);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<ChangeTexts> changes() const;

    ScenariosModel* scenarios_;
    int scenario_ = -1;
    CellFailure failure_{this};  // a whole row
    QHash<int, QHash<int, QString>> warnings_;  // scenario → row → message
    QIcon warningMark_;
};

}  // namespace tavrelo::comparison
