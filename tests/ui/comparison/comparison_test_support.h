// Shared by the comparison face's tests: the plan window with the face attached over settings
// of the test's own, documents written to files, and the test's own copy of the wording.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractProxyModel>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "comparison_attach.h"
#include "comparison_face.h"
#include "comparison_form.h"
#include "costs_model.h"
#include "offers_model.h"
#include "prepayments_model.h"
#include "plan_window.h"
#include "results_models.h"
#include "scenarios_model.h"
#include "schedule_view.h"
#include "worked_comparison.h"

namespace tavrelo::comparison::testing {

inline Date May2026() { return {2026, 5, 15}; }

// "1,948,448円", "-2,792,240円（損）".
inline QString Advantage(std::int64_t yen) {
    const QString text = QLocale(QLocale::English).toString(static_cast<qlonglong>(yen)) + QStringLiteral("円");
    return yen < 0 ? text + QStringLiteral("（損）") : text;
}
inline QString Grouped(std::int64_t yen) { return QLocale(QLocale::English).toString(static_cast<qlonglong>(yen)); }

// The face's parts, found by their object names as a screen reader or a test tool finds them.
template <class T>
T* Child(const ComparisonFace& face, const char* name) {
    T* child = face.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("the comparison face has no %s", name);
    return child;
}
// The model a view shows, under the proxy that hides its columns (the schedule's).
template <class Model>
Model* ModelOf(const ComparisonFace& face, const char* view) {
    QAbstractItemModel* shown = Child<QAbstractItemView>(face, view)->model();
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(shown)) shown = proxy->sourceModel();
    Model* model = qobject_cast<Model*>(shown);
    if (!model) qFatal("%s does not show the model the test expects", view);
    return model;
}
// The box of the document's field `key` ("current.rate").
inline QLineEdit* Box(const ComparisonFace& face, const QString& key) {
    for (const QList<BoxField>* list : {&LoanBoxes(), &TaxBoxes(), &BorrowerBoxes()})
        for (const BoxField& box : *list)
            if (key == QLatin1String(box.key)) return Child<QLineEdit>(face, box.objectName);
    qFatal("no box for %s", qPrintable(key));
}
inline QTableView* OffersView(const ComparisonFace& face) { return Child<QTableView>(face, "tblCmpOffers"); }
inline QTableView* ScenariosView(const ComparisonFace& face) { return Child<QTableView>(face, "tblCmpScenarios"); }
inline QTableView* GridView(const ComparisonFace& face) { return Child<QTableView>(face, "tblCmpGrid"); }
inline plan::ScheduleView* ScheduleViewOf(const ComparisonFace& face) {
    return Child<plan::ScheduleView>(face, "tblCmpSchedule");
}
inline OffersModel* Offers(const ComparisonFace& face) { return ModelOf<OffersModel>(face, "tblCmpOffers"); }
inline ScenariosModel* Scenarios(const ComparisonFace& face) { return ModelOf<ScenariosModel>(face, "tblCmpScenarios"); }
inline ChangesModel* Changes(const ComparisonFace& face) { return ModelOf<ChangesModel>(face, "tblCmpChanges"); }
inline GridModel* Grid(const ComparisonFace& face) { return ModelOf<GridModel>(face, "tblCmpGrid"); }
inline DetailsModel* Details(const ComparisonFace& face) { return ModelOf<DetailsModel>(face, "tblCmpDetails"); }
inline LoanScheduleModel* LoanSchedule(const ComparisonFace& face) {
    return ModelOf<LoanScheduleModel>(face, "tblCmpSchedule");
}
inline QTableView* CostsView(const ComparisonFace& face) { return Child<QTableView>(face, "tblCmpCosts"); }
inline CostsModel* Costs(const ComparisonFace& face) { return ModelOf<CostsModel>(face, "tblCmpCosts"); }
inline QTableView* CreditView(const ComparisonFace& face) { return Child<QTableView>(face, "tblCmpCredit"); }
inline CreditModel* Credits(const ComparisonFace& face) { return ModelOf<CreditModel>(face, "tblCmpCredit"); }
inline QLabel* Warnings(const ComparisonFace& face) { return Child<QLabel>(face, "lblCmpWarnings"); }
inline QTableView* PrepaymentsView(const ComparisonFace& face) { return Child<QTableView>(face, "tblCmpPrepayments"); }
inline PrepaymentsModel* Prepayments(const ComparisonFace& face) { return ModelOf<PrepaymentsModel>(face, "tblCmpPrepayments"); }
// The chart's lines of one kind, in the order drawn: "serCmpPayment" the monthly payments (the
// current loan first, then each offer), "serCmpGain" each offer's gain so far.
inline QList<QLineSeries*> ChartLines(const ComparisonFace& face, const char* kind) {
    QList<QLineSeries*> lines;
    for (QAbstractSeries* series : Child<QChartView>(face, "chtCmp")->chart()->series())
        if (series->objectName() == QLatin1String(kind)) lines << qobject_cast<QLineSeries*>(series);
    return lines;
}

// The plan window with the comparison face, its settings in a folder of the test.
class FaceFixture {
public:
    FaceFixture() { open(); }

    void open() { openWindow(true); }
    // The window as a start that does not show the face opens it: the face not made yet.
    void openWithoutFace() { openWindow(false); }
    void openWindow(bool makeFace) {
        window_ = std::make_unique<plan::PlanWindow>(May2026, settingsFile());
        AttachComparisonFace(*window_);
        face_ = makeFace ? &ComparisonFaceOf(*window_) : nullptr;
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the plan window was not shown");
        if (!QTest::qWaitFor([this] { return !window_->recalculationPending(); }))
            qWarning("the plan window did not calculate");
    }
    // Closes the window as the user does (it writes its settings).
    void close() {
        window_->close();
        window_.reset();
    }
    void reopen() {
        close();
        open();
    }
    QString settingsFile() const { return dir_.filePath(QStringLiteral("tavrelo-plan.conf")); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    plan::PlanWindow& window() { return *window_; }
    ComparisonFace& face() {
        if (!face_) face_ = &ComparisonFaceOf(*window_);
        return *face_;
    }

    // A file of the test's folder holding `bytes`.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qWarning("could not write a test file");
        return path(name);
    }
    // Opens a document in the face; an empty text when it opened.
    QString open(const QByteArray& document) { return face_->openFile(write(QStringLiteral("doc.json"), document)); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<plan::PlanWindow> window_;
    ComparisonFace* face_ = nullptr;
};

}  // namespace tavrelo::comparison::testing
