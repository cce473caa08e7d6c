// When the plan window recalculates: after the typed character has been painted, once for a
// burst of keys with the newest inputs, never exporting results that are out of date, the
// schedule changed in place and the chart made and brought up to date only when it shows.
// SPDX-License-Identifier: MIT
#include <QChart>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXYSeries>
#include <QtTest>
#include <memory>

#include "plan_calculation.h"
#include "plan_chart.h"
#include "kept_text_delegate.h"
#include "plan_test_support.h"
#include "schedule_csv.h"
#include "schedule_model.h"
#include "schedule_view.h"

using namespace tavrelo;
using namespace tavrelo::plan;
using namespace tavrelo::plan::testing;

namespace {

// Records the text a box shows each time it is painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(QLineEdit* box) : box_(box) { box->installEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == box_ && event->type() == QEvent::Paint) painted << box_->text();
        return false;
    }
    QStringList painted;

private:
    QLineEdit* box_;
};

// The plan the core gives for the inputs the window shows.
PlanOutcome CoreOutcome(PlanWindow& window) { return Recalculate(window.inputPanel()->inputs(), {kCurrentYear, 5}); }

// Types `text` at the end of a box's text, key by key, without letting the window get to its
// events: as a burst of keys arrives.
void AppendKeys(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, text);
}

}  // namespace

class PlanRecalculationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallPlanLook(); }
    void firstResultsFollowTheFirstPaint();
    void typedCharacterIsPaintedBeforeTheResults();
    void aBurstOfKeysIsRecalculatedOnceWithTheNewestInputs();
    void exportsWriteTheNewestResults_data();
    void exportsWriteTheNewestResults();
    void scheduleChangesInPlace_data();
    void scheduleChangesInPlace();
    void chartIsMadeAndUpdatedWhenItShows();
    void scheduleCellsLookAsTheStyleDrawsThem_data();
    void scheduleCellsLookAsTheStyleDrawsThem();
    void scheduleFiguresAreNeverCut_data();
    void scheduleFiguresAreNeverCut();
};

void PlanRecalculationTest::firstResultsFollowTheFirstPaint() {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("tavrelo-plan.ini"));
    {
        // Not shown yet: nothing counts as current, and nothing is said to be out of date.
        PlanWindow window(May2026, settings);
        QVERIFY(window.recalculationPending());
        QVERIFY(!window.resultsCurrent());
        QVERIFY(window.resultsPanel()->figure(ResultLine::NetSaving, 1)->text().isEmpty());
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblOutOfDate"))->isHidden());
        // A window that is never shown still saves the results of its boxes.
        const QString path = dir.filePath(QStringLiteral("plan.csv"));
        QCOMPARE(window.saveCsv(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray::fromStdString(ScheduleCsvFile(CoreOutcome(window))));
        QVERIFY(window.resultsCurrent());
    }
    PlanWindow window(May2026, settings);
    bool painted = false;
    bool paintedFirst = false;
    struct FirstPaint : QObject {
        bool* painted;
        explicit FirstPaint(bool* p) : painted(p) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) *painted = true;
            return false;
        }
    } watch(&painted);
    window.installEventFilter(&watch);
    connect(&window, &PlanWindow::resultsShown, this, [&] { paintedFirst = painted; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.recalculationPending());
    QVERIFY2(paintedFirst, "the results were worked out before the window was painted");
    QVERIFY(window.resultsCurrent());
    QCOMPARE(window.outcome().plan.patterns[1].netSaving, CoreOutcome(window).plan.patterns[1].netSaving);
    QVERIFY(!window.resultsPanel()->figure(ResultLine::NetSaving, 1)->text().isEmpty());
}

void PlanRecalculationTest::typedCharacterIsPaintedBeforeTheResults() {
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    QLineEdit* rate = fixture.box("txtKinri2");
    PaintLog log(rate);
    QStringList paintedWhenShown;
    connect(&window, &PlanWindow::resultsShown, this, [&] { paintedWhenShown = log.painted; });
    const std::int64_t before = window.outcome().plan.patterns[0].netSaving;

    AppendKeys(rate, QStringLiteral("5"));
    // The key is in the box; its results are not yet, and they do not count as current.
    QCOMPARE(rate->text(), QStringLiteral("0.65"));
    QVERIFY(!window.resultsCurrent());
    QCOMPARE(window.outcome().plan.patterns[0].netSaving, before);

    fixture.waitForResults();
    QVERIFY(window.resultsCurrent());
    QVERIFY2(paintedWhenShown.contains(QStringLiteral("0.65")), "the typed character was not painted first");
    QCOMPARE(window.outcome().plan.patterns[0].netSaving, CoreOutcome(window).plan.patterns[0].netSaving);
}

void PlanRecalculationTest::aBurstOfKeysIsRecalculatedOnceWithTheNewestInputs() {
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    QSignalSpy shown(&window, &PlanWindow::resultsShown);
    AppendKeys(fixture.box("txtRegistration"), QStringLiteral("0"));
    AppendKeys(fixture.box("txtKinri2"), QStringLiteral("55"));
    QCOMPARE(shown.count(), 0);
    fixture.waitForResults();
    QCOMPARE(shown.count(), 1);
    const PlanOutcome expected = CoreOutcome(window);
    QVERIFY(!expected.failure);
    QCOMPARE(window.outcome().plan.balance, expected.plan.balance);
    QCOMPARE(window.outcome().plan.patterns[1].netSaving, expected.plan.patterns[1].netSaving);
    // Nothing is left to do: no second recalculation follows.
    QTest::qWait(20);
    QCOMPARE(shown.count(), 1);

    // Brought up to date early (as an export does), the keys are not recalculated again; keys
    // typed after that are, once.
    // (The rate already has its three decimals: the registration fee takes these keys.)
    AppendKeys(fixture.box("txtRegistration"), QStringLiteral("1"));
    window.recalculate();
    QCOMPARE(shown.count(), 2);
    AppendKeys(fixture.box("txtRegistration"), QStringLiteral("2"));
    fixture.waitForResults();
    QTest::qWait(20);
    QCOMPARE(shown.count(), 3);
    QVERIFY(window.resultsCurrent());
    QCOMPARE(window.outcome().plan.patterns[0].netSaving, CoreOutcome(window).plan.patterns[0].netSaving);
}

void PlanRecalculationTest::exportsWriteTheNewestResults_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("fails");
    QTest::newRow("a new rate") << "txtKinri2" << "5" << false;
    QTest::newRow("a term of 350 years") << "txtPayTrm" << "0" << true;
}

void PlanRecalculationTest::exportsWriteTheNewestResults() {
    // Saved at once after the keys, before the window got to recalculate: the file holds the
    // results of what the boxes show, or nothing while a check fails.
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(bool, fails);
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    AppendKeys(fixture.box(box.toLatin1().constData()), keys);
    QVERIFY(window.recalculationPending());
    const QString path = fixture.path(QStringLiteral("plan.csv"));
    const QString error = window.saveCsv(path);
    const PlanOutcome expected = CoreOutcome(window);
    QCOMPARE(bool(expected.failure), fails);
    QVERIFY(!window.recalculationPending());
    if (fails) {
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromStdString(ScheduleCsvFile(expected)));
}

void PlanRecalculationTest::scheduleChangesInPlace_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("same months, new figures") << "txtKinri2" << "0.9";
    QTest::newRow("fewer months") << "txtPayTrm" << "30";
    QTest::newRow("more months") << "txtPayTrm" << "40";
}

void PlanRecalculationTest::scheduleChangesInPlace() {
    // The table is not reset: the row the user looks at stays selected and in view, and every
    // row shows the new plan's month.
    QFETCH(QString, key);
    QFETCH(QString, text);
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    ScheduleModel* model = window.scheduleModel();
    ScheduleView* view = window.scheduleView();
    QVERIFY(model->rowCount() > 60);
    view->selectRow(60);
    view->scrollTo(model->index(60, 0), QAbstractItemView::PositionAtTop);
    const int scrolled = view->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    fixture.type(key.toLatin1().constData(), text);
    QVERIFY(window.resultsCurrent());
    QCOMPARE(reset.count(), 0);
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 60);
    QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    const std::vector<ScheduleRow>& rows = window.outcome().plan.Pattern(ShownSchedulePattern(window)).schedule;
    QCOMPARE(model->rowCount(), static_cast<int>(rows.size()));
    for (const int row : {0, 60, model->rowCount() - 1}) {
        QCOMPARE(model->cellText(row, ScheduleModel::Month), MonthText(rows[static_cast<std::size_t>(row)].when));
        QCOMPARE(model->cellText(row, ScheduleModel::NewBalance), FlooredYen(rows[static_cast<std::size_t>(row)].newBalance));
    }
}

void PlanRecalculationTest::chartIsMadeAndUpdatedWhenItShows() {
    WindowFixture fixture;
    PlanWindow& window = fixture.window();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabDetails"));
    auto* page = window.findChild<QWidget*>(QStringLiteral("tabChart"));
    QVERIFY(!window.chart());
    const auto points = [&window] {
        // The current loan's balance: a point a month of the schedule.
        return qobject_cast<QXYSeries*>(window.chart()->chart()->series().value(0))->count();
    };
    const auto months = [&window] {
        return static_cast<int>(window.outcome().plan.Pattern(PlanPattern::ReducePayment).schedule.size());
    };

    fixture.type("txtPayTrm", QStringLiteral("30"));
    QVERIFY(!window.chart());
    tabs->setCurrentWidget(page);
    QVERIFY(window.chart());
    QCOMPARE(points(), months());
    // Shown, it follows every recalculation.
    fixture.type("txtPayTrm", QStringLiteral("40"));
    QCOMPARE(points(), months());
    // Hidden, it keeps what it drew until it shows again; a failing check in between leaves
    // it with the last good plan.
    tabs->setCurrentIndex(0);
    fixture.type("txtPayTrm", QStringLiteral("45"));
    const int goodMonths = months();
    fixture.type("txtKinri2", QStringLiteral("-1"));
    QVERIFY(!window.resultsCurrent());
    tabs->setCurrentWidget(page);
    QCOMPARE(points(), goodMonths);
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("chtPlan"))->isEnabled());
}

void PlanRecalculationTest::scheduleFiguresAreNeverCut_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The columns are fitted to the first rows: the later differences are longer, and ten times
    // the amount makes every figure longer than those it was fitted to.
    QTest::newRow("the example, fitted to its first rows") << QString() << QString();
    QTest::newRow("a digit more in the amount") << QStringLiteral("txtDebt") << QStringLiteral("30005");
    QTest::newRow("with bonus payments") << QStringLiteral("txtDebtBns") << QStringLiteral("1000");
}

void PlanRecalculationTest::scheduleFiguresAreNeverCut() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    WindowFixture fixture;
    if (!key.isEmpty()) fixture.type(key.toLatin1().constData(), text);
    QVERIFY(fixture.window().resultsCurrent());
    ScheduleView* view = fixture.window().scheduleView();
    const QAbstractItemModel* shown = view->model();
    QVERIFY(shown->rowCount() > 100);
    const int last = shown->columnCount() - 1;  // stretched into the room left
    for (int column = 0; column < last; ++column) {
        int widest = 0, row = 0;
        for (int each = 0; each < shown->rowCount(); ++each) {
            const int width = view->sizeHintForIndex(shown->index(each, column)).width();
            if (width > widest) std::tie(widest, row) = std::make_pair(width, each);
        }
        QVERIFY2(view->columnWidth(column) >= widest,
                 qPrintable(QStringLiteral("「%1」 does not fit its column").arg(shown->index(row, column).data().toString())));
    }
}

void PlanRecalculationTest::scheduleCellsLookAsTheStyleDrawsThem_data() {
    QTest::addColumn<bool>("wrapping");
    QTest::newRow("the schedule") << false;
    // As the comparison's tables: the text wraps, in rows three lines high.
    QTest::newRow("a table whose text wraps") << true;
}

void PlanRecalculationTest::scheduleCellsLookAsTheStyleDrawsThem() {
    // The same cells drawn by the kept texts and by Qt's own delegate: a figure that fits, one
    // its column is too narrow for (which the style shortens with 「…」 or wraps), a selected row.
    QFETCH(bool, wrapping);
    // The last row's texts are of two lines, as the comparison's grid has them.
    QStandardItemModel model(4, 2);
    const QStringList texts = {QStringLiteral("29,354,330円"), QStringLiteral("2030年9月に諸費用を回収"),
                               QStringLiteral("-794,510円"), QStringLiteral("諸費用を回収"),
                               QStringLiteral("58,211円"), QString(),
                               QStringLiteral("13,002,098円\n2029年10月から得"), QStringLiteral("★ 1円\n得")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QStandardItem(texts[i]);
        item->setTextAlignment(i % 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        model.setItem(i / 2, i % 2, item);
    }
    // The cells' pixels and where each cell is.
    const auto draw = [&model, wrapping](bool styleDelegate) {
        std::unique_ptr<QTableView> shown = wrapping ? std::make_unique<QTableView>() : std::make_unique<ScheduleView>();
        QTableView& view = *shown;
        if (wrapping) {
            view.setItemDelegate(new KeptTextDelegate(&view));
            view.setWordWrap(true);
            view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().lineSpacing() * 3 + 8);
        }
        if (styleDelegate) view.setItemDelegate(new QStyledItemDelegate(&view));
        view.setModel(&model);
        view.resize(320, wrapping ? 320 : 200);
        view.horizontalHeader()->setStretchLastSection(false);
        view.setColumnWidth(0, 140);
        view.setColumnWidth(1, 70);  // too narrow for the first row's text
        view.selectRow(2);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) qWarning("the schedule was not shown");
        QList<QRect> cells;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < 2; ++column) cells << view.visualRect(view.model()->index(row, column));
        return std::make_pair(view.viewport()->grab().toImage(), cells);
    };
    const auto [kept, cells] = draw(false);
    const QImage style = draw(true).first;
    QCOMPARE(kept.size(), style.size());
    // Pixel for pixel but for a glyph's position within a pixel: the ink of each cell covers
    // the same columns and rows, give or take one.
    const auto ink = [](const QImage& image, const QRect& cell, const QColor& background) {
        QRect covered;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 96) covered |= QRect(x, y, 1, 1);
        return covered;
    };
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QRect cell = cells[i].intersected(kept.rect());
        QVERIFY(!cell.isEmpty());
        const QColor background = style.pixelColor(cell.left() + 1, cell.top() + 1);
        const QRect a = ink(kept, cell, background);
        const QRect b = ink(style, cell, background);
        QCOMPARE(a.isEmpty(), texts[i].isEmpty());
        // The ink's colour: the text's own, the highlighted text's on the selected row.
        const auto strongest = [&](const QImage& image) {
            int most = background.lightness();
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const int l = image.pixelColor(x, y).lightness();
                    if (std::abs(l - background.lightness()) > std::abs(most - background.lightness())) most = l;
                }
            return most;
        };
        QVERIFY2(std::abs(strongest(kept) - strongest(style)) <= 48, qPrintable(texts[i]));
        QVERIFY2(std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
                     std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1,
                 qPrintable(QStringLiteral("cell %1: %2").arg(i).arg(texts[i])));
    }
    // The narrow cell is the style's own drawing, 「…」 and all.
    const QRect narrow = cells[1].intersected(kept.rect());
    QCOMPARE(kept.copy(narrow), style.copy(narrow));
}

QTEST_MAIN(PlanRecalculationTest)
#include "plan_recalculation_test.moc"
