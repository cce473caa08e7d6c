// The plan window driven offscreen: its figures against the plan core's, a failing check
// shown at its box with the results marked out of date, the schedule and its break-even row,
// switching ways, going back to the example, the keyboard and the help.
// SPDX-License-Identifier: MIT
#include <QAbstractItemView>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QXYSeries>
#include <QLineSeries>
#include <QStyleOptionButton>
#include <QSet>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTabBar>
#include <QTextLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "help_viewer.h"
#include "line_breaks.h"
#include "plan_calculation.h"
#include "plan_chart.h"
#include "plan_palette.h"
#include "accessible_tree.h"
#include "plan_test_support.h"
#include "plan_wording.h"
#include "qt_text.h"
#include "schedule_model.h"
#include "schedule_view.h"

using namespace tavrelo;
using namespace tavrelo::plan;
using namespace tavrelo::plan::testing;

Q_DECLARE_METATYPE(tavrelo::plan::ResultLine)

namespace {

// What a label shows, without the word joiners that keep its pieces on one line.
QString Shown(const QLabel* label) { return label->text().remove(QChar(0x2060)).replace(QChar(0x00a0), QLatin1Char(' ')); }

QString CoreText(const SimResult& result, ResultRow row, int column) {
    return ToQString(result.Text(row, static_cast<std::size_t>(column)));
}

// A dark desktop palette: light text on dark ground.
QPalette DarkPalette() {
    QPalette palette;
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

// WCAG 2's contrast ratio (1 to 21): (L1 + 0.05) / (L2 + 0.05) of the lighter and the darker
// colour's relative luminance, each sRGB channel made linear first.
double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The boxes marked as failing, by name: the one whose check fails, or none.
QStringList FailingBoxes(const PlanWindow& window) {
    QStringList names;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (box->property("failing").toBool()) names << box->objectName();
    return names;
}

bool ScheduleBonusColumnsHidden(const PlanWindow& window) {
    const ScheduleView* view = window.scheduleView();
    return view->isSourceColumnHidden(ScheduleModel::Bonus) && view->isSourceColumnHidden(ScheduleModel::CurrentBonus) &&
           view->isSourceColumnHidden(ScheduleModel::NewBonus);
}

}  // namespace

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
    void wrappedTextsKeepTheirPiecesTogether_data();
    void wrappedTextsKeepTheirPiecesTogether();
    void summaryWording_data();
    void summaryWording();
    void aLossShowsInRed();
    void aShortenPatternThatDoesNotShortenSaysSo();
    void theBreakEvenNoteSaysWhatItMeans();
    void failingCheckMarksItsBoxAndTheResults_data();
    void failingCheckMarksItsBoxAndTheResults();
    void correctingTheValueBringsTheResultsBack();
    void noRowCollapsesAsFailuresMove();
    void noBoxCollapsesAfterFailingAndMendedInputs_data();
    void noBoxCollapsesAfterFailingAndMendedInputs();
    void aScreenReaderHearsTheFailingBox();
    void aScreenReaderHearsOneLineWhenTheResultsChange();
    void aScreenReaderNamesEveryControl();
    void aRefundAboveTheCostsIsWarnedBesideIt();
    void breakEvenRowIsHighlighted_data();
    void breakEvenRowIsHighlighted();
    void bonusMonthsAreMarkedOnlyWithABonusPart();
    void noBreakEvenMarksNoRow();
    void edgesAndDisabledTextsCanBeSeen_data();
    void edgesAndDisabledTextsCanBeSeen();
    void chartSeriesKeepTheirColoursAcrossThemes();
    void chartLegendTellsEachLineApart();
    void chartLegendNamesTheBreakEvenOnlyWhenThereIsOne();
    void chartTellsAScreenReaderWhatItShows_data();
    void chartTellsAScreenReaderWhatItShows();
    void openingWithAFailingCheckShowsAnEmptySchedule_data();
    void openingWithAFailingCheckShowsAnEmptySchedule();
    void copyingTheScheduleGivesTabSeparatedRows();
    void copyingTheResultsGivesATableAndTheirSentences();
    void theScheduleReportsOnlyTheColumnsItShows();
    void theScheduleFitsWithoutScrollingSideways_data();
    void theScheduleFitsWithoutScrollingSideways();
    void switchingWaysKeepsWhatWasTypedInEach();
    void statementExampleDescribesTheSameLoan();
    void backToTheExample();
    void everyControlHasANameAndTabFollowsReadingOrder();
    void accessKeysReachTheirBoxes();
    void accessKeysDoNotClash();
    void aNarrowWindowPutsTheInputsAboveTheResults();
    void f1OpensTheHelpAtThePlanPage();

private:
    std::unique_ptr<WindowFixture> fixture_;
    PlanOutcome example_;
};

void PlanWindowTest::initTestCase() {
    InstallPlanLook();
    example_ = CalculatePlan(ExampleTexts(), kCurrentYear);
    QVERIFY(!example_.failure);
}

void PlanWindowTest::init() { fixture_ = std::make_unique<WindowFixture>(); }
void PlanWindowTest::cleanup() { fixture_.reset(); }

void PlanWindowTest::opensWithTheExample() {
    PlanWindow& window = fixture_->window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tavrelo 借り換えプラン"));
    QCOMPARE(ToPlanTexts(window.inputPanel()->inputs()), ExampleTexts());
    QVERIFY(window.resultsCurrent());
    QCOMPARE(window.outcome().plan.patterns[1].netSaving, example_.plan.patterns[1].netSaving);
}

void PlanWindowTest::exampleFiguresEqualTheCore_data() {
    QTest::addColumn<ResultLine>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    const Plan& plan = example_.plan;
    for (int column = 0; column < 3; ++column) {
        const PatternPlan& pattern = plan.patterns[column == 2 ? 1 : 0];
        const SimResult& table = pattern.result;
        const int c = column == 0 ? 0 : 1;
        const QByteArray name = QByteArray::number(column);
        QTest::newRow("monthly " + name) << ResultLine::Monthly << column << CoreText(table, ResultRow::PayMon, c) + "円";
        QTest::newRow("bonus " + name) << ResultLine::Bonus << column << CoreText(table, ResultRow::PayBns, c) + "円";
        QTest::newRow("term " + name) << ResultLine::Term << column
                                      << CoreText(table, ResultRow::PayTrmYer, c) + "年" +
                                             CoreText(table, ResultRow::PayTrmMon, c) + "か月";
        QTest::newRow("total " + name) << ResultLine::Total << column << CoreText(table, ResultRow::PayAll, c) + "円";
        if (column == 0) continue;
        // The saving is the table's own saving column; the costs, net saving and break-even the
        // plan's figures.
        QTest::newRow("saving " + name) << ResultLine::Saving << column << CoreText(table, ResultRow::PayAll, 2) + "円";
        QTest::newRow("costs " + name) << ResultLine::Costs << column << Yen(plan.costs.Net());
        QTest::newRow("net " + name) << ResultLine::NetSaving << column << Yen(pattern.netSaving);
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
    // A screen reader reads the figure with its row and column first: 「残り返済期間を短縮：諸費用
    // 675,284円」; while current, nothing more.
    QLabel* cell = fixture_->window().resultsPanel()->figure(line, column);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(reader);
    const QString name = reader->text(QAccessible::Name);
    QVERIFY2(name.contains(QStringLiteral("：") + ResultLineCaption(line) + QLatin1Char(' ')), qPrintable(name));
    QVERIFY2(name.endsWith(QLatin1Char(' ') + expected), qPrintable(name));
    QCOMPARE(reader->text(QAccessible::Description), QString());
}

void PlanWindowTest::summarySaysWhichPatternSavesMore() {
    const Plan& plan = example_.plan;
    const PatternPlan& reduce = plan.patterns[0];
    const PatternPlan& shorten = plan.patterns[1];
    const PatternPlan& better = reduce.netSaving > shorten.netSaving ? reduce : shorten;
    const std::int64_t margin = std::abs(reduce.netSaving - shorten.netSaving);
    auto* summary = fixture_->window().findChild<QLabel*>(QStringLiteral("lblSummary"));
    QVERIFY(summary->isVisible());
    QVERIFY2(Shown(summary).contains(QStringLiteral("「%1」のほうが%2多く得").arg(ToQString(PatternTitle(better.pattern)), Yen(margin))),
             qPrintable(Shown(summary)));
}

void PlanWindowTest::wrappedTextsKeepTheirPiecesTogether_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("whole");  // pieces never broken across lines
    QTest::newRow("range message") << "計算可能な借入残高の範囲は 10,000円～999,990,000円 です"
                                   << QStringList{"10,000円", "999,990,000円", "です"};
    QTest::newRow("headline") << SummaryText(example_.plan)
                              << QStringList{"「残り返済期間を短縮」", "「毎回の返済額を軽減」", "2,339,836円"};
    QTest::newRow("a cost") << report::KeptTogether(QStringLiteral("保証料の戻り 0円")) << QStringList{"保証料の戻り 0円"};
}

void PlanWindowTest::wrappedTextsKeepTheirPiecesTogether() {
    // Laid out at every width from narrow to wide, no line is a lone character and no piece is
    // split between lines.
    QFETCH(QString, text);
    QFETCH(QStringList, whole);
    const QString shown = report::WrappedForDisplay(text);
    const QFont font = fixture_->window().font();
    const int em = QFontMetrics(font).horizontalAdvance(QChar(0x3042));
    for (int width = 12 * em; width <= 40 * em; width += em / 2) {
        QTextLayout layout(shown, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << shown.mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).replace(QChar(0x00a0), ' ').trimmed();
        }
        layout.endLayout();
        for (const QString& line : lines)
            QVERIFY2(line.size() >= 2, qPrintable(QStringLiteral("%1 at %2: %3").arg(text).arg(width).arg(lines.join('/'))));
        for (const QString& piece : whole)
            QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(piece); }),
                     qPrintable(QStringLiteral("%1 at %2: %3").arg(piece).arg(width).arg(lines.join('/'))));
    }
}

void PlanWindowTest::summaryWording_data() {
    // Break-even months as "YYYY-MM", or empty for none.
    QTest::addColumn<qint64>("reduce");
    QTest::addColumn<QString>("reduceAhead");
    QTest::addColumn<qint64>("shorten");
    QTest::addColumn<QString>("shortenAhead");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorten saves more and is ahead sooner") << qint64(100) << "2034-03" << qint64(350) << "2032-12"
        << "諸費用を差し引くと、最後までに「残り返済期間を短縮」のほうが250円多く得になります"
           "（「残り返済期間を短縮」は350円の得、「毎回の返済額を軽減」は100円の得）。"
           "得になるのも「残り返済期間を短縮」のほうが早く、2032年12月からです（「毎回の返済額を軽減」は2034年3月から）。";
    // The case a homeowner could misread: more in the end, but far later.
    QTest::newRow("shorten saves more but is ahead later") << qint64(2142616) << "2034-01" << qint64(2264076) << "2048-06"
        << "諸費用を差し引くと、最後までに「残り返済期間を短縮」のほうが121,460円多く得になります"
           "（「残り返済期間を短縮」は2,264,076円の得、「毎回の返済額を軽減」は2,142,616円の得）。"
           "ただし、得になるのは「毎回の返済額を軽減」のほうが早く、2034年1月からです（「残り返済期間を短縮」は2048年6月から）。";
    QTest::newRow("reduce saves more, the other loses") << qint64(100) << "2030-01" << qint64(-50) << ""
        << "諸費用を差し引くと、最後までに「毎回の返済額を軽減」のほうが150円多く得になります"
           "（「毎回の返済額を軽減」は100円の得、「残り返済期間を短縮」は50円の損）。"
           "「毎回の返済額を軽減」は2030年1月から得になります（「残り返済期間を短縮」は諸費用を回収できません）。";
    QTest::newRow("both the same, ahead in the same month") << qint64(700) << "2031-05" << qint64(700) << "2031-05"
        << "諸費用を差し引いた節約額は、どちらのパターンも700円で同じです。どちらも2031年5月から得になります。";
    QTest::newRow("both lose") << qint64(-2700268) << "" << qint64(-2523358) << ""
        << "諸費用を差し引くと、どちらのパターンでも得になりません。損が少ないのは「残り返済期間を短縮」で、2,523,358円の損です。";
    QTest::newRow("both lose the same") << qint64(-90) << "" << qint64(-90) << ""
        << "諸費用を差し引くと、どちらのパターンでも90円の損になります。";
    QTest::newRow("one breaks even, one loses") << qint64(0) << "2040-01" << qint64(-5) << ""
        << "諸費用を差し引くと、どちらのパターンでも得になりません。「毎回の返済額を軽減」なら得も損もありません。";
    QTest::newRow("both break even") << qint64(0) << "2040-01" << qint64(0) << "2040-01"
        << "諸費用を差し引くと、どちらのパターンでも得も損もありません。";
}

void PlanWindowTest::summaryWording() {
    QFETCH(qint64, reduce);
    QFETCH(QString, reduceAhead);
    QFETCH(qint64, shorten);
    QFETCH(QString, shortenAhead);
    QFETCH(QString, expected);
    const auto month = [](const QString& text) -> std::optional<YearMonth> {
        if (text.isEmpty()) return std::nullopt;
        return YearMonth{text.left(4).toInt(), text.mid(5).toInt()};
    };
    Plan plan;
    plan.patterns[0].pattern = PlanPattern::ReducePayment;
    plan.patterns[0].netSaving = reduce;
    plan.patterns[0].breakEven = month(reduceAhead);
    plan.patterns[1].pattern = PlanPattern::ShortenTerm;
    plan.patterns[1].netSaving = shorten;
    plan.patterns[1].breakEven = month(shortenAhead);
    QCOMPARE(SummaryText(plan), expected);
}

void PlanWindowTest::aLossShowsInRed() {
    // Costs far above any saving: both patterns lose.
    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    QVERIFY(fixture_->window().resultsCurrent());
    for (int column : {1, 2}) {
        QLabel* net = fixture_->window().resultsPanel()->figure(ResultLine::NetSaving, column);
        QVERIFY2(net->text().startsWith('-') && net->text().contains(QStringLiteral("損")), qPrintable(net->text()));
        const QColor shown = net->palette().color(QPalette::Active, QPalette::WindowText);
        QVERIFY2(shown.red() > shown.green() + 60 && shown.red() > shown.blue() + 60, qPrintable(shown.name()));
        QCOMPARE(fixture_->window().resultsPanel()->figure(ResultLine::BreakEven, column)->text(),
                 QStringLiteral("諸費用を回収できません"));
    }
    auto* summary = fixture_->window().findChild<QLabel*>(QStringLiteral("lblSummary"));
    QVERIFY2(Shown(summary).contains(QStringLiteral("得になりません")), qPrintable(Shown(summary)));
    // A gain is not red.
    fixture_->type("txtRegistration", QStringLiteral("150000"));
    QLabel* net = fixture_->window().resultsPanel()->figure(ResultLine::NetSaving, 2);
    QCOMPARE(net->palette().color(QPalette::Active, QPalette::WindowText),
             fixture_->window().palette().color(QPalette::Active, QPalette::WindowText));
}

void PlanWindowTest::aShortenPatternThatDoesNotShortenSaysSo() {
    // Just below the current rate the shortened term comes out the same: 25 years.
    auto* note = fixture_->window().findChild<QLabel*>(QStringLiteral("lblShortenNote"));
    QVERIFY(!note->isVisible());
    fixture_->type("txtKinri2", QStringLiteral("1.499"));
    QVERIFY(fixture_->window().resultsCurrent());
    QVERIFY(!fixture_->window().outcome().plan.Pattern(PlanPattern::ShortenTerm).shortens);
    QVERIFY(note->isVisible());
    QVERIFY(Shown(note).contains(QStringLiteral("短くなりません")));
    QCOMPARE(note->accessibleName(), Shown(note));
    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(!note->isVisible());
}

void PlanWindowTest::theBreakEvenNoteSaysWhatItMeans() {
    auto* note = fixture_->window().findChild<QLabel*>(QStringLiteral("lblBreakEvenNote"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains(QStringLiteral("売却などで完済しても借り換えたほうが得です")), qPrintable(note->text()));
    QCOMPARE(note->accessibleName(), note->text());
    // Without a break-even month there is nothing to explain.
    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    QVERIFY(fixture_->window().resultsCurrent());
    QVERIFY(!note->isVisible());
    fixture_->type("txtRegistration", QStringLiteral("150000"));
    QVERIFY(note->isVisible());
}

void PlanWindowTest::failingCheckMarksItsBoxAndTheResults_data() {
    QTest::addColumn<bool>("statement");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("before");  // "key=text" typed first
    const QStringList none;
    QTest::newRow("amount too small") << false << "txtDebt" << "0.5" << none;
    QTest::newRow("bonus over half") << false << "txtDebtBns" << "2000" << none;
    QTest::newRow("new rate not lower") << false << "txtKinri2" << "1.5" << none;
    QTest::newRow("contract month") << false << "txtLoanMM" << "13" << none;
    QTest::newRow("refinancing month") << false << "txtKariMM" << "0" << none;
    QTest::newRow("handling fee not a number") << false << "txtHandling" << "abc" << none;
    QTest::newRow("stamp duty negative") << false << "txtStamp" << "-200" << none;
    QTest::newRow("refund not whole") << false << "txtRefund" << "10.5" << none;
    QTest::newRow("statement balance empty") << true << "txtRestDebt" << "" << none;
    QTest::newRow("statement rate") << true << "txtRestKinri" << "25" << none;
    QTest::newRow("statement months") << true << "txtRestMon" << "12" << none;
    // Texts that are not read whole are not read as another number.
    QTest::newRow("statement years letters") << true << "txtRestYer" << "abc" << none;
    QTest::newRow("statement years empty") << true << "txtRestYer" << "" << none;
    QTest::newRow("statement years a pasted amount") << true << "txtRestYer" << "25,304,369円" << none;
    QTest::newRow("statement months letters") << true << "txtRestMon" << "ab" << none;
    QTest::newRow("statement bonus part letters") << true << "txtRestDebtBns" << "abc" << none;
    QTest::newRow("contract bonus part letters") << false << "txtDebtBns" << "abc" << none;
    QTest::newRow("contract month trailing comma") << false << "txtLoanMM" << "3," << none;
    QTest::newRow("rate decimal comma") << false << "txtKinri" << "1,5" << none;
    // The statement's bonus month is marked at its own box.
    QTest::newRow("statement bonus month") << true << "txtBnsMM" << "13" << QStringList{"txtRestDebtBns=5000000"};
    // Checks against today and the balance.
    QTest::newRow("refinancing year before this year") << false << "txtKariYYYY" << "2020" << none;
    QTest::newRow("refinancing month before this month") << true << "txtKariMM" << "4" << none;
    QTest::newRow("refund above the balance") << false << "txtRefund" << "99999999" << none;
}

void PlanWindowTest::failingCheckMarksItsBoxAndTheResults() {
    QFETCH(bool, statement);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QStringList, before);
    PlanWindow& window = fixture_->window();
    if (statement) window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    QVERIFY(window.resultsCurrent());
    for (const QString& typed : before)
        fixture_->type(typed.section('=', 0, 0).toLatin1().constData(), typed.section('=', 1));
    QVERIFY(window.resultsCurrent());
    fixture_->type(key.toLatin1().constData(), text);
    // Kept whole, however long.
    QCOMPARE(fixture_->box(key.toLatin1().constData())->text(), text);

    // The message is the plan core's own, for these very inputs.
    const PlanOutcome expected = Recalculate(window.inputPanel()->inputs(), {kCurrentYear, 5});
    QVERIFY(expected.failure);
    QCOMPARE(window.outcome().failure, expected.failure);
    QVERIFY(expected.failure);
    QCOMPARE(BoxKey(window.inputPanel()->inputs().way, expected.failure->field), key);
    QCOMPARE(FailingBoxes(window), QStringList{key});
    QLineEdit* box = window.inputPanel()->box(key.toStdString());
    QVERIFY(box->property("failing").toBool());
    QCOMPARE(box->accessibleDescription(), QString::fromStdString(expected.failure->message));
    const QList<QLabel*> shown = window.findChildren<QLabel*>();
    const auto message = std::find_if(shown.begin(), shown.end(), [&](QLabel* label) {
        return label->isVisible() && Shown(label) == QString::fromStdString(expected.failure->message);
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
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblOutOfDate"))->isVisible());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblSummary"))->isVisible());
    // Marked in italics under the line that says so, at the contrast of current figures.
    QLabel* net = window.resultsPanel()->figure(ResultLine::NetSaving, 1);
    QVERIFY(net->isEnabled());
    QVERIFY(net->font().italic());
    QVERIFY(ContrastRatio(net->palette().color(net->foregroundRole()), net->palette().color(QPalette::Window)) >= 4.5);
    QCOMPARE(net->accessibleDescription(), QStringLiteral("最新ではありません"));
    QVERIFY(OpenChart(window));
    QVERIFY(window.chart()->chart()->title().contains(QStringLiteral("最新ではありません")));
    QVERIFY(!window.scheduleView()->isEnabled());
    // The out-of-date schedule reads at the contrast of a current one, in italics.
    const QPalette table = window.scheduleView()->palette();
    QVERIFY(ContrastRatio(table.color(QPalette::Disabled, QPalette::Text), table.color(QPalette::Disabled, QPalette::Base)) >= 4.5);
    QVERIFY(window.scheduleView()->font().italic());
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdCsv"))->isEnabled());
    QVERIFY(!window.saveCsv(fixture_->path("x.csv")).isEmpty());
    QVERIFY(!QFile::exists(fixture_->path("x.csv")));
    // No message box: nothing modal is open.
    QVERIFY(!QApplication::activeModalWidget());
}

void PlanWindowTest::correctingTheValueBringsTheResultsBack() {
    fixture_->type("txtKinri2", QStringLiteral("2"));
    QVERIFY(!fixture_->window().resultsCurrent());
    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(fixture_->window().resultsCurrent());
    QVERIFY(FailingBoxes(fixture_->window()).isEmpty());
    QVERIFY(!fixture_->box("txtKinri2")->property("failing").toBool());
    QVERIFY(!fixture_->window().findChild<QLabel*>(QStringLiteral("lblOutOfDate"))->isVisible());
    QVERIFY(!fixture_->window().resultsPanel()->figure(ResultLine::NetSaving, 1)->font().italic());
    QVERIFY(!OpenChart(fixture_->window())->chart()->title().contains(QStringLiteral("最新ではありません")));
    QVERIFY(!fixture_->window().scheduleView()->font().italic());
    QCOMPARE(fixture_->figure(ResultLine::NetSaving, 2), Yen(example_.plan.patterns[1].netSaving));
}

void PlanWindowTest::noRowCollapsesAsFailuresMove() {
    // A failure moving from one row to another leaves every row of the statement as tall as
    // its box, and the message only under the box that fails.
    PlanWindow& window = fixture_->window();
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->type("txtRestDebtBns", QStringLiteral("5000000"));
    fixture_->type("txtBnsMM", QStringLiteral("13"));
    QCOMPARE(FailingBoxes(window), QStringList{"txtBnsMM"});
    fixture_->type("txtRestDebt", QStringLiteral("0"));
    QCOMPARE(FailingBoxes(window), QStringList{"txtRestDebt"});
    fixture_->type("txtRestDebt", QStringLiteral("25304369"));
    fixture_->type("txtBnsMM", QStringLiteral("6"));
    QVERIFY(window.resultsCurrent());
    QWidget* page = window.findChild<QWidget*>(QStringLiteral("pageStatement"));
    QVERIFY(page);
    for (QLineEdit* box : page->findChildren<QLineEdit*>()) {
        QTRY_VERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->objectName()));
        // No two boxes of different rows overlap.
        for (QLineEdit* other : page->findChildren<QLineEdit*>()) {
            if (other == box || other->y() == box->y()) continue;
            QVERIFY2(!box->geometry().intersects(other->geometry()),
                     qPrintable(box->objectName() + QLatin1Char(' ') + other->objectName()));
        }
    }
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->objectName().startsWith(QStringLiteral("msg"))) QVERIFY(!label->isVisible());
}

void PlanWindowTest::noBoxCollapsesAfterFailingAndMendedInputs_data() {
    // Each step "key=text"; the comparison's 残高 box collapsed to 0 px after the first of
    // these sequences (a hidden wrapped message's empty height given to the row above).
    QTest::addColumn<bool>("statement");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("debt, then the month") << false
        << QStringList{"txtDebt=abc", "txtDebt=2880", "txtKariMM=13", "txtKariMM=1"};
    QTest::newRow("down the contract and back") << false
        << QStringList{"txtDebt=0", "txtKinri=x", "txtPayTrm=0", "txtLoanMM=13", "txtPayTrm=35",
                       "txtLoanMM=4", "txtKinri=1.5", "txtDebt=2880"};
    QTest::newRow("refinancing and costs") << false
        << QStringList{"txtKinri2=2x", "txtHandling=abc", "txtKinri2=0.6", "txtStamp=-1", "txtRefund=x",
                       "txtStamp=", "txtRefund=", "txtHandling=2.2"};
    QTest::newRow("the statement, each box in turn") << true
        << QStringList{"txtRestDebt=abc", "txtRestDebt=25304369", "txtRestMon=0", "txtBnsMM=13",
                       "txtRestMon=279", "txtBnsMM="};
}

void PlanWindowTest::noBoxCollapsesAfterFailingAndMendedInputs() {
    QFETCH(bool, statement);
    QFETCH(QStringList, steps);
    PlanWindow& window = fixture_->window();
    if (statement) window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    // What collapsed, if anything: a box lower than it asks to be, or its caption (and its
    // access key with it) of no height.
    const auto collapsed = [&window]() -> QString {
        for (QLineEdit* box : window.inputPanel()->findChildren<QLineEdit*>()) {
            if (!box->isVisible()) continue;
            if (box->height() < box->sizeHint().height())
                return QStringLiteral("%1 is %2 px high").arg(box->objectName()).arg(box->height());
            auto* caption = window.inputPanel()->findChild<QLabel*>(QStringLiteral("lbl") + box->objectName().mid(3));
            if (caption && caption->buddy() == box && caption->isVisible() && caption->height() <= 0)
                return QStringLiteral("the caption of %1 has no height").arg(box->objectName());
        }
        return {};
    };
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char('='));
        fixture_->type(qPrintable(parts[0]), parts[1]);
        QTRY_VERIFY2(collapsed().isEmpty(), qPrintable(step + QStringLiteral(": ") + collapsed()));
    }
}

void PlanWindowTest::aScreenReaderHearsTheFailingBox() {
    QLineEdit* box = fixture_->box("txtKinri2");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    fixture_->type("txtKinri2", QStringLiteral("2"));
    const QString message = QString::fromStdString(fixture_->window().outcome().failure->message);
    // Told by the description; never as `invalid`, which is Qt's word for a defunct object.
    QVERIFY(!reader->state().invalid);
    QCOMPARE(reader->text(QAccessible::Description), message);
    // The box still reads and edits as a text box.
    QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("2"));
    QVERIFY(reader->textInterface() && reader->editableTextInterface());
    QCOMPARE(reader->textInterface()->text(0, reader->textInterface()->characterCount()), QStringLiteral("2"));
    reader->editableTextInterface()->replaceText(0, 1, QStringLiteral("0.6"));
    QCOMPARE(box->text(), QStringLiteral("0.6"));
    fixture_->waitForResults();
    QVERIFY(fixture_->window().resultsCurrent());
    QCOMPARE(reader->text(QAccessible::Description), QString());
    // The fee units are labelled after their fee (on Linux a list's name is its current item;
    // its label comes from the label relation).
    for (const auto& [name, expected] : {std::pair{"cboHandlingUnit", "事務手数料の単位"}, std::pair{"cboGuaranteeUnit", "保証料の単位"}}) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(fixture_->window().findChild<QComboBox*>(QLatin1String(name)));
        const auto labels = list->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromUtf8(expected));
    }
}

void PlanWindowTest::aScreenReaderNamesEveryControl() {
    // Walked as a screen reader walks the window, in each way of entering the loan, with the
    // schedule and the chart shown and with a box failing (its warning mark is a control too).
    PlanWindow& window = fixture_->window();
    const auto verify = [&window](const char* when) {
        const QStringList faults = tavrelo::testing::UnnamedControls(&window);
        return faults.isEmpty() ? true : (qWarning("%s:\n%s", when, qPrintable(faults.join(QLatin1Char('\n')))), false);
    };
    QVERIFY(verify("contract"));
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    QVERIFY(verify("statement"));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabDetails"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QVERIFY(verify(qPrintable(tabs->tabText(tab))));
    }
    fixture_->type("txtKinri2", QStringLiteral("2x"));
    QVERIFY(!window.resultsCurrent());
    QVERIFY(verify("failing"));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("txtKinri2Mark")));
    // The answer a screen reader finds says that it is out of date; the last good headline is
    // not among what it reads.
    const QString headline = window.findChild<QLabel*>(QStringLiteral("lblSummary"))->accessibleName();
    const QStringList lines = tavrelo::testing::ShownNames(&window, QAccessible::StaticText);
    QVERIFY(!lines.contains(headline));
    QVERIFY2(std::any_of(lines.begin(), lines.end(), [](const QString& line) { return line.contains(QStringLiteral("最新ではありません")); }),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void PlanWindowTest::aScreenReaderHearsOneLineWhenTheResultsChange() {
    // The headline's name changes with it, which a screen reader announces; the figures' names
    // are made up when asked (nothing set on them, so no change is sent for each), and carry the
    // new figure.
    PlanWindow& window = fixture_->window();
    auto* summary = window.findChild<QLabel*>(QStringLiteral("lblSummary"));
    const QString before = summary->accessibleName();
    fixture_->type("txtKinri2", QStringLiteral("0.5"));
    QVERIFY(window.resultsCurrent());
    QVERIFY(summary->accessibleName() != before);
    QCOMPARE(QAccessible::queryAccessibleInterface(summary)->text(QAccessible::Name), Shown(summary));
    for (int line = 0; line < kResultLineCount; ++line)
        for (int column = 0; column < 3; ++column) {
            QLabel* cell = window.resultsPanel()->figure(static_cast<ResultLine>(line), column);
            QVERIFY(cell->accessibleName().isEmpty());
            QVERIFY(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name).endsWith(cell->text()));
        }
}

void PlanWindowTest::aRefundAboveTheCostsIsWarnedBesideIt() {
    PlanWindow& window = fixture_->window();
    fixture_->type("txtRefund", QStringLiteral("2000000"));
    // Counted as it is, but said beside the box, and not as a failure.
    QVERIFY(window.resultsCurrent());
    QVERIFY(window.outcome().plan.costs.Net() < 0);
    auto* message = window.findChild<QLabel*>(QStringLiteral("msgRefund"));
    QVERIFY(message->isVisible());
    QVERIFY2(Shown(message).contains(QStringLiteral("上回っています")), qPrintable(Shown(message)));
    QCOMPARE(fixture_->box("txtRefund")->accessibleDescription(), Shown(message));
    QVERIFY(!fixture_->box("txtRefund")->property("failing").toBool());
    fixture_->type("txtRefund", QStringLiteral("0"));
    QVERIFY(!message->isVisible());
    QVERIFY(fixture_->box("txtRefund")->accessibleDescription().isEmpty());
}

void PlanWindowTest::breakEvenRowIsHighlighted_data() {
    QTest::addColumn<int>("pattern");
    QTest::newRow("reduce") << 0;
    QTest::newRow("shorten") << 1;
}

void PlanWindowTest::breakEvenRowIsHighlighted() {
    QFETCH(int, pattern);
    PlanWindow& window = fixture_->window();
    window.findChild<QComboBox*>(QStringLiteral("cboSchedulePattern"))->setCurrentIndex(pattern);
    const PatternPlan& expected = example_.plan.patterns[static_cast<std::size_t>(pattern)];
    ScheduleModel* model = window.scheduleModel();
    QCOMPARE(model->rowCount(), static_cast<int>(expected.schedule.size()));
    QVERIFY(expected.breakEven);
    int marked = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool breakEven = model->index(row, 0).data(ScheduleModel::BreakEvenRole).toBool();
        QCOMPARE(model->index(row, 0).data(Qt::BackgroundRole).isValid(), breakEven);
        if (breakEven) {
            QCOMPARE(marked, -1);
            marked = row;
        }
    }
    QVERIFY(marked >= 0);
    QVERIFY(expected.schedule[static_cast<std::size_t>(marked)].when == *expected.breakEven);
    QCOMPARE(model->index(marked, 0).data().toString(), MonthText(*expected.breakEven));
    QCOMPARE(model->index(marked, ScheduleModel::Note).data().toString(), QStringLiteral("諸費用を回収"));
    QVERIFY(model->index(marked, 0).data(Qt::FontRole).value<QFont>().bold());
    // What repaying both loans in a month would leave ahead: below zero just before the marked
    // month, never below it from there on, and the net saving at the end.
    const auto position = [&](int row) {
        return model->index(row, ScheduleModel::Position).data(ScheduleModel::PlainRole).toString().toLongLong();
    };
    if (marked > 0) QVERIFY(position(marked - 1) < 0);
    for (int row = marked; row < model->rowCount(); ++row) QVERIFY2(position(row) >= 0, qPrintable(QString::number(row)));
    QCOMPARE(position(model->rowCount() - 1), expected.netSaving);
    QCOMPARE(model->headerData(ScheduleModel::Position, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QStringLiteral("この月に完済した場合の得"));
}

void PlanWindowTest::bonusMonthsAreMarkedOnlyWithABonusPart() {
    // The example has no bonus part: no month is marked and the bonus columns stay empty and
    // hidden.
    PlanWindow& window = fixture_->window();
    ScheduleModel* model = window.scheduleModel();
    const auto bonusColumnsHidden = [&window] {
        const ScheduleView* view = window.scheduleView();
        return view->isSourceColumnHidden(ScheduleModel::Bonus) && view->isSourceColumnHidden(ScheduleModel::CurrentBonus) &&
               view->isSourceColumnHidden(ScheduleModel::NewBonus);
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column : {int(ScheduleModel::Bonus), int(ScheduleModel::CurrentBonus), int(ScheduleModel::NewBonus)})
            QVERIFY(model->index(row, column).data().toString().isEmpty());
    }
    QVERIFY(bonusColumnsHidden());
    QVERIFY(!window.scheduleView()->selectionText().contains(QStringLiteral("ボーナス")));

    // With a bonus part, every sixth month from the contract (May: May and November).
    fixture_->type("txtDebtBns", QStringLiteral("500"));
    QVERIFY(window.resultsCurrent());
    QVERIFY(!bonusColumnsHidden());
    int marked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString month = model->index(row, ScheduleModel::Month).data().toString();
        const bool bonus = month.endsWith(QStringLiteral("年5月")) || month.endsWith(QStringLiteral("年11月"));
        QCOMPARE(model->index(row, ScheduleModel::Bonus).data().toString(), bonus ? QStringLiteral("○") : QString());
        QCOMPARE(model->index(row, ScheduleModel::CurrentBonus).data().toString().isEmpty(), !bonus);
        marked += bonus;
    }
    QCOMPARE(marked, int(window.outcome().plan.loan.values.RestBns));
}

void PlanWindowTest::noBreakEvenMarksNoRow() {
    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    ScheduleModel* model = fixture_->window().scheduleModel();
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->breakEvenRow(), -1);
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(!model->index(row, 0).data(Qt::BackgroundRole).isValid());
}

void PlanWindowTest::edgesAndDisabledTextsCanBeSeen_data() {
    QTest::addColumn<QPalette>("palette");
    QPalette dark = DarkPalette();
    // The dark theme measured: boxes (36, 36, 36) on a panel (49, 49, 49).
    dark.setColor(QPalette::Window, QColor(49, 49, 49));
    dark.setColor(QPalette::Button, QColor(49, 49, 49));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6e, 0x6e, 0x6e));
    QTest::newRow("dark") << dark;
    QTest::newRow("light") << QPalette(QColor(0xef, 0xef, 0xef));
}

void PlanWindowTest::edgesAndDisabledTextsCanBeSeen() {
    // A text box's frame and an unchecked radio button's ring stand 3 : 1 against the panel, as
    // drawn; disabled button texts 3 : 1 against their button.
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    // Opened in the theme's palette, as the program is.
    fixture_->reopen();
    PlanWindow& window = fixture_->window();
    const QColor panel = QApplication::palette().color(QPalette::Window);
    const auto seen = [&panel](QWidget* widget, const QRect& area) {
        // Grabbed with what is under it: the panel its parent paints.
        const QImage image = widget->parentWidget()->grab(widget->geometry()).toImage();
        const qreal ratio = image.devicePixelRatio();
        double best = 1;
        for (int y = int(area.top() * ratio); y <= int(area.bottom() * ratio); ++y)
            for (int x = int(area.left() * ratio); x <= int(area.right() * ratio); ++x)
                best = std::max(best, ContrastRatio(image.pixelColor(x, y), panel));
        return best;
    };
    QLineEdit* box = fixture_->box("txtDebt");
    // Along the top edge, away from the text.
    QVERIFY2(seen(box, QRect(4, 0, 6, 2)) >= 3.0, qPrintable(QString::number(seen(box, QRect(4, 0, 6, 2)))));
    auto* radio = window.findChild<QRadioButton*>(QStringLiteral("optStatement"));
    QVERIFY(!radio->isChecked());
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect ring = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    QVERIFY2(seen(radio, ring) >= 3.0, qPrintable(QString::number(seen(radio, ring))));
    // A disabled button's caption, against the button.
    fixture_->type("txtKinri2", QStringLiteral("2"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdCsv"));
    QVERIFY(!button->isEnabled());
    const QImage image = button->grab().toImage();
    const QColor face = image.pixelColor(int(3 * image.devicePixelRatio()), image.height() / 2);
    double caption = 1;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            caption = std::max(caption, ContrastRatio(image.pixelColor(x, y), face));
    QVERIFY2(caption >= 3.0, qPrintable(QString::number(caption)));
    QApplication::setPalette(before);
}

void PlanWindowTest::chartSeriesKeepTheirColoursAcrossThemes() {
    PlanWindow& window = fixture_->window();
    const auto colours = [&window] {
        QStringList names;
        for (QAbstractSeries* series : OpenChart(window)->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(series); line && line->pen().style() != Qt::DotLine)
                names << line->pen().color().name();
        return names;
    };
    window.setPalette(QApplication::palette());
    const QStringList light = colours();
    window.setPalette(DarkPalette());
    QCOMPARE(colours(), light);
    QCOMPARE(light.size(), 5);
}

void PlanWindowTest::chartLegendTellsEachLineApart() {
    // Each entry is drawn as a piece of its line (not a plain colour square), and no two lines
    // share colour, stroke and kind: a pattern's dashed difference reads apart from its solid
    // balance, in a light palette and in a dark one.
    PlanWindow& window = fixture_->window();
    for (const bool dark : {false, true}) {
        window.setPalette(dark ? DarkPalette() : QApplication::palette());
        QCOMPARE(OpenChart(window)->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
        QSet<QString> looks;
        for (QLegendMarker* marker : LegendMarkers(window)) {
            // With the shape taken from the series, a line's entry is drawn with its pen.
            const auto* series = qobject_cast<QXYSeries*>(marker->series());
            QVERIFY(series);
            const QPen pen = series->pen();
            looks << QStringLiteral("%1 %2 %3").arg(pen.color().name()).arg(int(pen.style())).arg(int(series->type()));
        }
        QCOMPARE(looks.size(), LegendMarkers(window).size());
    }
}

void PlanWindowTest::chartLegendNamesTheBreakEvenOnlyWhenThereIsOne() {
    PlanWindow& window = fixture_->window();
    const QString breakEven = QStringLiteral("損益分岐");
    QVERIFY(VisibleLegend(window).contains(breakEven));
    const qsizetype entries = VisibleLegend(window).size();

    fixture_->type("txtRegistration", QStringLiteral("9000000"));
    QVERIFY(window.resultsCurrent());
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
    fixture_->reopen();
    QVERIFY(!fixture_->window().resultsCurrent());
    QVERIFY(!VisibleLegend(fixture_->window()).contains(breakEven));
}

void PlanWindowTest::chartTellsAScreenReaderWhatItShows_data() {
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("expected");
    // The example by hand: 30,000,000円 over 420 months at 1.5 % from June 2016 pays 91,855円 a
    // month (floored annuity), its 420th and last payment in May 2051, and owes 22,967,489円
    // after its 120th; that balance over the 300 months left at 0.6 % pays 82,462円, also to May
    // 2051. Paying 91,855円 instead, n = −ln(1 − 0.0005 × 22,967,489 ÷ 91,855) ÷ ln 1.0005 =
    // 267.2, so the 268th payment, September 2048, is the last. Running both loans so, the
    // payments saved plus the balance no longer owed first reach the costs of 675,284円 in the
    // 42nd month, November 2029, in both patterns.
    const QString lines = QStringLiteral(
        "残高を返し終わる月：いまのローンは2051年5月、「毎回の返済額を軽減」は2051年5月、"
        "「残り返済期間を短縮」は2048年9月。借り換え後の毎月の返済額：「毎回の返済額を軽減」は82,462円、"
        "「残り返済期間を短縮」は91,855円。損益分岐：");
    QTest::newRow("the example") << "150000"
        << lines + "「毎回の返済額を軽減」は2029年11月に諸費用を回収、「残り返済期間を短縮」は2029年11月に諸費用を回収。";
    // Costs of 9,525,284円 are above either pattern's whole saving (at most 3,015,120円).
    QTest::newRow("costs never made up") << "9000000"
        << lines + "「毎回の返済額を軽減」は諸費用を回収できません、「残り返済期間を短縮」は諸費用を回収できません。";
}

// The chart's lines in words for a screen reader, kept for the last good plan and said to be
// out of date while a check fails, as its title says.
void PlanWindowTest::chartTellsAScreenReaderWhatItShows() {
    QFETCH(QString, registration);
    QFETCH(QString, expected);
    PlanWindow& window = fixture_->window();
    fixture_->type("txtRegistration", registration);
    QVERIFY(window.resultsCurrent());
    OpenChart(window);
    auto* view = window.findChild<QWidget*>(QStringLiteral("chtPlan"));
    QVERIFY(view);
    QCOMPARE(view->accessibleDescription(), expected);

    fixture_->type("txtKinri2", QStringLiteral("2"));
    QVERIFY(!window.resultsCurrent());
    QCOMPARE(view->accessibleDescription(), QStringLiteral("（入力に誤りがあるため最新ではありません）") + expected);
    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(window.resultsCurrent());
    QCOMPARE(view->accessibleDescription(), expected);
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
    fixture_->type("txtDebtBns", bonusPart);
    fixture_->type("txtKinri2", QStringLiteral("2"));
    fixture_->reopen();
    PlanWindow& window = fixture_->window();
    QVERIFY(!window.resultsCurrent());
    QCOMPARE(window.scheduleModel()->rowCount(), 0);
    QVERIFY(!window.scheduleView()->isEnabled());
    QVERIFY(ScheduleBonusColumnsHidden(window));
    // Each title the header shows reads whole (the note's, last, takes what is left).
    const ScheduleView* view = window.scheduleView();
    const QAbstractItemModel* shown = view->model();
    const QFontMetrics header = view->horizontalHeader()->fontMetrics();
    QCOMPARE(shown->headerData(shown->columnCount() - 1, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             ScheduleModel::columnTitle(ScheduleModel::Note));
    for (int column = 0; column + 1 < shown->columnCount(); ++column) {
        const QString title = shown->headerData(column, Qt::Horizontal).toString();
        const QRect needed = header.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, title);
        QVERIFY2(view->columnWidth(column) >= needed.width(), qPrintable(title));
    }

    fixture_->type("txtKinri2", QStringLiteral("0.6"));
    QVERIFY(window.resultsCurrent());
    QVERIFY(window.scheduleModel()->rowCount() > 0);
    QVERIFY(window.scheduleView()->isEnabled());
    QCOMPARE(ScheduleBonusColumnsHidden(window), !bonusColumns);
    // The first filled table fits its columns to the figures; the months come first.
    QCOMPARE(shown->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             ScheduleModel::columnTitle(ScheduleModel::Month));
    const int month = view->columnWidth(0);
    QVERIFY(month >= window.scheduleView()->fontMetrics().horizontalAdvance(MonthText({2027, 12})));
}

void PlanWindowTest::copyingTheScheduleGivesTabSeparatedRows() {
    ScheduleView* view = fixture_->window().scheduleView();
    const int row = fixture_->window().scheduleModel()->breakEvenRow();
    view->selectRow(row);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The example has no bonus part: its three bonus columns are hidden and not copied.
    QVERIFY(lines[0].startsWith(QStringLiteral("年月\t現状の毎月返済額\t")));
    const QStringList cells = lines[1].split('\t');
    QCOMPARE(cells.size(), static_cast<qsizetype>(ScheduleModel::ColumnCount - 3));
    QCOMPARE(cells.first(), MonthText(*example_.plan.patterns[0].breakEven));
    QCOMPARE(cells.last(), QStringLiteral("諸費用を回収"));
    // Titles on one line; figures as plain numbers a spreadsheet reads as numbers.
    QCOMPARE(lines[0].split('\t').value(4), QStringLiteral("借り換え後の残高"));
    const ScheduleRow& shown = example_.plan.patterns[0].schedule[static_cast<std::size_t>(row)];
    QCOMPARE(cells[1], QString::number(shown.currentMonthly));
    QCOMPARE(cells[3], QString::number(shown.currentBalance));
    QCOMPARE(cells[5], QString::number(shown.difference));
    for (qsizetype i = 1; i + 1 < cells.size(); ++i)
        QVERIFY2(QRegularExpression(QStringLiteral("^-?[0-9]+$")).match(cells[i]).hasMatch(), qPrintable(cells[i]));
}

void PlanWindowTest::copyingTheResultsGivesATableAndTheirSentences() {
    auto* copy = fixture_->window().resultsPanel()->findChild<QAction*>(QStringLiteral("actFiguresCopy"));
    QVERIFY(copy);
    copy->trigger();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + kResultLineCount);
    QCOMPARE(lines[0], QStringLiteral("\t現状\t毎回の返済額を軽減\t残り返済期間を短縮"));
    const Plan& plan = example_.plan;
    const auto line = [&](ResultLine kind) { return lines[static_cast<int>(kind) + 1].split('\t'); };
    // Amounts as plain numbers; terms, months and dashes as the window shows them.
    QCOMPARE(line(ResultLine::NetSaving),
             QStringList({ResultLineCaption(ResultLine::NetSaving), QStringLiteral("—"),
                          QString::number(plan.patterns[0].netSaving), QString::number(plan.patterns[1].netSaving)}));
    QCOMPARE(line(ResultLine::Term)[1], fixture_->figure(ResultLine::Term, 0));
    QCOMPARE(line(ResultLine::BreakEven)[2], fixture_->figure(ResultLine::BreakEven, 1));
    for (const QString& cell : line(ResultLine::Monthly).mid(1))
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(cell).hasMatch(), qPrintable(cell));

    // The sentences: each shown line once, without the marks that hold its parts together.
    ResultsPanel& results = *fixture_->window().resultsPanel();
    results.findChild<QAction*>(QStringLiteral("actSentencesCopy"))->trigger();
    const QStringList sentences = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QVERIFY(!sentences.isEmpty());
    QCOMPARE(sentences.first(), results.findChild<QLabel*>(QStringLiteral("lblSummary"))->accessibleName());
    QVERIFY(sentences.contains(QStringLiteral("借り換え時の残高：") + Yen(static_cast<std::int64_t>(std::floor(plan.balance)))));
    QVERIFY(sentences.last().startsWith(QStringLiteral("諸費用の内訳：")));
    QVERIFY(!sentences.join(QString()).contains(QChar(0x2060)));
    QVERIFY(!sentences.contains(results.findChild<QLabel*>(QStringLiteral("lblOutOfDate"))->accessibleName()));
}

void PlanWindowTest::theScheduleFitsWithoutScrollingSideways_data() {
    QTest::addColumn<QString>("bonusPart");
    QTest::addColumn<int>("width");
    QTest::newRow("no bonus, 1000 wide") << "0" << 1000;
    QTest::newRow("a bonus part, the default 1240 wide") << "500" << 1240;
}

void PlanWindowTest::theScheduleFitsWithoutScrollingSideways() {
    // Every column shows whole with its title, at the window's default size where the screen
    // has the room for it.
    QFETCH(QString, bonusPart);
    QFETCH(int, width);
    PlanWindow& window = fixture_->window();
    window.resize(width, 720);
    QTRY_COMPARE(window.width(), width);
    fixture_->type("txtDebtBns", bonusPart);
    QVERIFY(window.resultsCurrent());
    ScheduleView* view = window.scheduleView();
    QTRY_COMPARE(view->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics header = view->horizontalHeader()->fontMetrics();
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString title = view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY2(view->columnWidth(column) >= header.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, title).width(),
                 qPrintable(title));
    }
}

void PlanWindowTest::theScheduleReportsOnlyTheColumnsItShows() {
    // Without a bonus part the three bonus columns are left out for a screen reader too.
    PlanWindow& window = fixture_->window();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.scheduleView());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->columnCount(), ScheduleModel::ColumnCount - 3);
    QStringList titles;
    for (int column = 0; column < table->tableInterface()->columnCount(); ++column)
        titles << window.scheduleView()->model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    QVERIFY(!titles.join(QString()).contains(QStringLiteral("ボーナス")));
    QCOMPARE(titles.first(), QStringLiteral("年月"));
    fixture_->type("txtDebtBns", QStringLiteral("500"));
    QCOMPARE(table->tableInterface()->columnCount(), int(ScheduleModel::ColumnCount));
}

void PlanWindowTest::switchingWaysKeepsWhatWasTypedInEach() {
    PlanWindow& window = fixture_->window();
    fixture_->type("txtDebt", QStringLiteral("2500"));
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    QVERIFY(window.resultsCurrent());
    fixture_->type("txtRestDebt", QStringLiteral("25304369"));
    const std::int64_t statementBalance = static_cast<std::int64_t>(window.outcome().plan.balance);
    QCOMPARE(statementBalance, 25304369);
    window.findChild<QRadioButton*>(QStringLiteral("optContract"))->click();
    fixture_->waitForResults();
    QCOMPARE(fixture_->box("txtDebt")->text(), QStringLiteral("2500"));
    QCOMPARE(window.inputPanel()->inputs().way, LoanWay::Contract);
    window.findChild<QRadioButton*>(QStringLiteral("optStatement"))->click();
    fixture_->waitForResults();
    QCOMPARE(fixture_->box("txtRestDebt")->text(), QStringLiteral("25304369"));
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
    QCOMPARE(std::floor(statement.MonPay), std::floor(contract.MonPay));
}

void PlanWindowTest::backToTheExample() {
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
            return qobject_cast<QTabBar*>(w) != nullptr;
        };
        if (partOfAView(widget)) continue;
        if (!control || !widget->isVisible() || widget->objectName().startsWith("qt_")) continue;
        QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    // Tab from the first control visits the inputs top to bottom, then the commands.
    const QStringList expected = {
        "optContract", "txtDebt", "txtDebtBns", "txtKinri", "txtPayTrm", "txtLoanYYYY", "txtLoanMM",
        "txtKariYYYY", "txtKariMM", "txtKinri2", "txtHandling", "cboHandlingUnit", "txtGuarantee",
        "cboGuaranteeUnit", "txtRegistration", "txtStamp", "txtEarly", "txtRefund", "cmdCsv", "cmdPdf",
        "cmdPrint", "tabDetails", "cboSchedulePattern",
        // The schedule is one stop: Tab leaves it, and the walk starts again.
        "tblSchedule", "optContract",
    };
    window.activateWindow();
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
    // Shift+Tab walks back the same way, through visible controls only.
    QStringList back;
    for (qsizetype i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->isVisible());
        back << focus->objectName();
    }
    QCOMPARE(back, (QStringList{"optContract", "tblSchedule", "cboSchedulePattern"}));
    // Inside the table the arrows move among the rows.
    auto* table = window.scheduleView();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 1);
    QVERIFY(table->hasFocus());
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
        QTest::keyClick(&window, each.key, Qt::AltModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(each.box));
    }
    // In a window too small for the inputs, the box an access key reaches scrolls into view.
    window.resize(480, 300);
    QTRY_COMPARE(window.size(), QSize(480, 300));
    for (const auto& each : {cases[0], cases[3], cases[0]}) {
        QTest::keyClick(&window, each.key, Qt::AltModifier);
        QWidget* box = QApplication::focusWidget();
        QCOMPARE(box->objectName(), QString::fromLatin1(each.box));
        QTRY_VERIFY2(!box->visibleRegion().isEmpty(), each.box);
        const QRect shown(box->mapTo(&window, QPoint()), box->size());
        QVERIFY2(window.rect().contains(shown), each.box);
    }
}

void PlanWindowTest::accessKeysDoNotClash() {
    // In each way, the access keys of what is shown (menu titles, labels, buttons, tabs) are
    // all different.
    PlanWindow& window = fixture_->window();
    const auto key = [](const QString& text) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("&([^&])")).match(text);
        return match.hasMatch() ? match.captured(1).toUpper() : QString();
    };
    for (const char* way : {"optContract", "optStatement"}) {
        window.findChild<QRadioButton*>(QString::fromLatin1(way))->click();
        QMap<QString, QString> owners;
        const auto claim = [&](const QString& text, const QString& owner) {
            const QString k = key(text);
            if (k.isEmpty()) return;
            QVERIFY2(!owners.contains(k), qPrintable(QStringLiteral("%1: %2 and %3").arg(k, owners.value(k), owner)));
            owners.insert(k, owner);
        };
        for (QAction* menu : window.menuBar()->actions()) claim(menu->text(), menu->text());
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->isVisible() && label->buddy()) claim(label->text(), label->objectName());
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->isVisible()) claim(button->text(), button->objectName());
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabDetails"));
        for (int tab = 0; tab < tabs->count(); ++tab) claim(tabs->tabText(tab), tabs->tabText(tab));
        QVERIFY(owners.size() >= 20);
    }
}

void PlanWindowTest::aNarrowWindowPutsTheInputsAboveTheResults() {
    // 1366 × 768 at 200 %: 683 × 384 to lay out in. Nothing runs off the side; the headline
    // wraps at the window's width; the window scrolls down to the costs.
    PlanWindow& window = fixture_->window();
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("splPlan"));
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrPlan"));
    window.resize(1000, 720);
    QTRY_COMPARE(splitter->orientation(), Qt::Horizontal);
    window.resize(683, 384);
    QTRY_COMPARE(splitter->orientation(), Qt::Vertical);
    QTRY_VERIFY(splitter->width() <= area->viewport()->width());
    auto* summary = window.findChild<QLabel*>(QStringLiteral("lblSummary"));
    QTRY_VERIFY(summary->height() >= summary->heightForWidth(summary->width()));
    QVERIFY(summary->mapTo(area->widget(), QPoint(summary->width(), 0)).x() <= area->viewport()->width());
    // The inputs come first and whole: the results start below the last cost box.
    QLineEdit* refund = fixture_->box("txtRefund");
    QVERIFY(refund->mapTo(area->widget(), QPoint(0, refund->height())).y() <=
            summary->mapTo(area->widget(), QPoint()).y());
    window.resize(1000, 720);
    QTRY_COMPARE(splitter->orientation(), Qt::Horizontal);
}

void PlanWindowTest::f1OpensTheHelpAtThePlanPage() {
    PlanWindow& window = fixture_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    auto* viewer = window.findChild<HelpViewer*>();  // the window's own
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY2(viewer->isHelpLoaded(), "the help file is copied next to the test");
    QCOMPARE(viewer->currentPage().fileName(), QStringLiteral("plan.html"));
}

QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
