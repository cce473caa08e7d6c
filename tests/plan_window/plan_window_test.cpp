// The plan window driven offscreen: its figures against the plan core's, a failing check
// shown at its box with the results marked out of date, the schedule and its break-even row,
// switching ways, going back to the example, the keyboard and the help.
// SPDX-License-Identifier: MIT
#include <QAbstractItemView>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QXYSeries>
#include <QSet>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTabBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "help_viewer.h"
#include "plan_calculation.h"
#include "plan_chart.h"
#include "plan_test_support.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "schedule_model.h"
#include "schedule_view.h"

using namespace tavrelo;
using namespace tavrelo::plan;
using namespace tavrelo::plan::testing;

// Drives a PlanWindow through WindowFixture: values are typed into boxes by object name, and the
// results panel, schedule, chart legend and accessibility texts are read back. initTestCase()
// calculates the example once into example_, the reference for many of the expected figures, while
// init() and cleanup() give each test run a window of its own. After type() the tests read the
// results straight away; one that clicks a way button and needs the results of that click calls
// waitForResults() first. Data functions supply rows for the tests that repeat one check with
// different inputs.
Q_DECLARE_METATYPE(tavrelo::plan::ResultLine)

namespace {

// Takes the figure as the core has already formatted it, so the comparison covers the digits and
// separators on screen and not just the number.
QString CoreText(const SimResult& result, ResultRow row, int column) {
    return ToQString(result.Text(row, static_cast<std::size_t>(column)));
}

// A dark desktop palette: light text on dark ground.
QPalette DarkPalette() {
    QPalette palette;
    // setColor() without a colour group sets the active, inactive and disabled groups alike, so
    // the palette is dark whether or not the offscreen window is active.
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, QColor(0x24, 0x24, 0x24));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(0xee, 0xee, 0xee));
    return palette;
}

// The chart, its tab opened as the user opens it: the window makes it then.
PlanChart* OpenChart(const PlanWindow& window) {
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabDetails"));
    tabs->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("tabChart")));
    return window.chart();
}

// Asks the legend anew on each call, so a caller that has retyped a value or changed the palette
// gets the markers as they stand now. Hidden ones are included.
QList<QLegendMarker*> LegendMarkers(const PlanWindow& window) {
    return OpenChart(window)->chart()->legend()->markers();
}

// The labels of the legend's entries that show.
QStringList VisibleLegend(const PlanWindow& window) {
    QStringList labels;
    for (const QLegendMarker* marker : LegendMarkers(window))
        if (marker->isVisible()) labels << marker->label();
    return labels;
}

// True only when all three are hidden. A negated call therefore proves that at least one bonus
// column shows, not that all of them do.
bool ScheduleBonusColumnsHidden(const PlanWindow& window) {
    const ScheduleView* view = window.scheduleView();
    return view->isColumnHidden(ScheduleModel::Bonus) && view->isColumnHidden(ScheduleModel::CurrentBonus) &&
           view->isColumnHidden(ScheduleModel::NewBonus);
}

}  // namespace

// QTest runs initTestCase() once, and init() and cleanup() around each test function, for a
// data-driven one around each row. What one row types is therefore gone before the next row
// starts.
class PlanWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheExample();
    void exampleFiguresEqualTheCore_data();
    void exampleFiguresEqualTheCore();
    void summarySaysWhichPatternSavesMore();
    void summaryWording_data();
    void summaryWording();
    void aLossShowsInRed();
    void aShortenPatternThatDoesNotShortenSaysSo();
    void failingCheckMarksItsBoxAndTheResults_data();
    void failingCheckMarksItsBoxAndTheResults();
    void correctingTheValueBringsTheResultsBack();
    void breakEvenRowIsHighlighted_data();
    void breakEvenRowIsHighlighted();
    void bonusMonthsAreMarkedOnlyWithABonusPart();
    void noBreakEvenMarksNoRow();
    void chartLegendTellsEachLineApart();
    void chartLegendNamesTheBreakEvenOnlyWhenThereIsOne();
    void openingWithAFailingCheckShowsAnEmptySchedule_data();
    void openingWithAFailingCheckShowsAnEmptySchedule();
    void copyingTheScheduleGivesTabSeparatedRows();
    void switchingWaysKeepsWhatWasTypedInEach();
    void statementExampleDescribesTheSameLoan();
    void backToTheExample();
    void everyControlHasANameAndTabFollowsReadingOrder();
    void accessKeysReachTheirBoxes();
    void accessKeysDoNotClash();
    void f1OpensTheHelpAtThePlanPage();

private:
    // Null outside a running test. A _data function is called before init(), so it cannot use the
    // window and has to work from example_ or from constants.
    std::unique_ptr<WindowFixture> fixture_;
    // Must be set in initTestCase(), since exampleFiguresEqualTheCore_data() already reads it
    // before any window of its test exists.
    PlanOutcome example_;
};

void PlanWindowTest::initTestCase() {
    InstallPlanLook();
    example_ = CalculatePlan(ExampleTexts(), kCurrentYear);
    // A failure here makes QTest skip the test functions, so they may use example_.plan without
    // asking again whether it was calculated.
    QVERIFY(!example_.failure);
}

void PlanWindowTest::init() { fixture_ = std::make_unique<WindowFixture>(); }
// Frees the old window at the end of its test. Left to the assignment in init(), the next window
// would be built while the last one still lived.
void PlanWindowTest::cleanup() { fixture_.reset(); }

void PlanWindowTest::opensWithTheExample() {
    PlanWindow& window = fixture_->window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tavrelo 借り換えプラン"));
    QCOMPARE(ToPlanTexts(window.inputPanel()->inputs()), ExampleTexts());
    QVERIFY(window.resultsCurrent());
    // Both sides start from the same texts, so the window's own calculation has to reach the net
    // saving that CalculatePlan() gave for the shortened term.
    QCOMPARE(window.outcome().plan.patterns[1].netSaving, example_.plan.patterns[1].netSaving);
}

void PlanWindowTest::exampleFiguresEqualTheCore_data() {
    // QTest stores a column's values as metatypes, which is why ResultLine needs the
    // Q_DECLARE_METATYPE near the top of the file.
    QTest::addColumn<ResultLine>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    const Plan& plan = example_.plan;
    for (int column = 0; column < 3; ++column) {
        // The panel's columns are the current loan, the reduced payment and the shortened term.
        // Columns 0 and 1 both read the first pattern's table, column 2 the second's.
        const PatternPlan& pattern = plan.patterns[column == 2 ? 1 : 0];
        const SimResult& table = pattern.result;
        // Within a pattern's table, column 0 is the current loan and 1 the new one. Panel column 2
        // thus reads column 1 of patterns[1], and panel column 0 reads column 0 of patterns[0].
        const int c = column == 0 ? 0 : 1;
        const QByteArray name = QByteArray::number(column);
        QTest::newRow("monthly " + name) << ResultLine::Monthly << column << CoreText(table, ResultRow::PayMon, c) + "円";
        QTest::newRow("bonus " + name) << ResultLine::Bonus << column << CoreText(table, ResultRow::PayBns, c) + "円";
        QTest::newRow("term " + name) << ResultLine::Term << column
                                      << CoreText(table, ResultRow::PayTrmYer, c) + "年" +
                                             CoreText(table, ResultRow::PayTrmMon, c) + "か月";
        QTest::newRow("total " + name) << ResultLine::Total << column << CoreText(table, ResultRow::PayAll, c) + "円";
        // The current loan has no saving, costs or break-even of its own. It gets four rows and
        // each pattern eight, 20 in all.
        if (column == 0) continue;
        // The saving is the table's own saving column; the costs, net saving and break-even the
        // plan's figures.
        QTest::newRow("saving " + name) << ResultLine::Saving << column << CoreText(table, ResultRow::PayAll, 2) + "円";
        // The costs belong to the plan and not to a pattern, so columns 1 and 2 expect the same
        // figure.
        QTest::newRow("costs " + name) << ResultLine::Costs << column << Yen(plan.costs.Net());
        QTest::newRow("net " + name) << ResultLine::NetSaving << column << Yen(pattern.netSaving);
        // The next row dereferences the optional. If the example had no break-even, this stops the
        // data function with a failure instead.
        QVERIFY(pattern.breakEven.has_value());
        QTest::newRow("break-even " + name)
            << ResultLine::BreakEven << column
            << QStringLiteral("%1年%2月に諸費用を回収").arg(pattern.breakEven->year).arg(pattern.breakEven->month);
    }
}

void PlanWindowTest::exampleFiguresEqualTheCore() {
    QFETCH(ResultLine, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    QCOMPARE(fixture_->figure(line, column), expected);
    // A screen reader reads the figure with its row and column: 「残り返済期間を短縮：諸費用 675,284円」.
    QLabel* cell = fixture_->window().resultsPanel()->figure(line, column);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(reader);
    const QString name = reader->text(QAccessible::Name);
    // The title before the colon is left open here; the next check then takes the whole name and
    // requires the description to be that name, a space and the figure.
    QVERIFY(name.contains(QStringLiteral("：") + ResultLineCaption(line)));
    QCOMPARE(reader->text(QAccessible::Description), name + QLatin1Char(' ') + expected);
}

void PlanWindowTest::summarySaysWhichPatternSavesMore() {
    const Plan& plan = example_.plan;
    const PatternPlan& reduce = plan.patterns[0];
    const PatternPlan& shorten = plan.patterns[1];
    // Relies on the example's two savings being different. On a tie this would pick the shortened
    // term with a margin of 0, while the summary has a separate wording for equal savings.
    const PatternPlan& better = reduce.netSaving > shorten.netSaving ? reduce : shorten;
    const std::int64_t margin = std::abs(reduce.netSaving - shorten.netSaving);
    auto* summary = fixture_->window().findChild<QLabel*>(QStringLiteral("lblSummary"));
    QVERIFY(summary->isVisible());
    QVERIFY2(summary->text().contains(QStringLiteral("「%1」のほうが%2多く得").arg(PatternTitle(better.simType), Yen(margin))),
             qPrintable(summary->text()));
}

void PlanWindowTest::summaryWording_data() {
    QTest::addColumn<qint64>("reduce");
    QTest::addColumn<qint64>("shorten");
    QTest::addColumn<QString>("expected");
    // Two figures appear: the margin, 350 - 100 = 250, and in brackets the better pattern's own
    // net saving, 350.
    QTest::newRow("shorten saves more") << qint64(100) << qint64(350)
        << "諸費用を差し引くと「残り返済期間を短縮」のほうが250円多く得になります（350円の得）。";
    // The margin runs across zero: 100 - (-50) = 150, while the bracket keeps the gain of 100.
    QTest::newRow("reduce saves more, the other loses") << qint64(100) << qint64(-50)
        << "諸費用を差し引くと「毎回の返済額を軽減」のほうが150円多く得になります（100円の得）。";
    QTest::newRow("both the same") << qint64(700) << qint64(700)
        << "諸費用を差し引いた節約額は、どちらのパターンも700円で同じです。";
    // The lesser loss is the larger number, -2523358. It is named as a loss and so appears without
    // its minus sign.
    QTest::newRow("both lose") << qint64(-2700268) << qint64(-2523358)
        << "諸費用を差し引くと、どちらのパターンでも得になりません。損が少ないのは「残り返済期間を短縮」で、2,523,358円の損です。";
    QTest::newRow("both lose the same") << qint64(-90) << qint64(-90)
        << "諸費用を差し引くと、どちらのパターンでも90円の損になります。";
    // Zero is the better result here but not a gain, so the wording must neither promise a saving
    // nor speak of a loss for that pattern.
    QTest::newRow("one breaks even, one loses") << qint64(0) << qint64(-5)
        << "諸費用を差し引くと、どちらのパターンでも得になりません。「毎回の返済額を軽減」なら得も損もありません。";
    QTest::newRow("both break even") << qint64(0) << qint64(0)
        << "諸費用を差し引くと、どちらのパターンでも得も損もありません。";
}

void PlanWindowTest::summaryWording() {
    QFETCH(qint64, reduce);
    QFETCH(qint64, shorten);
    QFETCH(QString, expected);
    // A plan made by hand reaches exact ties and zeros that would be hard to hit by typing inputs.
    // Beyond the pattern types and net savings set here, the fields keep their defaults.
    Plan plan;
    plan.patterns[0].simType = ReducePayment;
    plan.patterns[0].netSaving = reduce;
    plan.patterns[1].simType = ShortenTerm;
    plan.patterns[1].netSaving = shorten;
    QCOMPARE(SummaryText(plan), expected);
}

void PlanWindowTest::aLossShowsInRed() {
    // Costs far above any saving: both patterns lose.
    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    // Costs this high are still valid input. A loss is an ordinary result and must not be treated
    // like a failing check, which would mark the results out of date.
    QVERIFY(fixture_->window().resultsCurrent());
    for (int column : {1, 2}) {
        QLabel* net = fixture_->window().resultsPanel()->figure(ResultLine::NetSaving, column);
        // The minus sign and the word for loss are required as well, so the meaning does not hang
        // on the colour alone.
        QVERIFY2(net->text().startsWith('-') && net->text().contains(QStringLiteral("損")), qPrintable(net->text()));
        const QColor shown = net->palette().color(QPalette::Active, QPalette::WindowText);
        // Asks for a clear red without fixing the shade: red must lead green and blue by more than
        // 60. (200, 30, 30) passes since 200 > 90, and a grey such as (50, 50, 50) fails since 50
        // is not above 110.
        QVERIFY2(shown.red() > shown.green() + 60 && shown.red() > shown.blue() + 60, qPrintable(shown.name()));
        QCOMPARE(fixture_->window().resultsPanel()->figure(ResultLine::BreakEven, column)->text(),
                 QStringLiteral("諸費用を回収できません"));
    }
    auto* summary = fixture_->window().findChild<QLabel*>(QStringLiteral("lblSummary"));
    QVERIFY2(summary->text().contains(QStringLiteral("得になりません")), qPrintable(summary->text()));
    // A gain is not red.
    fixture_->type("txtRegistration", QStringLiteral("150000"));
    QLabel* net = fixture_->window().resultsPanel()->figure(ResultLine::NetSaving, 2);
    // Compared with the window's own text colour rather than with black, so the check holds under
    // whatever palette the test runs.
    QCOMPARE(net->palette().color(QPalette::Active, QPalette::WindowText),
             fixture_->window().palette().color(QPalette::Active, QPalette::WindowText));
}

void PlanWindowTest::aShortenPatternThatDoesNotShortenSaysSo() {
    // Just below the current rate the shortened term comes out the same: 25 years.
    auto* note = fixture_->window().findChild<QLabel*>(QStringLiteral("lblShortenNote"));
    QVERIFY(!note->isVisible());
    // 1.5 itself is refused because the new rate has to be lower than the current one, so the test
    // goes just below it and still gets a calculation.
    fixture_->type("txtKinri2", QStringLiteral("1.499"));
    QVERIFY(fixture_->window().resultsCurrent());
    // Confirms that the core really found no shorter term. Without this, a missing note further
    // down could not be told from inputs that no longer produce the case.
    QVERIFY(!fixture_->window().outcome().plan.Pattern(ShortenTerm).shortens);
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(QStringLiteral("短くなりません")));
    // The accessible name has to follow the text, or a screen reader would announce something
    // other than what is shown.
    QCOMPARE(note->accessibleName(), note->text());
    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(!note->isVisible());
}

void PlanWindowTest::failingCheckMarksItsBoxAndTheResults_data() {
    QTest::addColumn<bool>("statement");
    // Serves twice: as the box to type into and as the box that must be marked afterwards.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount too small") << false << "txtDebt" << "0.5";
    // The example's amount is 3000, so half of it is 1500 and 2000 lies above the limit.
    QTest::newRow("bonus over half") << false << "txtDebtBns" << "2000";
    // Equal to the current rate, which shows that the comparison is strict: the same rate is
    // refused too.
    QTest::newRow("new rate not lower") << false << "txtKinri2" << "1.5";
    QTest::newRow("contract month") << false << "txtLoanMM" << "13";
    QTest::newRow("refinancing month") << false << "txtKariMM" << "0";
    QTest::newRow("handling fee not a number") << false << "txtHandling" << "abc";
    QTest::newRow("stamp duty negative") << false << "txtStamp" << "-200";
    QTest::newRow("refund not whole") << false << "txtRefund" << "10.5";
    QTest::newRow("statement balance empty") << true << "txtRestDebt" << "";
    QTest::newRow("statement rate") << true << "txtRestKinri" << "25";
    // This box holds the months left over beside the whole years, so 12, a full year, is refused.
    QTest::newRow("statement months") << true << "txtRestMon" << "12";
}

void PlanWindowTest::failingCheckMarksItsBoxAndTheResults() {
    QFETCH(bool, statement);
    QFETCH(QString, key);
    QFETCH(QString, text);
    PlanWindow& window = fixture_->window();
    // The way is switched before typing, so that the statement's boxes are the ones in use and the
    // failure belongs to that way.
    if (statement) window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    // Starting from current results shows that it is the typed value, and not the switch of way,
    // that puts them out of date below.
    QVERIFY(window.resultsCurrent());
    fixture_->type(key.toLatin1().constData(), text);

    // The message is the plan core's own, for these very inputs.
    const PlanOutcome expected = Recalculate(window.inputPanel()->inputs(), kCurrentYear);
    QVERIFY(expected.failure);
    // The core names a field, and BoxKey() turns it into a box name with the help of the way,
    // since the two ways have boxes of their own.
    QCOMPARE(BoxKey(window.inputPanel()->inputs().way, expected.failure->field), key);
    QCOMPARE(window.inputPanel()->failingKey(), key);
    QLineEdit* box = window.inputPanel()->box(key.toStdString());
    QVERIFY(box->property("failing").toBool());
    QCOMPARE(box->accessibleDescription(), QString::fromStdString(expected.failure->message));
    const QList<QLabel*> shown = window.findChildren<QLabel*>();
    // The label is looked up by its text among the visible ones, so the test depends neither on
    // its object name nor on where it sits in the widget tree.
    const auto message = std::find_if(shown.begin(), shown.end(), [&](QLabel* label) {
        return label->isVisible() && label->text() == QString::fromStdString(expected.failure->message);
    });
    QVERIFY2(message != shown.end(), expected.failure->message.c_str());
    // Next to its box: in the same row, below it.
    QVERIFY(std::abs((*message)->mapToGlobal(QPoint()).x() - box->mapToGlobal(QPoint()).x()) < 200);
    QVERIFY((*message)->mapToGlobal(QPoint()).y() > box->mapToGlobal(QPoint()).y());
    // Wrapped, not cut off: once laid out, the label is as tall as its lines need.
    QTRY_VERIFY2((*message)->height() >= (*message)->heightForWidth((*message)->width()),
             qPrintable(QStringLiteral("%1 < %2").arg((*message)->height()).arg((*message)->heightForWidth((*message)->width()))));

    // The results say they are out of date, and nothing can be exported from them.
    QVERIFY(!window.resultsCurrent());
    QVERIFY(window.resultsPanel()->isOutOfDate());
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblOutOfDate"))->isVisible());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblSummary"))->isVisible());
    // The old figures stay in place but are disabled, and the description says the same in words
    // for those who cannot see the greying.
    QVERIFY(!window.resultsPanel()->figure(ResultLine::NetSaving, 1)->isEnabled());
    QVERIFY(window.resultsPanel()->figure(ResultLine::NetSaving, 1)->accessibleDescription().endsWith(
        QStringLiteral("（最新ではありません）")));
    QVERIFY(!window.scheduleView()->isEnabled());
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdCsv"))->isEnabled());
    // saveCsv() answers with a message when it refuses, so a non-empty text is expected here; the
    // next check makes sure that no file was left behind either.
    QVERIFY(!window.saveCsv(fixture_->path("x.csv")).isEmpty());
    QVERIFY(!QFile::exists(fixture_->path("x.csv")));
    // No message box: nothing modal is open.
    QVERIFY(!QApplication::activeModalWidget());
}

void PlanWindowTest::correctingTheValueBringsTheResultsBack() {
    // Above the example's current rate of 1.5, so the check on the new rate fails.
    fixture_->type("txtKinri2", QStringLiteral("2"));
    QVERIFY(!fixture_->window().resultsCurrent());
    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(fixture_->window().resultsCurrent());
    QVERIFY(fixture_->window().inputPanel()->failingKey().isEmpty());
    QVERIFY(!fixture_->box("txtKinri2")->property("failing").toBool());
    QVERIFY(!fixture_->window().findChild<QLabel*>(QStringLiteral("lblOutOfDate"))->isVisible());
    QVERIFY(fixture_->window().resultsPanel()->figure(ResultLine::NetSaving, 1)->isEnabled());
    // The figure has to equal the one from before the mistake, so going through the failing state
    // leaves no trace in the calculation.
    QCOMPARE(fixture_->figure(ResultLine::NetSaving, 2), Yen(example_.plan.patterns[1].netSaving));
}

void PlanWindowTest::breakEvenRowIsHighlighted_data() {
    QTest::addColumn<int>("pattern");
    QTest::newRow("reduce") << 0;
    QTest::newRow("shorten") << 1;
}

void PlanWindowTest::breakEvenRowIsHighlighted() {
    QFETCH(int, pattern);
    PlanWindow& window = fixture_->window();
    // The box's index is also the index into plan.patterns: 0 is the reduced payment and 1 the
    // shortened term.
    window.findChild<QComboBox*>(QStringLiteral("cboSchedulePattern"))->setCurrentIndex(pattern);
    const PatternPlan& expected = example_.plan.patterns[static_cast<std::size_t>(pattern)];
    ScheduleModel* model = window.scheduleModel();
    QCOMPARE(model->rowCount(), static_cast<int>(expected.schedule.size()));
    QVERIFY(expected.breakEven);
    int marked = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool breakEven = model->index(row, 0).data(ScheduleModel::BreakEvenRole).toBool();
        // Compared in both directions: the break-even row must have a background, and a row
        // without the role must have none.
        QCOMPARE(model->index(row, 0).data(Qt::BackgroundRole).isValid(), breakEven);
        if (breakEven) {
            // Still -1 when the first marked row is met. A second marked row would find that row's
            // number here and fail.
            QCOMPARE(marked, -1);
            marked = row;
        }
    }
    QVERIFY(marked >= 0);
    // Ties the marked row to the core's schedule, so a highlight one month too early or too late
    // is caught.
    QVERIFY(expected.schedule[static_cast<std::size_t>(marked)].when == *expected.breakEven);
    QCOMPARE(model->index(marked, 0).data().toString(), MonthText(*expected.breakEven));
    QCOMPARE(model->index(marked, ScheduleModel::Note).data().toString(), QStringLiteral("諸費用を回収"));
    // Bold type sets the row apart as well, so it can be found without relying on the background
    // colour.
    QVERIFY(model->index(marked, 0).data(Qt::FontRole).value<QFont>().bold());
}

void PlanWindowTest::bonusMonthsAreMarkedOnlyWithABonusPart() {
    // The example has no bonus part: no month is marked and the bonus columns stay empty and
    // hidden.
    PlanWindow& window = fixture_->window();
    ScheduleModel* model = window.scheduleModel();
    const auto bonusColumnsHidden = [&window] {
        const ScheduleView* view = window.scheduleView();
        return view->isColumnHidden(ScheduleModel::Bonus) && view->isColumnHidden(ScheduleModel::CurrentBonus) &&
               view->isColumnHidden(ScheduleModel::NewBonus);
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column : {int(ScheduleModel::Bonus), int(ScheduleModel::CurrentBonus), int(ScheduleModel::NewBonus)})
            QVERIFY(model->index(row, column).data().toString().isEmpty());
    }
    QVERIFY(bonusColumnsHidden());
    // The text for copying must leave the hidden columns out too, their titles included.
    QVERIFY(!window.scheduleView()->selectionText().contains(QStringLiteral("ボーナス")));

    // With a bonus part, every sixth month from the contract (May: May and November).
    fixture_->type("txtDebtBns", QStringLiteral("500"));
    QVERIFY(window.resultsCurrent());
    QVERIFY(!bonusColumnsHidden());
    int marked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString month = model->index(row, ScheduleModel::Month).data().toString();
        // Payments come every six months, so a contract in May gives months 5 and 11. A cell
        // ending in 年11月 counts as a bonus month, one ending in 年10月 does not.
        const bool bonus = month.endsWith(QStringLiteral("年5月")) || month.endsWith(QStringLiteral("年11月"));
        QCOMPARE(model->index(row, ScheduleModel::Bonus).data().toString(), bonus ? QStringLiteral("○") : QString());
        QCOMPARE(model->index(row, ScheduleModel::CurrentBonus).data().toString().isEmpty(), !bonus);
        // A bool adds as 0 or 1, which makes this the count of bonus months that is compared with
        // the core's count below.
        marked += bonus;
    }
    QCOMPARE(marked, int(window.outcome().plan.loan.values.RestBns));
}

void PlanWindowTest::noBreakEvenMarksNoRow() {
    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    ScheduleModel* model = fixture_->window().scheduleModel();
    // Without rows the loop below would pass having checked nothing.
    QVERIFY(model->rowCount() > 0);
    // -1 is the model's answer for having no break-even row, so callers must test for it before
    // using the value as a row number.
    QCOMPARE(model->breakEvenRow(), -1);
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(!model->index(row, 0).data(Qt::BackgroundRole).isValid());
}

void PlanWindowTest::chartLegendTellsEachLineApart() {
    // Each entry is drawn as a piece of its line (not a plain colour square), and no two lines
    // share colour, stroke and kind: a pattern's dashed difference reads apart from its solid
    // balance, in a light palette and in a dark one.
    PlanWindow& window = fixture_->window();
    for (const bool dark : {false, true}) {
        // The light pass uses the application's palette, the dark one the palette built above. The
        // chart has to choose distinct pens for both.
        window.setPalette(dark ? DarkPalette() : QApplication::palette());
        QCOMPARE(OpenChart(window)->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
        QSet<QString> looks;
        for (QLegendMarker* marker : LegendMarkers(window)) {
            // With the shape taken from the series, a line's entry is drawn with its pen.
            const auto* series = qobject_cast<QXYSeries*>(marker->series());
            // A series of another kind, such as an area, has no such pen and would end the test
            // here.
            QVERIFY(series);
            const QPen pen = series->pen();
            // The three parts form one comparable key. Two lines of one colour still differ if one
            // is solid (style 1) and the other dashed (style 2).
            looks << QStringLiteral("%1 %2 %3").arg(pen.color().name()).arg(int(pen.style())).arg(int(series->type()));
        }
        // The set drops duplicates, so two entries that look alike make it smaller than the list
        // of markers.
        QCOMPARE(looks.size(), LegendMarkers(window).size());
    }
}

void PlanWindowTest::chartLegendNamesTheBreakEvenOnlyWhenThereIsOne() {
    PlanWindow& window = fixture_->window();
    const QString breakEven = QStringLiteral("損益分岐");
    QVERIFY(VisibleLegend(window).contains(breakEven));
    // Counted while the break-even entry shows. The later comparison with one fewer proves that
    // the entries for the lines stay when it goes.
    const qsizetype entries = VisibleLegend(window).size();

    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    QVERIFY(window.resultsCurrent());
    // The entry belongs to both patterns together, so the case holds only if neither of them
    // breaks even.
    QVERIFY(!window.outcome().plan.patterns[0].breakEven && !window.outcome().plan.patterns[1].breakEven);
    QVERIFY(!VisibleLegend(window).contains(breakEven));
    QCOMPARE(VisibleLegend(window).size(), entries - 1);
    // A change of palette draws the chart again without bringing the entry back.
    window.setPalette(DarkPalette());
    QVERIFY(!VisibleLegend(window).contains(breakEven));

    // One pattern breaking even is enough for the entry.
    fixture_->type("txtRegistration", QStringLiteral("150000"));
    QVERIFY(VisibleLegend(window).contains(breakEven));
    // While the results are out of date the chart is empty, and so is the mark.
    fixture_->type("txtKinri2", QStringLiteral("2"));
    QVERIFY(!window.resultsCurrent());
    // The failing rate is saved at the close, so the new window has had no good calculation at
    // all. From here on the window is fetched from the fixture again.
    fixture_->reopen();
    QVERIFY(!fixture_->window().resultsCurrent());
    QVERIFY(!VisibleLegend(fixture_->window()).contains(breakEven));
}

void PlanWindowTest::openingWithAFailingCheckShowsAnEmptySchedule_data() {
    QTest::addColumn<QString>("bonusPart");
    QTest::addColumn<bool>("bonusColumns");
    QTest::newRow("no bonus part") << "0" << false;
    QTest::newRow("a bonus part") << "500" << true;
}

void PlanWindowTest::openingWithAFailingCheckShowsAnEmptySchedule() {
    // The inputs saved at the close fail a check when the window opens again: the table is
    // empty and shows only the columns every schedule has, until a good calculation fills it.
    QFETCH(QString, bonusPart);
    QFETCH(bool, bonusColumns);
    // Typed while the rate is still valid, so one good calculation with the bonus part takes place
    // before the rate is spoiled.
    fixture_->type("txtDebtBns", bonusPart);
    fixture_->type("txtKinri2", QStringLiteral("2"));
    fixture_->reopen();
    PlanWindow& window = fixture_->window();
    QVERIFY(!window.resultsCurrent());
    QCOMPARE(window.scheduleModel()->rowCount(), 0);
    QVERIFY(!window.scheduleView()->isEnabled());
    // Holds for the row with a bonus part as well: the columns wait for a calculation and do not
    // follow the typed amount.
    QVERIFY(ScheduleBonusColumnsHidden(window));
    // Each title reads whole.
    const QFontMetrics header = window.scheduleView()->horizontalHeader()->fontMetrics();
    for (int column = 0; column < ScheduleModel::ColumnCount - 1; ++column) {
        // A hidden column reports a width of 0 and would fail the comparison. The loop also stops
        // short of the last column.
        if (window.scheduleView()->isColumnHidden(column)) continue;
        QVERIFY2(window.scheduleView()->columnWidth(column) >= header.horizontalAdvance(ScheduleModel::columnTitle(column)),
                 qPrintable(ScheduleModel::columnTitle(column)));
    }

    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(window.resultsCurrent());
    QVERIFY(window.scheduleModel()->rowCount() > 0);
    QVERIFY(window.scheduleView()->isEnabled());
    // Once the rate is valid again the columns follow the bonus part: hidden for 0, shown for 500.
    QCOMPARE(ScheduleBonusColumnsHidden(window), !bonusColumns);
    // The first filled table fits its columns to the figures.
    const int month = window.scheduleView()->columnWidth(ScheduleModel::Month);
    // A month with two digits gives the longer text, so a column wide enough for December 2027
    // also holds the single-digit months.
    QVERIFY(month >= window.scheduleView()->fontMetrics().horizontalAdvance(MonthText({2027, 12})));
}

void PlanWindowTest::copyingTheScheduleGivesTabSeparatedRows() {
    ScheduleView* view = fixture_->window().scheduleView();
    const int row = fixture_->window().scheduleModel()->breakEvenRow();
    view->selectRow(row);
    // The shortcut is handled by the view, so it gets the focus before Ctrl+C is sent to it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Dropping empty parts ignores a line break at the end. One selected row then gives two lines,
    // the titles and the row.
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The example has no bonus part: its three bonus columns are hidden and not copied.
    QVERIFY(lines[0].startsWith(QStringLiteral("年月\t現状の毎月返済額\t")));
    const QStringList cells = lines[1].split('\t');
    QCOMPARE(cells.size(), static_cast<qsizetype>(ScheduleModel::ColumnCount - 3));
    // A new window shows the first pattern's schedule, so the row copied is the break-even month
    // of patterns[0].
    QCOMPARE(cells.first(), MonthText(*example_.plan.patterns[0].breakEven));
    QCOMPARE(cells.last(), QStringLiteral("諸費用を回収"));
}

void PlanWindowTest::switchingWaysKeepsWhatWasTypedInEach() {
    PlanWindow& window = fixture_->window();
    fixture_->type("txtDebt", QStringLiteral("2500"));
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    QVERIFY(window.resultsCurrent());
    fixture_->type("txtRestDebt", QStringLiteral("25304369"));
    const std::int64_t statementBalance = static_cast<std::int64_t>(window.outcome().plan.balance);
    // The statement's balance is taken in yen exactly as typed, without a conversion of units.
    QCOMPARE(statementBalance, 25304369);
    window.findChild<QRadioButton*>(QStringLiteral("optContract"))->click();
    fixture_->waitForResults();
    QCOMPARE(fixture_->box("txtDebt")->text(), QStringLiteral("2500"));
    QCOMPARE(window.inputPanel()->inputs().way, LoanWay::Contract);
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    QCOMPARE(fixture_->box("txtRestDebt")->text(), QStringLiteral("25304369"));
    // Checks the calculation and not just the box: coming back must also bring back results made
    // from the statement's balance.
    QCOMPARE(static_cast<std::int64_t>(window.outcome().plan.balance), statementBalance);
}

void PlanWindowTest::statementExampleDescribesTheSameLoan() {
    // The statement way opens with the example loan's balance and term at the refinancing: the
    // same current payments.
    PlanWindow& window = fixture_->window();
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    QVERIFY(window.resultsCurrent());
    const SimValues& contract = example_.plan.loan.values;
    const SimValues& statement = window.outcome().plan.loan.values;
    QCOMPARE(statement.RestMon, contract.RestMon);
    // Only the whole yen have to agree, because the two ways arrive at the payment from different
    // starting figures. 100.2 and 100.9 would pass, 100.9 and 101.0 would not.
    QCOMPARE(std::floor(statement.MonPay), std::floor(contract.MonPay));
}

void PlanWindowTest::backToTheExample() {
    // Leaves two things to undo, a value that fails its check and, on the next line, the other
    // way. The command has to reset both.
    fixture_->type("txtDebt", QStringLiteral("x"));
    fixture_->window().findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    auto* command = fixture_->window().findChild<QAction*>(QStringLiteral("mnuFileExample"));
    QVERIFY(command);
    command->trigger();
    QCOMPARE(ToPlanTexts(fixture_->window().inputPanel()->inputs()), ExampleTexts());
    QVERIFY(fixture_->window().resultsCurrent());
}

void PlanWindowTest::everyControlHasANameAndTabFollowsReadingOrder() {
    PlanWindow& window = fixture_->window();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget);
        // A table's headers and corner button and a tab widget's bar are parts of their view.
        const auto partOfAView = [](QWidget* w) {
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (qobject_cast<QAbstractItemView*>(p)) return true;
            // Reached when no ancestor is an item view; a tab bar then still counts as a part of
            // its tab widget.
            return qobject_cast<QTabBar*>(w) != nullptr;
        };
        if (partOfAView(widget)) continue;
        // Names starting with "qt_" are those Qt gives to its own inner widgets. Boxes of the way
        // that is not shown are invisible and are passed over as well.
        if (!control || !widget->isVisible() || widget->objectName().startsWith("qt_")) continue;
        QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    // Tab from the first control visits the inputs top to bottom, then the commands.
    const QStringList expected = {
        "optContract", "txtDebt", "txtDebtBns", "txtKinri", "txtPayTrm", "txtLoanYYYY", "txtLoanMM",
        "txtKariYYYY", "txtKariMM", "txtKinri2", "txtHandling", "cboHandlingUnit", "txtGuarantee",
        "cboGuaranteeUnit", "txtRegistration", "txtStamp", "txtEarly", "txtRefund", "cmdCsv", "cmdPdf",
        "cmdPrint", "tabDetails",
    };
    window.activateWindow();
    // Keyboard focus exists only in an active window; without the wait focusWidget() could still
    // be null.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QWidget*>("optContract")->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The tab bar holds the focus for its tab widget.
        visited << (qobject_cast<QTabBar*>(focus) ? focus->parentWidget()->objectName() : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
}

void PlanWindowTest::accessKeysReachTheirBoxes() {
    PlanWindow& window = fixture_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const struct {
        Qt::Key key;
        const char* box;
    } cases[] = {{Qt::Key_M, "txtDebt"}, {Qt::Key_N, "txtKinri2"}, {Qt::Key_A, "txtHandling"}, {Qt::Key_S, "txtStamp"}};
    for (const auto& each : cases) {
        // Sent to the window and not to a box. From the second case on, the focus is in the box
        // reached before, so an access key also has to work from inside another input.
        QTest::keyClick(&window, each.key, Qt::AltModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(each.box));
    }
}

void PlanWindowTest::accessKeysDoNotClash() {
    // In each way, the access keys of what is shown (menu titles, labels, buttons, tabs) are
    // all different.
    PlanWindow& window = fixture_->window();
    const auto key = [](const QString& text) {
        // Takes the letter after the first ampersand, so a title ending in "(&s)" gives S. Upper
        // case makes &s and &S count as the same key, and a text without a match gives an empty
        // string.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("&([^&])")).match(text);
        return match.hasMatch() ? match.captured(1).toUpper() : QString();
    };
    for (const char* way : {"optContract", "optStatement"}) {
        window.findChild<QRadioButton*>(QString::fromLatin1(way))->click();
        // Started afresh for each way, since the boxes of the two ways are not shown together and
        // may share letters.
        QMap<QString, QString> owners;
        const auto claim = [&](const QString& text, const QString& owner) {
            const QString k = key(text);
            if (k.isEmpty()) return;
            // The macro returns from the lambda alone, so after a clash the loops go on. The
            // message names the key and both of its owners.
            QVERIFY2(!owners.contains(k), qPrintable(QStringLiteral("%1: %2 and %3").arg(k, owners.value(k), owner)));
            owners.insert(k, owner);
        };
        for (QAction* menu : window.menuBar()->actions()) claim(menu->text(), menu->text());
        // An ampersand in a label works as an access key only when the label has a buddy to pass
        // the focus to, so other labels do not count.
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->isVisible() && label->buddy()) claim(label->text(), label->objectName());
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->isVisible()) claim(button->text(), button->objectName());
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabDetails"));
        for (int tab = 0; tab < tabs->count(); ++tab) claim(tabs->tabText(tab), tabs->tabText(tab));
        // A lower bound on the keys found, so that the test cannot pass merely because the
        // searches above came back nearly empty.
        QVERIFY(owners.size() >= 20);
    }
}

void PlanWindowTest::f1OpensTheHelpAtThePlanPage() {
    PlanWindow& window = fixture_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    HelpViewer* viewer = window.helpViewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    // Asked before the page name, so a help file that is not in place is reported as that and not
    // as a wrong page.
    QVERIFY2(viewer->isHelpLoaded(), "the help file is copied next to the test");
    QCOMPARE(viewer->currentPage().fileName(), QStringLiteral("plan.html"));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
