// The comparison face driven offscreen: the grid and the sentence against the core for a table
// of documents, a bad value in each kind of box, editing the offers, what is remembered, the
// way between the faces, names and access keys.
// SPDX-License-Identifier: MIT
#include <QRegularExpression>
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <optional>

#include "chart_legend.h"
#include "comparison.h"
#include "comparison_document.h"
#include "comparison_test_support.h"
#include "../plan/accessible_tree.h"
#include "costs_model.h"
#include "help_viewer.h"
#include "input_panel.h"
#include "offers_model.h"
#include "payment_chart.h"
#include "plan_look.h"
#include "results_models.h"
#include "scenarios_model.h"
#include "schedule_view.h"

namespace tavrelo::comparison::testing {
namespace {

// Parses through the core's own reader, so the expected figures don't pass through the face. A
// document the reader refuses only prints a warning, and the input is returned in whatever state
// the reader left it. Callers therefore first check that the face opened the same bytes.
ComparisonInput Read(const QByteArray& document) {
    ComparisonInput input;
    DocumentFailure failure;
    if (ReadComparisonDocument(document.toStdString(), input, failure) != DocumentStatus::Read)
        qWarning("%s: %s", failure.field.c_str(), failure.message.c_str());
    return input;
}

// Builds one offer as JSON text. `name` is pasted unescaped, so it must hold no quote or
// backslash, and `extra` is pasted straight after the rate, so it must start with its own comma:
// Offer("V", "variable", 0.5, R"(,"registration":250000)") ends in
// "rate":0.5,"registration":250000}.
QByteArray Offer(const char* name, const char* kind, double rate, const char* extra = "") {
    // The name and kind go in together in one pass, then the rate, then `extra`. Being inserted
    // last, `extra` is not searched for markers again, so percent signs such as the one in "2.2%"
    // stay as they are.
    return QStringLiteral(R"({"name":"%1","kind":"%2","rate":%3%4})")
        .arg(QString::fromUtf8(name), QString::fromLatin1(kind))
        .arg(rate)
        .arg(QString::fromUtf8(extra))
        .toUtf8();
}

// The refinancing month is fixed at January 2027. Empty `scenarios` leaves the key out altogether
// instead of writing an empty list. The text ends in a single closing brace, which a caller may
// chop off to append a further top-level key, as the row with the capped credit does for "tax".
QByteArray Document(const QByteArray& current, const QList<QByteArray>& offers, const QByteArray& scenarios) {
    return R"({"refinance":"2027-01","current":)" + current + R"(,"offers":[)" + offers.join(',') + "]" +
           (scenarios.isEmpty() ? QByteArray() : R"(,"scenarios":)" + scenarios) + "}";
}

// A current loan at 0.5 %, below the rates of the offers it is paired with (2.0 and 1.5), so that
// refinancing costs money in both scenarios.
const QByteArray kLowFixed = R"({"balance":20000000,"months":240,"rate":0.5})";
// One scenario without changes and one that rises by a point in January 2028, a year after the
// refinancing month. The unchanged one has to stay first, because the sentence's second half
// speaks of scenario 0.
const QByteArray kTwoScenarios = R"([{"name":"据え置き","changes":[]},{"name":"上昇","changes":[["2028-01",1]]}])";

}  // namespace

class ComparisonWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(), so the look is in place before a window is built.
    void initTestCase() { plan::InstallPlanLook(); }
    // Runs before each test and again before each data row. The new fixture brings a new temporary
    // folder, so the window finds no stored settings and the face starts from its built-in
    // example. Many tests below count on that example's three offers and three scenarios.
    void init() { fixture_ = std::make_unique<FaceFixture>(); }
    // Runs even when a check failed and the test returned early. Inside the fixture the window is
    // declared after the folder, so it is destroyed first, while its settings file still has a
    // place to go.
    void cleanup() { fixture_.reset(); }

    void gridAndSentenceFollowTheCore_data();
    void gridAndSentenceFollowTheCore();
    void workedExampleOnTheFirstScreen();
    void theExampleNeverStaysBehindUnsaid();
    void aBurstOfKeysIsRecalculatedOnceAfterItsEcho();
    void badValueIsShownAtItsBox_data();
    void badValueIsShownAtItsBox();
    void typedNumbersReadAsAPlansBoxesReadThem_data();
    void typedNumbersReadAsAPlansBoxesReadThem();
    void aChangeIsNamedByItsRowAsTheTableShowsIt();
    void noRowOfTheFormCollapses();
    void resultsGoUnderTheInputsWhenNarrow();
    void offersAreAddedDuplicatedRemovedAndMoved();
    void scenariosComeFromPresetsOrAreWritten();
    void taxPresetFillsTheBoxes();
    void houseFormOffersTheYearsKinds_data();
    void houseFormOffersTheYearsKinds();
    void houseFormReadsTheCoresFigures();
    void warningsOfAnOffer();
    void fixedPeriodDiscountsAndTheLendersLimitsFromTheBoxes();
    void pastRisesOfThePrimeRateArePresets();
    void lastComparisonComesBack();
    void damagedSettingsGiveTheExample();
    void largeComparisonComesBackWhole();
    void theThirdWayLeadsToTheFaceAndBack();
    void aScreenReaderFindsTheThreeWays();
    void aScreenReaderNamesEveryControl();
    void everyControlIsNamedAndAccessKeysDoNotClash();
    void accessKeysBringTheirControlsIntoView();
    void chartFollowsWhenItComesIntoView();
    void chartLegendShowsEveryLineApart();
    void rateAfterTheFixedPeriodStartsFromTheVariableRate();
    void paymentsLeftAreReadAsAStatementGivesThem_data();
    void paymentsLeftAreReadAsAStatementGivesThem();
    void scheduleOfAChosenLoanAndScenario();
    void screenReaderHearsRowColumnAndValue();
    void lossesAndMessagesReadOnLightAndDark();
    void f1OpensTheHelpAtTheComparisonPage();

private:
    // Set only between init() and cleanup(). A reference to the window or the face taken from it
    // ends with close() or reopen() as well, not only with the test.
    std::unique_ptr<FaceFixture> fixture_;
};

void ComparisonWindowTest::gridAndSentenceFollowTheCore_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("sentence");  // %1: the robust offer's worst, %2: the first scenario's best
    // The worked example: staying costs 28,863,587 yen in every scenario (29,988,287 less the
    // credit of 1,124,700), 変動 gains 1,948,448 if rates stay and loses 2,792,240 if they rise.
    QTest::newRow("worked example") << QByteArray(kWorkedComparison)
                                    << QStringLiteral("いまのローンのままが最も安全です（控除後の総負担は金利がどう動いても "
                                                      "28,863,587円）。金利が変わらなければ、『変動』に借り換えると 1,948,448円の得ですが、"
                                                      "「毎年7月に+0.25%（8回）」の場合は 2,792,240円の損です。");
    QTest::newRow("every offer loses")
        << Document(kLowFixed, {Offer("A", "fixed", 2.0), Offer("B", "variable", 1.5, R"(,"handling":"2.2%")")}, kTwoScenarios)
        << QStringLiteral("どの借り換え先も、どのシナリオでも損になります。いまのローンを続けるほうが有利です"
                          "（損が最も小さいのは『A』で、最も悪い場合で %1の損）。");
    QTest::newRow("a tie goes to the first")
        << Document(R"({"balance":20000000,"months":240,"rate":2.0})", {Offer("A", "fixed", 1.0), Offer("B", "fixed", 1.0)},
                    kTwoScenarios)
        << QStringLiteral("『A』（『B』も同じ）なら、どのシナリオでも %1の得です。");
    // The chart's path through bonus payments, a review month, borrowed costs and a capped credit
    // (the sentence is checked by the rows above).
    QTest::newRow("bonus part, variable loan, capped credit")
        << Document(R"({"balance":30000000,"bonus_balance":6000000,"bonus_month":12,"months":300,"rate":0.9,)"
                    R"("kind":"variable","rule":"five_year","reset":"2029-04"})",
                    {Offer("F", "fixed", 1.1, R"(,"months":360,"handling":"2.2%","financed":true)"),
                     Offer("V", "variable", 0.5, R"(,"registration":250000)"),
                     Offer("S", "fixed_period", 0.8, R"(,"months":110,"fixed_years":5,"after_rate":1.0,"rule":"recompute")")},
                    kTwoScenarios)
               .chopped(1) +
               R"(,"tax":{"move_in":2023,"years":13,"rate":0.7,"limit":30000000,"cap":150000}})"
        << QString();
    QTest::newRow("one scenario, an offer without a name")
        << Document(R"({"balance":20000000,"months":240,"rate":2.0})", {Offer("", "variable", 0.7)}, QByteArray())
        << QStringLiteral("金利が変わらなければ、『借り換え先1』に借り換えると %2の得です。");
}

void ComparisonWindowTest::gridAndSentenceFollowTheCore() {
    QFETCH(QByteArray, document);
    QFETCH(QString, sentence);
    QCOMPARE(fixture_->open(document), QString());
    const ComparisonInput input = Read(document);
    const ComparisonResult result = Compare(input);
    ComparisonFace& face = fixture_->face();
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    const GridModel& grid = *Grid(face);
    // Staying's row first, then one per offer.
    QCOMPARE(grid.rowCount(), static_cast<int>(result.offers.size()) + 1);
    QCOMPARE(grid.columnCount(), static_cast<int>(result.best.size()));
    QCOMPARE(grid.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("いまのローンのまま"));
    for (int j = 0; j < grid.columnCount(); ++j) {
        const QString text = grid.index(0, j).data(Qt::DisplayRole).toString();
        QVERIFY2(text.contains(QStringLiteral("0円（基準）")), qPrintable(text));
        QCOMPARE(text.startsWith(QStringLiteral("★")), result.advice.best[j] == kStaying);
        QVERIFY(!grid.index(0, j).data(Qt::ForegroundRole).isValid());
    }
    for (int i = 0; i < static_cast<int>(result.offers.size()); ++i)
        for (int j = 0; j < grid.columnCount(); ++j) {
            const OfferScenarioOutcome& outcome = result.offers[i].scenarios[j];
            const QModelIndex cell = grid.index(OfferAlternative(i), j);
            const QString text = cell.data(Qt::DisplayRole).toString();
            QVERIFY2(text.contains(Advantage(outcome.advantage)), qPrintable(text));
            const bool starred = text.startsWith(QStringLiteral("★"));
            QCOMPARE(starred, result.advice.best[j] == OfferAlternative(i));
            // ★ is never on a loss: where every offer loses, it is on staying's row.
            if (starred) QVERIFY2(outcome.advantage > 0, qPrintable(text));
            if (outcome.breakEven)
                QVERIFY(text.contains(QStringLiteral("%1年%2月から得").arg(YearOf(*outcome.breakEven)).arg(MonthOf(*outcome.breakEven))));
            // A screen reader hears the figure with its row and column.
            QVERIFY(cell.data(Qt::AccessibleTextRole).toString().contains(Advantage(outcome.advantage)));
            QVERIFY(!grid.headerData(OfferAlternative(i), Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
            QVERIFY(!grid.headerData(j, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());
            // A loss in red, a gain in the ordinary colour.
            QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), outcome.advantage < 0);
        }
    // Each choice's worst advantage beside its worst total cost, staying's too; the credit.
    const CostsModel& costs = *Costs(face);
    QCOMPARE(costs.rowCount(), grid.rowCount());
    QCOMPARE(costs.index(0, CostsModel::Worst).data().toString(), QStringLiteral("0円（基準）"));
    for (int a = 0; a < costs.rowCount(); ++a) {
        QCOMPARE(costs.index(a, CostsModel::WorstCost).data().toString(), Grouped(result.alternatives[a].worstCost) + QStringLiteral("円"));
        if (a > 0) QCOMPARE(costs.index(a, CostsModel::Worst).data().toString(), Advantage(result.offers[a - 1].worst));
    }
    const CreditModel& credits = *Credits(face);
    QCOMPARE(credits.columnCount() > 0, input.tax.has_value());
    for (int a = 0; a < credits.rowCount(); ++a)
        for (int j = 0; j < credits.columnCount(); ++j) {
            const std::int64_t credit = a == 0 ? result.current[j].credit : result.offers[a - 1].scenarios[j].loan.credit;
            QCOMPARE(credits.index(a, j).data().toString(), Grouped(credit) + QStringLiteral("円"));
        }
    // The positions the chart's cumulative line of each offer draws end at the grid's advantage
    // and first stay at or above zero in its break-even month.
    for (int i = 0; i < static_cast<int>(result.offers.size()); ++i)
        for (int j = 0; j < grid.columnCount(); ++j) {
            std::vector<std::int64_t> path;
            PositionsOf(input, j, i, path);
            QVERIFY(!path.empty());
            QCOMPARE(path.back(), result.offers[i].scenarios[j].advantage);
            std::optional<MonthIndex> from;
            for (std::size_t t = 0; t < path.size(); ++t)
                if (path[t] < 0) from.reset();
                else if (!from) from = input.refinance + static_cast<int>(t);
            QCOMPARE(from, result.offers[i].scenarios[j].breakEven);
        }
    face.updateChartNow();
    QCOMPARE(ChartLines(face, "serCmpGain").size(), static_cast<int>(result.offers.size()));
    QVERIFY(ChartLines(face, "serCmpGain").first()->count() > 0);
    const std::int64_t worst = result.offers[result.robust].worst;
    const std::int64_t best = result.offers[result.best[0]].scenarios[0].advantage;
    if (sentence.isEmpty()) return;
    QCOMPARE(face.sentence(), sentence.replace(QStringLiteral("%1"), Grouped(worst < 0 ? -worst : worst) + QStringLiteral("円"))
                                  .replace(QStringLiteral("%2"), Grouped(best) + QStringLiteral("円")));
}

void ComparisonWindowTest::workedExampleOnTheFirstScreen() {
    plan::PlanWindow& window = fixture_->window();
    // The example shipped with the program, as `tavrelo-plan docs/examples/compare.json` opens it.
    QCOMPARE(OpenComparisonAtStart(window, QStringLiteral(TAVRELO_EXAMPLE_COMPARISON)), QString());
    QVERIFY(fixture_->face().sentence().startsWith(QStringLiteral("いまのローンのままが最も安全です")));
    window.resize(1366, 768);
    QVERIFY(window.faceShown());
    QTableView* grid = GridView(fixture_->face());
    QVERIFY(grid->isVisible());
    // The grid's rows are on the first screen, without scrolling the window.
    const QPoint bottom = grid->mapTo(&window, QPoint(0, grid->rowViewportPosition(3) + grid->rowHeight(3) + grid->horizontalHeader()->height()));
    QVERIFY2(bottom.y() < window.height(), qPrintable(QString::number(bottom.y())));
    // Row 0 is staying: no cash, its balance, its payments.
    QCOMPARE(Details(fixture_->face())->index(0, DetailsModel::Cash).data().toString(), QStringLiteral("0円"));
    QCOMPARE(Details(fixture_->face())->index(0, DetailsModel::Principal).data().toString(), QStringLiteral("25,304,369円"));
    QCOMPARE(Details(fixture_->face())->index(1, DetailsModel::Cash).data().toString(), QStringLiteral("909,696円"));
    QCOMPARE(Details(fixture_->face())->index(3, DetailsModel::Principal).data().toString(), QStringLiteral("26,180,988円"));
    // 10年固定's worst total cost: 28,863,587 + 1,823,214.
    QCOMPARE(Costs(fixture_->face())->index(2, CostsModel::WorstCost).data().toString(), QStringLiteral("30,686,801円"));
}

// A homeowner types their own loan over the example. The example's offers have no term of
// their own: they follow the loan typed (326 payments, not the example's 279), in the window and
// in the saved file. The first key typed into the loan names the example values still in place,
// and one button clears them, keeping what was typed.
void ComparisonWindowTest::theExampleNeverStaysBehindUnsaid() {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    ComparisonFace& face = fixture_->face();
    QTRY_VERIFY(!face.recalculationPending());
    auto* note = face.findChild<QWidget*>(QStringLiteral("pnlCmpExample"));
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    for (int row = 0; row < Offers(face)->rowCount(); ++row)
        QCOMPARE(Offers(face)->index(row, OfferMonths).data(Qt::DisplayRole).toString(), QStringLiteral("（いまと同じ）"));

    auto* months = face.findChild<QLineEdit*>(QStringLiteral("txtCmpMonths"));
    months->setFocus();
    months->selectAll();
    QTest::keyClicks(months, QStringLiteral("326"));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    for (const tavrelo::Offer& offer : face.reading().input->offers) QCOMPARE(offer.months, 326);
    QVERIFY(note->isVisible());
    const QString said = face.findChild<QLabel*>(QStringLiteral("lblCmpExample"))->text();
    for (const QString& value : {QStringLiteral("残高 25,304,369円"), QStringLiteral("繰上返済手数料 33,000円"),
                                 QStringLiteral("借り換え先 『変動』『10年固定』『全期間固定』"), QStringLiteral("住宅ローン控除（2019年入居）")})
        QVERIFY2(said.contains(value), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("残りの返済回数")), qPrintable(said));

    // Saved and opened again, the offers still follow the current loan.
    const QString path = fixture_->path(QStringLiteral("mine.json"));
    QCOMPARE(face.saveFile(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QCOMPARE(saved.count("\"months\""), 1);  // the current loan's alone
    QCOMPARE(face.openFile(path), QString());
    months->setText(QStringLiteral("300"));
    QTRY_VERIFY(!face.recalculationPending());
    for (const tavrelo::Offer& offer : face.reading().input->offers) QCOMPARE(offer.months, 300);

    // One step clears the example; what was typed stays.
    face.findChild<QLineEdit*>(QStringLiteral("txtCmpBalance"))->setFocus();
    QTest::keyClicks(face.findChild<QLineEdit*>(QStringLiteral("txtCmpBalance")), QStringLiteral("0"));
    QTRY_VERIFY(note->isVisible());
    QTest::mouseClick(face.findChild<QPushButton*>(QStringLiteral("cmdCmpClearExample")), Qt::LeftButton);
    QVERIFY(!note->isVisible());
    QCOMPARE(months->text(), QStringLiteral("300"));
    QCOMPARE(face.findChild<QLineEdit*>(QStringLiteral("txtCmpBalance"))->text(), QStringLiteral("25,304,3690"));
    QCOMPARE(face.findChild<QLineEdit*>(QStringLiteral("txtCmpEarly"))->text(), QString());
    QCOMPARE(Offers(face)->rowCount(), 1);
    QCOMPARE(Offers(face)->index(0, OfferName).data(Qt::EditRole).toString(), QString());
    QVERIFY(!face.findChild<QCheckBox*>(QStringLiteral("chkCmpTax"))->isChecked());
    QVERIFY(ExampleValuesLeft(face.form()).isEmpty());
}

void ComparisonWindowTest::aBurstOfKeysIsRecalculatedOnceAfterItsEcho() {
    // Keys arriving before the window gets to its events are shown at once and recalculated
    // once, after the window has painted them, with the newest text; until then the figures
    // are not current. Bringing them up to date early (as a save does) is not repeated.
    ComparisonFace& face = fixture_->face();
    fixture_->window().showFace(true);
    QTRY_VERIFY(!face.recalculationPending());
    QSignalSpy recalculated(&face, &ComparisonFace::status);
    QLineEdit* rate = Box(face, QStringLiteral("current.rate"));
    rate->setFocus();
    rate->end(false);
    QTest::keyClick(rate, Qt::Key_2);
    QTest::keyClick(rate, Qt::Key_5);
    QCOMPARE(rate->text(), QStringLiteral("1.525"));
    QVERIFY(face.recalculationPending());
    QVERIFY(!face.resultsCurrent());
    QCOMPARE(recalculated.count(), 0);
    QTRY_VERIFY(!face.recalculationPending());
    QCOMPARE(recalculated.count(), 1);
    QVERIFY(face.resultsCurrent());
    QCOMPARE(face.reading().input->current.rate, 1525);

    rate->backspace();
    QVERIFY(face.recalculationPending());
    face.recalculate();
    QCOMPARE(recalculated.count(), 2);
    QCOMPARE(face.reading().input->current.rate, 1520);
    QTest::qWait(20);
    QCOMPARE(recalculated.count(), 2);
}

void ComparisonWindowTest::badValueIsShownAtItsBox_data() {
    QTest::addColumn<QString>("where");  // a box's key, "offer:row:column" or "change:scenario:row:column"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");  // part of it
    // Each names the box or cell as the window labels it, rows counted from 1 as the tables
    // number them, and says what to type.
    QTest::newRow("yen, not a number") << "current.balance" << "2千万" << "current.balance"
                                       << "残高は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。"
                                          "「万」は付けずに、すべての桁を入力してください。";
    QTest::newRow("yen, a sign") << "costs.early" << "-5" << "costs.early" << "繰上返済手数料は円単位の整数で入力してください";
    QTest::newRow("rate, four decimals") << "current.rate" << "1.2345" << "current.rate" << "いまの金利は小数点以下3桁までで入力してください";
    QTest::newRow("count out of range") << "current.months" << "601" << "current.months"
                                        << "残りの返済回数は 1 から 600 までの整数（借り換え月を含む残りの月数）で入力してください。「601」は範囲の外です。";
    QTest::newRow("payments, a slip in the months") << "current.months" << "27年14か月" << "current.months"
                                                    << "残りの返済回数は「326」のような回数か、「27年2か月」「27年」「2か月」のように入力してください。";
    QTest::newRow("month, not a month") << "refinance" << "2027-13" << "refinance" << "借り換えの月は「2027-01」「2027年1月」のように";
    QTest::newRow("tax limit, a word") << "tax.limit" << "たくさん" << "tax.limit" << "借入限度額は円単位の整数で";
    QTest::newRow("offer rate, too high") << "offer:1:2" << "25" << "offers[1].rate"
                                          << "借り換え先 2 行目の金利は 0％から 20％までで入力してください。「25」は範囲の外です。";
    QTest::newRow("offer fee, not a percentage") << "offer:0:8" << "2.2.2" << "offers[0].handling"
                                                 << "借り換え先 1 行目の事務手数料は 1.5 のように入力してください（％、小数点以下3桁まで）。";
    // A 円 column given a percentage: the unit column is where ％ is chosen.
    QTest::newRow("yen fee, a percentage") << "offer:0:10" << "2.2" << "offers[0].guarantee"
                                           << "借り換え先 1 行目の保証料は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。"
                                              "％で払う手数料なら、その右の「単位」の列で「％」を選んでください。";
    // The quote gives no rate after the fixed period: the message says what to type instead.
    QTest::newRow("after rate, missing") << "offer:1:5" << "" << "offers[1].after_rate"
                                         << "借り換え先 2 行目の期間後の金利を入力してください（0％から 20％まで）。"
                                            "見積もりにないときは、その銀行のいまの変動金利を入力してください。";
    QTest::newRow("change, not a change") << "change:1:0:1" << "上がる" << "scenarios[1].changes[0].delta"
                                          << "シナリオ 2 の金利の動きの 1 行目の変化は +0.25、-0.1 のように";
    // Pastes longer than any valid value: kept whole and named, never cut to something else.
    QTest::newRow("yen, a long paste") << "current.balance" << "25,304,369円 1,000,000円" << "current.balance" << "残高は円単位の整数で";
    QTest::newRow("month, a long paste") << "refinance" << "2027-01 2027-02 2027-03" << "refinance" << "2027-01";
    QTest::newRow("offer fee, a long paste") << "offer:0:8" << "2.2 2.2 2.2 2.2 2.2" << "offers[0].handling" << "事務手数料は 1.5 のように";
}

void ComparisonWindowTest::badValueIsShownAtItsBox() {
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, message);
    ComparisonFace& face = fixture_->face();
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    const QString sentence = face.sentence();
    const QStringList parts = where.split(QLatin1Char(':'));
    QString before;
    const auto set = [&](const QString& value) {
        if (parts[0] == QStringLiteral("offer")) {
            const QModelIndex index = Offers(face)->index(parts[1].toInt(), parts[2].toInt());
            Offers(face)->setData(index, value, Qt::EditRole);
        } else if (parts[0] == QStringLiteral("change")) {
            ScenariosView(face)->setCurrentIndex(Scenarios(face)->index(parts[1].toInt(), 0));
            Changes(face)->setData(Changes(face)->index(parts[2].toInt(), parts[3].toInt()), value, Qt::EditRole);
        } else {
            Box(face, where)->setText(value);
        }
    };
    const auto get = [&]() -> QString {
        if (parts[0] == QStringLiteral("offer"))
            return Offers(face)->index(parts[1].toInt(), parts[2].toInt()).data(Qt::EditRole).toString();
        if (parts[0] == QStringLiteral("change"))
            return Changes(face)->index(parts[2].toInt(), parts[3].toInt()).data(Qt::EditRole).toString();
        return Box(face, where)->text();
    };
    if (parts[0] == QStringLiteral("change"))
        ScenariosView(face)->setCurrentIndex(Scenarios(face)->index(parts[1].toInt(), 0));
    before = get();
    set(text);
    QTRY_VERIFY(!face.recalculationPending());  // once the window has painted the edit
    QVERIFY(!face.resultsCurrent());
    QCOMPARE(face.failingField(), field);
    QVERIFY2(face.reading().message.contains(message), qPrintable(face.reading().message));
    // No key or index of the document, no term of its file format, and no 「整数を数字で」.
    static const QRegularExpression documentTerms(QStringLiteral("[a-z]_[a-z]|\\w\\[\\d|文字列|書いてください|値がありません|整数を数字"));
    QVERIFY2(!face.reading().message.contains(documentTerms), qPrintable(face.reading().message));
    // The text stays as typed. The advice is not given for it: the headline says so, in its
    // text and to a screen reader; the last good figures stay below a banner, in italics, with
    // no ★ and each cell read as out of date.
    QCOMPARE(get(), text);
    QVERIFY2(face.sentence().startsWith(QStringLiteral("入力に誤りがあるため、答えは出していません。")), qPrintable(face.sentence()));
    QVERIFY(face.findChild<QLabel*>(QStringLiteral("lblCmpSentence"))->accessibleName().contains(QStringLiteral("最新ではありません")));
    // So do the chart's text alternative and the notes, which are the last good comparison's.
    QWidget* chart = face.findChild<QWidget*>(QStringLiteral("chtCmp"));
    QLabel* notes = face.findChild<QLabel*>(QStringLiteral("lblCmpWarnings"));
    QVERIFY(chart->accessibleDescription().startsWith(QStringLiteral("（最新ではありません）")));
    QVERIFY(notes->accessibleName().startsWith(QStringLiteral("（最新ではありません）")));
    QVERIFY(!face.findChild<QPushButton*>(QStringLiteral("cmdCmpSave"))->isEnabled());
    QVERIFY(face.findChild<QLabel*>(QStringLiteral("lblCmpStale"))->isVisibleTo(&face));
    for (int row = 0; row < Grid(face)->rowCount(); ++row) {
        for (int column = 0; column < Grid(face)->columnCount(); ++column) {
            const QModelIndex cell = Grid(face)->index(row, column);
            QVERIFY(!cell.data(Qt::DisplayRole).toString().contains(QStringLiteral("★")));
            QVERIFY(cell.data(Qt::FontRole).value<QFont>().italic());
            QVERIFY(cell.data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral("（最新ではありません）")));
        }
    }
    QVERIFY(Details(face)->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(GridView(face)->isEnabled());  // readable, not greyed
    // The message is at its box: below it, or below its table.
    QLabel* label = nullptr;
    if (parts[0] == QStringLiteral("offer")) label = face.findChild<QLabel*>(QStringLiteral("msgCmpOffers"));
    else if (parts[0] == QStringLiteral("change")) label = face.findChild<QLabel*>(QStringLiteral("msgCmpScenarios"));
    else label = face.findChild<QLabel*>(QStringLiteral("msg") + Box(face, where)->objectName().mid(3));
    QVERIFY(label);
    QVERIFY(label->isVisibleTo(&face));
    QVERIFY(label->text().contains(face.reading().message));
    if (parts[0] == QStringLiteral("offer")) {
        const QModelIndex cell = Offers(face)->index(parts[1].toInt(), parts[2].toInt());
        QCOMPARE(cell.data(Qt::AccessibleDescriptionRole).toString(), face.reading().message);
        QVERIFY(cell.data(Qt::DecorationRole).isValid());
    } else if (parts[0] != QStringLiteral("change")) {
        QCOMPARE(Box(face, where)->accessibleDescription(), face.reading().message);
    }
    // A failing cell, as a screen reader reads it through its table: its description says why,
    // until it is mended.
    const auto cellDescription = [&]() -> std::optional<QString> {
        const bool offer = parts[0] == QStringLiteral("offer");
        QTableView* view = offer ? OffersView(face) : Child<QTableView>(face, "tblCmpChanges");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        if (!table || !table->tableInterface()) return std::nullopt;
        QAccessibleInterface* cell = table->tableInterface()->cellAt(parts[offer ? 1 : 2].toInt(), parts[offer ? 2 : 3].toInt());
        if (!cell) return std::nullopt;
        return cell->text(QAccessible::Description);
    };
    const bool inTable = parts[0] == QStringLiteral("offer") || parts[0] == QStringLiteral("change");
    if (inTable) QCOMPARE(cellDescription(), std::optional(face.reading().message));
    set(before);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    QVERIFY(!notes->accessibleName().contains(QStringLiteral("最新ではありません")));
    if (inTable) {
        QVERIFY(cellDescription().has_value());
        QVERIFY(!cellDescription()->contains(message));
    }
    QVERIFY(!label->isVisibleTo(&face));
    QCOMPARE(face.failingField(), QString());
    QCOMPARE(face.sentence(), sentence);
    QVERIFY(!Grid(face)->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
}

void ComparisonWindowTest::typedNumbersReadAsAPlansBoxesReadThem_data() {
    QTest::addColumn<QString>("where");  // a box's key, "offer:row:column" or "change:scenario:row:column"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");     // what the document then holds; empty: refused
    QTest::addColumn<QString>("message");  // part of the refusal's message
    // Read as the plan's boxes of the kind read them: full-width forms of an input method,
    // grouping, the unit after a blank, a "+".
    QTest::newRow("yen, full width") << "current.balance" << "２５，３００，０００円" << R"("balance":25300000,)" << "";
    QTest::newRow("yen, a blank before 円") << "current.balance" << "25,300,000 円" << R"("balance":25300000,)" << "";
    QTest::newRow("yen, a plus") << "costs.early" << "+44000" << R"("early":44000)" << "";
    QTest::newRow("rate, full width") << "current.rate" << "１．３１％" << R"("rate":1.31,)" << "";
    QTest::newRow("payments, a wide plus") << "current.months" << "＋２８０" << R"("months":280,)" << "";
    QTest::newRow("offer rate, a blank before ％") << "offer:1:2" << "1.15 ％" << R"("rate":1.15,)" << "";
    QTest::newRow("offer fee in ％, full width") << "offer:0:8" << "１．６５" << R"("handling":"1.65%")" << "";
    QTest::newRow("change, a wide plus") << "change:1:0:1" << "＋０．３" << R"(["2027-07",0.3])" << "";
    QTest::newRow("change, a minus sign") << "change:1:0:1" << "−0.1％" << R"(["2027-07",-0.1])" << "";
    // Refused, never read as another figure: 「万」 (the plan's 円 boxes do not take it either),
    // a decimal comma, an amount below zero.
    QTest::newRow("yen in 万円") << "current.balance" << "2,880万円" << ""
                                << "「万」は付けずに、すべての桁を入力してください。";
    QTest::newRow("rate, a decimal comma") << "current.rate" << "1,31" << "" << "いまの金利は 1.5 のように入力してください";
    QTest::newRow("yen, a wide minus") << "costs.early" << "－３３０００" << "" << "繰上返済手数料は円単位の整数で";
    QTest::newRow("offer rate, a decimal comma") << "offer:1:2" << "1,2" << "" << "借り換え先 2 行目の金利は 1.5 のように";
    QTest::newRow("offer registration, a minus") << "offer:0:12" << "-300000" << "" << "借り換え先 1 行目の登記費用は円単位の整数で";
}

void ComparisonWindowTest::typedNumbersReadAsAPlansBoxesReadThem() {
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(QString, read);
    QFETCH(QString, message);
    ComparisonFace& face = fixture_->face();
    QTRY_VERIFY(!face.recalculationPending());
    const QStringList parts = where.split(QLatin1Char(':'));
    QModelIndex cell;
    if (parts[0] == QStringLiteral("offer")) {
        cell = Offers(face)->index(parts[1].toInt(), parts[2].toInt());
        QVERIFY(Offers(face)->setData(cell, text, Qt::EditRole));
    } else if (parts[0] == QStringLiteral("change")) {
        ScenariosView(face)->setCurrentIndex(Scenarios(face)->index(parts[1].toInt(), 0));
        cell = Changes(face)->index(parts[2].toInt(), parts[3].toInt());
        QVERIFY(Changes(face)->setData(cell, text, Qt::EditRole));
    } else {
        Box(face, where)->setText(text);
    }
    QTRY_VERIFY(!face.recalculationPending());
    const FormReading& reading = face.reading();
    if (read.isEmpty()) {
        QVERIFY(!face.resultsCurrent());
        QVERIFY2(reading.message.contains(message), qPrintable(reading.message));
        QVERIFY(!reading.field.isEmpty());
    } else {
        QVERIFY2(face.resultsCurrent(), qPrintable(reading.message));
        QVERIFY2(QString::fromStdString(reading.document).contains(read), reading.document.c_str());
    }
    // Kept as typed either way.
    QCOMPARE(cell.isValid() ? cell.data(Qt::EditRole).toString() : Box(face, where)->text(), text);
}

// A blank row of a scenario's changes is left out of the document: a change the document's
// checks refuse, or warn of, after it is still named and marked at the row the table shows.
void ComparisonWindowTest::aChangeIsNamedByItsRowAsTheTableShowsIt() {
    ComparisonFace& face = fixture_->face();
    QTRY_VERIFY(!face.recalculationPending());
    ScenariosView(face)->setCurrentIndex(Scenarios(face)->index(1, 0));  // 毎年7月に+0.25%（8回）
    ChangesModel* changes = Changes(face);
    QVERIFY(changes->setData(changes->index(0, ChangesModel::Month), QString(), Qt::EditRole));
    QVERIFY(changes->setData(changes->index(0, ChangesModel::Delta), QString(), Qt::EditRole));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY2(face.resultsCurrent(), qPrintable(face.reading().message));
    // Beyond the document's ±20 %: refused by its check, not by the reading of the text.
    QVERIFY(changes->setData(changes->index(2, ChangesModel::Delta), QStringLiteral("25"), Qt::EditRole));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(!face.resultsCurrent());
    QVERIFY2(face.reading().message.startsWith(QStringLiteral("シナリオ 2 の金利の動きの 3 行目")),
             qPrintable(face.reading().message));
    QVERIFY2(face.failingField().startsWith(QStringLiteral("scenarios[1].changes[2]")), qPrintable(face.failingField()));
    for (int row = 0; row < changes->rowCount(); ++row)
        QCOMPARE(changes->index(row, ChangesModel::Month).data(Qt::DecorationRole).isValid(), row == 2);
    QCOMPARE(changes->index(2, ChangesModel::Delta).data(Qt::AccessibleDescriptionRole).toString(), face.reading().message);
    // Its scenario's row is marked too, the mark beside its name.
    for (int column = 0; column < Scenarios(face)->columnCount(); ++column) {
        const QModelIndex cell = Scenarios(face)->index(1, column);
        QCOMPARE(cell.data(Qt::AccessibleDescriptionRole).toString(), face.reading().message);
        QCOMPARE(cell.data(Qt::DecorationRole).isValid(), column == 0);
    }
    QVERIFY(!Scenarios(face)->index(0, 0).data(Qt::DecorationRole).isValid());
    // A month before the refinancing month is read with a warning, at its own row too.
    QVERIFY(changes->setData(changes->index(2, ChangesModel::Delta), QStringLiteral("+0.25"), Qt::EditRole));
    QVERIFY(changes->setData(changes->index(3, ChangesModel::Month), QStringLiteral("2026-07"), Qt::EditRole));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY2(face.resultsCurrent(), qPrintable(face.reading().message));
    for (int row = 0; row < changes->rowCount(); ++row)
        QCOMPARE(changes->index(row, ChangesModel::Month).data(Qt::DecorationRole).isValid(), row == 3);
    QVERIFY(changes->index(3, ChangesModel::Month).data(Qt::AccessibleDescriptionRole).toString().contains(
        QStringLiteral("借り換えの月より前の月です")));
    QVERIFY(!Scenarios(face)->index(1, 0).data(Qt::DecorationRole).isValid());
}

// Messages come and go below their boxes as the homeowner types: every box and its caption
// keep their height, and each caption's access key still reaches its box.
void ComparisonWindowTest::noRowOfTheFormCollapses() {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ComparisonFace& face = fixture_->face();
    QTRY_VERIFY(!face.recalculationPending());
    const auto type = [&](const char* name, const QString& text) {
        auto* box = face.findChild<QLineEdit*>(QString::fromLatin1(name));
        QVERIFY(box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!face.recalculationPending());
    };
    const QList<std::pair<const char*, QString>> steps = {
        {"txtCmpBalance", QStringLiteral("abc")},       {"txtCmpBalance", QStringLiteral("28800000")},
        {"txtCmpRefinance", QStringLiteral("2027-13")}, {"txtCmpMonths", QStringLiteral("x")},
        {"txtCmpRefinance", QStringLiteral("2027-01")}, {"txtCmpRate", QStringLiteral("1.3x")},
        {"txtCmpMonths", QStringLiteral("326")},        {"txtCmpRate", QStringLiteral("1.31")},
        {"txtCmpBalance", QStringLiteral("")},
    };
    for (const auto& [name, text] : steps) {
        type(name, text);
        if (QTest::currentTestFailed()) return;
        QCoreApplication::processEvents();
        for (QLineEdit* box : face.findChildren<QLineEdit*>()) {
            if (!box->objectName().startsWith(QStringLiteral("txtCmp")) || !box->isVisible()) continue;
            QVERIFY2(box->height() >= box->minimumSizeHint().height(),
                     qPrintable(QStringLiteral("%1 after %2 「%3」: %4 high").arg(box->objectName(), QString::fromLatin1(name), text).arg(box->height())));
        }
        for (QLabel* caption : face.findChildren<QLabel*>()) {
            if (!caption->buddy() || !caption->isVisible()) continue;
            QVERIFY2(caption->height() > 0, qPrintable(caption->objectName()));
            // A shown message sits below its box, clear of it.
            auto* message = face.findChild<QLabel*>(QStringLiteral("msg") + caption->objectName().mid(3));
            if (!message || !message->isVisible()) continue;
            const QRect box = caption->buddy()->geometry();
            QVERIFY2(message->geometry().top() >= box.bottom() && message->height() > 0,
                     qPrintable(message->objectName() + QStringLiteral(" at %1,%2").arg(message->y()).arg(box.bottom())));
        }
    }
    // The access key of 残高 still leads to its box.
    auto* balance = face.findChild<QLineEdit*>(QStringLiteral("txtCmpBalance"));
    face.findChild<QLineEdit*>(QStringLiteral("txtCmpRate"))->setFocus();
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(balance->hasFocus());
}

// The results sit beside the inputs while both fit; in a narrow window the answer comes above
// the inputs and the figures under them, rather than past the right edge; the headline is
// then as wide as the window gives.
void ComparisonWindowTest::resultsGoUnderTheInputsWhenNarrow() {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    ComparisonFace& face = fixture_->face();
    auto* loan = face.findChild<QWidget*>(QStringLiteral("grpCmpLoan"));
    auto* results = face.findChild<QWidget*>(QStringLiteral("grpCmpResults"));
    auto* sentence = face.findChild<QWidget*>(QStringLiteral("lblCmpSentence"));
    // Each part's place in the face (the inputs lie in a panel of their own).
    const auto at = [&face](QWidget* part) { return QRect(part->mapTo(&face, QPoint(0, 0)), part->size()); };
    window.resize(1800, 1000);
    QTRY_VERIFY(at(results).left() > at(loan).right());
    auto* figures = face.findChild<QWidget*>(QStringLiteral("grpCmpFigures"));
    window.resize(760, 900);
    QTRY_VERIFY(at(loan).top() > at(results).bottom());
    QVERIFY(at(figures).top() > at(loan).bottom());
    auto* area = face.parentWidget();
    QTRY_VERIFY2(sentence->mapTo(area, QPoint(sentence->width(), 0)).x() <= area->width(),
                 qPrintable(QString::number(sentence->mapTo(area, QPoint(sentence->width(), 0)).x())));
    window.resize(1800, 1000);
    QTRY_VERIFY(at(results).left() > at(loan).right());
}

void ComparisonWindowTest::offersAreAddedDuplicatedRemovedAndMoved() {
    ComparisonFace& face = fixture_->face();
    OffersModel& offers = *Offers(face);
    QTableView* view = OffersView(face);
    const auto click = [&face](const char* name) { QTest::mouseClick(face.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton); };
    const auto names = [&offers] {
        QStringList list;
        for (const OfferTexts& offer : offers.offers()) list << offer.name;
        return list;
    };
    QCOMPARE(names(), (QStringList{"変動", "10年固定", "全期間固定"}));
    // A new row below the chosen one, as a copy of it.
    view->setCurrentIndex(offers.index(1, OfferRate));
    click("cmdOfferAdd");
    QCOMPARE(names(), (QStringList{"変動", "10年固定", "10年固定", "全期間固定"}));
    QCOMPARE(offers.offers()[2], offers.offers()[1]);
    QCOMPARE(view->currentIndex().row(), 2);
    offers.setData(offers.index(2, OfferName), QStringLiteral("10年固定B"), Qt::EditRole);
    view->setCurrentIndex(offers.index(0, OfferName));
    click("cmdOfferDuplicate");
    QCOMPARE(names(), (QStringList{"変動", "変動", "10年固定", "10年固定B", "全期間固定"}));
    click("cmdOfferRemove");
    QCOMPARE(names(), (QStringList{"変動", "10年固定", "10年固定B", "全期間固定"}));
    view->setCurrentIndex(offers.index(3, OfferName));
    click("cmdOfferUp");
    QCOMPARE(names(), (QStringList{"変動", "10年固定", "全期間固定", "10年固定B"}));
    QCOMPARE(view->currentIndex().row(), 2);
    click("cmdOfferDown");
    click("cmdOfferDown");  // already last: nothing moves
    QCOMPARE(names(), (QStringList{"変動", "10年固定", "10年固定B", "全期間固定"}));
    // The grid follows every edit, row for row, once the window has painted it.
    QTRY_VERIFY(!face.recalculationPending());
    QCOMPARE(Grid(face)->rowCount(), 5);  // staying and four offers
    QCOMPARE(Grid(face)->headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("『全期間固定』"));
    QCOMPARE(face.result().offers[2].scenarios[0].advantage, face.result().offers[1].scenarios[0].advantage);
    // Eight at most; one at least.
    for (int i = 0; i < 10; ++i) click("cmdOfferAdd");
    QCOMPARE(offers.rowCount(), kMaxOffers);
    for (int i = 0; i < 10; ++i) click("cmdOfferRemove");
    QCOMPARE(offers.rowCount(), 1);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    QCOMPARE(Grid(face)->rowCount(), 2);
}

void ComparisonWindowTest::scenariosComeFromPresetsOrAreWritten() {
    ComparisonFace& face = fixture_->face();
    ScenariosModel& scenarios = *Scenarios(face);
    auto* presets = face.findChild<QComboBox*>(QStringLiteral("cboCmpPreset"));
    presets->setCurrentIndex(3);  // 毎年 −0.1 %
    QTest::mouseClick(face.findChild<QPushButton*>(QStringLiteral("cmdScenarioAdd")), Qt::LeftButton);
    QCOMPARE(scenarios.rowCount(), 4);
    const ScenarioTexts& falling = scenarios.scenarios()[3];
    QCOMPARE(falling.changes.size(), 8);
    QCOMPARE(falling.changes.first(), (ChangeTexts{QStringLiteral("2027-07"), QStringLiteral("-0.1")}));
    QTRY_VERIFY(!face.recalculationPending());
    QCOMPARE(Grid(face)->columnCount(), 4);
    // An own scenario: typed into the blank row of its changes.
    presets->setCurrentIndex(presets->count() - 1);
    QTest::mouseClick(face.findChild<QPushButton*>(QStringLiteral("cmdScenarioAdd")), Qt::LeftButton);
    QCOMPARE(Changes(face)->scenario(), 4);
    QCOMPARE(Changes(face)->rowCount(), 1);
    Changes(face)->setData(Changes(face)->index(0, ChangesModel::Month), QStringLiteral("２０３０年４月"), Qt::EditRole);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(!face.resultsCurrent());  // a month without its change
    Changes(face)->setData(Changes(face)->index(0, ChangesModel::Delta), QStringLiteral("＋２"), Qt::EditRole);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    QCOMPARE(face.reading().input->scenarios[4].changes.size(), std::size_t{1});
    QCOMPARE(face.reading().input->scenarios[4].changes[0].from, MakeMonthIndex(2030, 4));
    QCOMPARE(face.reading().input->scenarios[4].changes[0].delta, 2000);
    QCOMPARE(Changes(face)->rowCount(), 2);
}

void ComparisonWindowTest::taxPresetFillsTheBoxes() {
    ComparisonFace& face = fixture_->face();
    Box(face, QStringLiteral("tax.move_in"))->setText(QStringLiteral("2024"));
    auto* house = face.findChild<QComboBox*>(QStringLiteral("cboCmpHouse"));
    QVERIFY(house->itemText(1).contains(QStringLiteral("4,500万円")));
    QCOMPARE(house->itemData(2).toInt(), static_cast<int>(HouseKind::NewZeh));
    house->setCurrentIndex(2);  // ZEH
    QMetaObject::invokeMethod(house, "activated", Q_ARG(int, 2));
    QCOMPARE(Box(face, QStringLiteral("tax.limit"))->text(), QStringLiteral("35,000,000"));
    QCOMPARE(Box(face, QStringLiteral("tax.years"))->text(), QStringLiteral("13"));
    QCOMPARE(Box(face, QStringLiteral("tax.rate"))->text(), QStringLiteral("0.7"));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    QCOMPARE(face.reading().input->tax->limit, 35'000'000);
    // The list shows its prompt again, whole: another year's figures are never left showing.
    QCOMPARE(house->currentIndex(), 0);
    Box(face, QStringLiteral("tax.move_in"))->setText(QStringLiteral("2022"));
    QVERIFY(house->itemText(2).contains(QStringLiteral("4,500万円")));
    QCOMPARE(house->currentIndex(), 0);
    QStyleOptionComboBox option;
    option.initFrom(house);
    option.rect = QRect(QPoint(), house->sizeHint());
    const QRect field = house->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, house);
    QVERIFY2(field.width() >= house->fontMetrics().horizontalAdvance(house->currentText()),
             qPrintable(QStringLiteral("%1 px for %2").arg(field.width()).arg(house->currentText())));
    // The figure stays editable.
    Box(face, QStringLiteral("tax.limit"))->setText(QStringLiteral("45,000,000"));
    QTRY_VERIFY(!face.recalculationPending());
    QCOMPARE(face.reading().input->tax->limit, 45'000'000);
    // Without the credit the boxes may be anything: they are not read.
    face.findChild<QCheckBox*>(QStringLiteral("chkCmpTax"))->setChecked(false);
    Box(face, QStringLiteral("tax.limit"))->setText(QStringLiteral("x"));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    QVERIFY(!face.reading().input->tax);
}

// The kinds of a move-in, as the tax office's tables have them: ZEH and 省エネ kinds from 2022
// (a 2022 move-in under a 2021 contract keeps 2021's kinds).
void ComparisonWindowTest::houseFormOffersTheYearsKinds_data() {
    QTest::addColumn<QString>("moveIn");
    QTest::addColumn<bool>("contract2021");
    QTest::addColumn<QList<int>>("kinds");
    const QList<int> before2022 = {0, 3, 4, 5, 6};
    const QList<int> all = {0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("2019-09") << QStringLiteral("2019-09") << false << before2022;
    QTest::newRow("2019-10") << QStringLiteral("2019-10") << false << before2022;
    QTest::newRow("2022-01") << QStringLiteral("2022-01") << false << all;
    QTest::newRow("2022-06, 2021 contract") << QStringLiteral("2022-06") << true << before2022;
    QTest::newRow("2027-12") << QStringLiteral("2027-12") << false << all;
    QTest::newRow("2013-12, outside the table") << QStringLiteral("2013-12") << false << all;
}

void ComparisonWindowTest::houseFormOffersTheYearsKinds() {
    QFETCH(QString, moveIn);
    QFETCH(bool, contract2021);
    QFETCH(QList<int>, kinds);
    ComparisonFace& face = fixture_->face();
    auto* how = face.findChild<QComboBox*>(QStringLiteral("cboCmpTaxForm"));
    how->setCurrentIndex(how->findData(true));
    face.findChild<QCheckBox*>(QStringLiteral("chkCmpContract2021"))->setChecked(contract2021);
    Box(face, QStringLiteral("tax.move_in"))->setText(moveIn);
    auto* house = face.findChild<QComboBox*>(QStringLiteral("cboCmpHouse"));
    QList<int> offered;
    for (int i = 0; i < house->count(); ++i) offered << house->itemData(i).toInt();
    QCOMPARE(offered, kinds);
    // The typed figures give way to the house's facts.
    QVERIFY(!Box(face, QStringLiteral("tax.limit"))->isVisibleTo(&face));
    QVERIFY(face.findChild<QComboBox*>(QStringLiteral("cboCmpHousehold"))->isVisibleTo(&face));
    QVERIFY(face.findChild<QComboBox*>(QStringLiteral("cboCmpConsumptionTax"))->isVisibleTo(&face));
    QVERIFY(Box(face, QStringLiteral("tax.building_price"))->isVisibleTo(&face));
    // Shown, every row of the house has its height (rows shown again once kept a height of 0).
    fixture_->window().showFace(true);
    for (const char* name : {"cboCmpHouse", "cboCmpHousehold", "cboCmpConsumptionTax", "chkCmpPermit2023",
                             "chkCmpContract2021", "txtCmpBuildingPrice"}) {
        QWidget* row = face.findChild<QWidget*>(QLatin1String(name));
        QTRY_VERIFY2(row->height() >= row->minimumSizeHint().height(), name);
    }
    // And back to the figures typed: their rows have theirs.
    how->setCurrentIndex(how->findData(false));
    for (const char* key : {"tax.years", "tax.rate", "tax.limit", "tax.cap"}) {
        QLineEdit* row = Box(face, QLatin1String(key));
        QTRY_VERIFY2(row->isVisible() && row->height() >= row->minimumSizeHint().height(), key);
    }
}

// The figures are the core's (2026: a new 省エネ house of a household raising children,
// 3,000万円 for 13 years at 0.7 %); a house of no credit is warned of; the form comes back.
void ComparisonWindowTest::houseFormReadsTheCoresFigures() {
    ComparisonFace& face = fixture_->face();
    auto* how = face.findChild<QComboBox*>(QStringLiteral("cboCmpTaxForm"));
    how->setCurrentIndex(how->findData(true));
    Box(face, QStringLiteral("tax.move_in"))->setText(QStringLiteral("2026-04"));
    auto* house = face.findChild<QComboBox*>(QStringLiteral("cboCmpHouse"));
    house->setCurrentIndex(house->findData(static_cast<int>(HouseKind::NewEnergy)));
    auto* household = face.findChild<QComboBox*>(QStringLiteral("cboCmpHousehold"));
    household->setCurrentIndex(household->findData(static_cast<int>(Household::ChildOrYoung)));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY(face.resultsCurrent());
    const TaxCredit& tax = *face.reading().input->tax;
    QCOMPARE(tax.limit, 30'000'000);
    QCOMPARE(tax.years, 13);
    QCOMPARE(tax.rate, 700);
    QVERIFY(tax.house.has_value());
    QCOMPARE(face.findChild<QLabel*>(QStringLiteral("lblCmpTaxFigures"))->text(),
             QStringLiteral("借入限度額 3,000万円・13年間・控除率 0.7％"));
    const ComparisonForm typed = face.form();
    fixture_->reopen();
    QCOMPARE(fixture_->face().form(), typed);
    QCOMPARE(FormOf(*fixture_->face().reading().input).taxHouse, HouseKind::NewEnergy);

    ComparisonFace& again = fixture_->face();
    Box(again, QStringLiteral("tax.move_in"))->setText(QStringLiteral("2025-02"));
    auto* kinds = again.findChild<QComboBox*>(QStringLiteral("cboCmpHouse"));
    kinds->setCurrentIndex(kinds->findData(static_cast<int>(HouseKind::NewOther)));
    QTRY_VERIFY(!again.recalculationPending());
    QVERIFY(again.resultsCurrent());
    QCOMPARE(again.reading().input->tax->limit, 0);
    QVERIFY2(Warnings(again)->text().contains(QStringLiteral("住宅ローン控除を受けられません")),
             qPrintable(Warnings(again)->text()));
}

void ComparisonWindowTest::warningsOfAnOffer() {
    // A variable offer at a low rate that rises steeply: the 125 % cap leaves unpaid interest and
    // a lump sum; a 9-year offer loses the credit; financed costs earn none.
    const QByteArray document = R"({"refinance":"2027-01","current":{"balance":20000000,"months":300,"rate":1.5},)"
                                R"("offers":[{"name":"V","kind":"variable","rate":0.3},)"
                                R"({"name":"S","kind":"fixed","rate":1.0,"months":108},)"
                                R"({"name":"F","kind":"fixed","rate":1.2,"handling":"2.2%","financed":true}],)"
                                R"("scenarios":[{"name":"急上昇","changes":[["2027-02",6]]}],)"
                                R"("tax":{"move_in":2020,"years":13,"rate":1.0,"limit":40000000}})";
    QCOMPARE(fixture_->open(document), QString());
    const QString warnings = Warnings(fixture_->face())->text();
    QVERIFY2(warnings.contains(QStringLiteral("『V』：未払利息が発生します")), qPrintable(warnings));
    QVERIFY(warnings.contains(QStringLiteral("『V』：最終回にまとめて")));
    QVERIFY(warnings.contains(QStringLiteral("『S』：返済期間が10年未満")));
    QVERIFY(warnings.contains(QStringLiteral("『F』：借入に含めた諸費用")));
    QVERIFY(!warnings.contains(QStringLiteral("『F』：未払利息")));
    const ComparisonResult result = Compare(Read(document));
    QVERIFY(warnings.contains(Grouped(result.offers[0].scenarios[0].loan.maxUnpaid) + QStringLiteral("円")));
}

// A current loan in its fixed period, an offer's discounted first years and the borrower, typed
// as a homeowner types them; a discount that is not one is named at its cell; all of it kept
// across a restart.
void ComparisonWindowTest::fixedPeriodDiscountsAndTheLendersLimitsFromTheBoxes() {
    ComparisonFace& face = fixture_->face();
    auto* kind = face.findChild<QComboBox*>(QStringLiteral("cboCmpKind"));
    // Without the borrower only the term is judged, and the column says so.
    QTRY_VERIFY(!face.recalculationPending());
    // Row 0 is staying, judged by no lender.
    QCOMPARE(Details(face)->index(0, DetailsModel::Lender).data().toString(), QStringLiteral("—"));
    QCOMPARE(Details(face)->index(1, DetailsModel::Lender).data().toString(), QStringLiteral("期間は上限の内"));
    kind->setCurrentIndex(kind->findData(static_cast<int>(RateKind::FixedPeriod)));
    QVERIFY(Box(face, QStringLiteral("current.fixed_until"))->isEnabled());
    QVERIFY(!Box(face, QStringLiteral("current.reset"))->isEnabled());
    Box(face, QStringLiteral("current.fixed_until"))->setText(QStringLiteral("2029年12月"));
    Box(face, QStringLiteral("current.after_rate"))->setText(QStringLiteral("１．６"));
    OffersModel& offers = *Offers(face);
    offers.setData(offers.index(2, OfferDiscounts), QStringLiteral("0.25%×60か月、０．１％ｘ12ヶ月"), Qt::EditRole);
    Box(face, QStringLiteral("borrower.birth"))->setText(QStringLiteral("1960-04"));
    Box(face, QStringLiteral("borrower.income"))->setText(QStringLiteral("4,000,000円"));
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY2(face.resultsCurrent(), qPrintable(face.reading().message));
    const ComparisonInput& input = *face.reading().input;
    QCOMPARE(input.current.kind, RateKind::FixedPeriod);
    QCOMPARE(input.current.fixedUntil, MakeMonthIndex(2029, 12));
    QCOMPARE(input.current.afterRate, 1600);
    QCOMPARE(input.offers[2].discounts.size(), std::size_t{2});
    QCOMPARE(input.offers[2].discounts[1].months, 12);
    QCOMPARE(input.offers[2].discounts[1].less, 100);
    QVERIFY(input.borrower.has_value());
    // Born 1960-04, the last of 279 payments in 2050-03: 89 years old, above every offer's 80.
    const QString warnings = Warnings(face)->text();
    QVERIFY2(warnings.contains(QStringLiteral("『変動』：最後の返済（2050年3月）のとき 89 歳で、完済時の年齢の上限 80 歳を超えます。")),
             qPrintable(warnings));
    QVERIFY(Details(face)->index(1, DetailsModel::Lender).data().toString().startsWith(QStringLiteral("注意（年齢")));
    const QString sentence = face.sentence();
    QVERIFY2(sentence.contains(QStringLiteral("借りられないことがあります")), qPrintable(sentence));
    const ComparisonForm typed = face.form();
    fixture_->window().showFace(true);
    fixture_->reopen();
    QCOMPARE(fixture_->face().form(), typed);

    ComparisonFace& again = fixture_->face();
    Offers(again)->setData(Offers(again)->index(2, OfferDiscounts), QStringLiteral("0.25%"), Qt::EditRole);
    QTRY_VERIFY(!again.recalculationPending());
    QCOMPARE(again.failingField(), QStringLiteral("offers[2].discounts"));
    Offers(again)->setData(Offers(again)->index(2, OfferDiscounts), QStringLiteral("0.25%×0か月"), Qt::EditRole);
    QTRY_VERIFY(!again.recalculationPending());
    QCOMPARE(again.failingField(), QStringLiteral("offers[2].discounts[0].months"));
    QVERIFY(Offers(again)->index(2, OfferDiscounts).data(Qt::ToolTipRole).toString().contains(QStringLiteral("1 から 600")));
}

// The presets replay the short-term prime rate's rises from the refinancing month.
void ComparisonWindowTest::pastRisesOfThePrimeRateArePresets() {
    ComparisonFace& face = fixture_->face();
    auto* presets = face.findChild<QComboBox*>(QStringLiteral("cboCmpPreset"));
    const int rise = presets->findText(QStringLiteral("1989"), Qt::MatchContains);
    QVERIFY(rise >= 0);
    QVERIFY(presets->findText(QStringLiteral("2006"), Qt::MatchContains) >= 0);
    QVERIFY(presets->findText(QStringLiteral("2024"), Qt::MatchContains) >= 0);
    Box(face, QStringLiteral("refinance"))->setText(QStringLiteral("2028-04"));
    presets->setCurrentIndex(rise);
    QTest::mouseClick(face.findChild<QPushButton*>(QStringLiteral("cmdScenarioAdd")), Qt::LeftButton);
    const ScenarioTexts& added = Scenarios(face)->scenarios().last();
    QCOMPARE(added.changes,
             (QList<ChangeTexts>{{QStringLiteral("2028-09"), QStringLiteral("+0.625")}, {QStringLiteral("2029-02"), QStringLiteral("+0.875")},
                                 {QStringLiteral("2029-04"), QStringLiteral("+0.5")}, {QStringLiteral("2029-06"), QStringLiteral("+0.875")}}));
}

void ComparisonWindowTest::lastComparisonComesBack() {
    ComparisonFace& face = fixture_->face();
    Box(face, QStringLiteral("current.balance"))->setText(QStringLiteral("30,000,000"));
    Offers(face)->setData(Offers(face)->index(0, OfferName), QStringLiteral("ネット銀行"), Qt::EditRole);
    Box(face, QStringLiteral("current.rate"))->setText(QStringLiteral("1.2345"));  // kept though it fails
    const ComparisonForm typed = face.form();
    fixture_->window().showFace(true);
    fixture_->reopen();
    QCOMPARE(fixture_->face().form(), typed);
    QVERIFY(fixture_->window().faceShown());
    QCOMPARE(fixture_->face().failingField(), QStringLiteral("current.rate"));
    // Left on the plan's face, it opens there without making the comparison's; a run that
    // never shows the comparison leaves it as it was.
    fixture_->window().showFace(false);
    fixture_->close();
    fixture_->openWithoutFace();
    QVERIFY(!fixture_->window().faceMade());
    QVERIFY(!fixture_->window().faceShown());
    fixture_->reopen();
    QCOMPARE(fixture_->face().form(), typed);
    // The third way makes it, with what was left.
    fixture_->close();
    fixture_->openWithoutFace();
    fixture_->window().findChild<QRadioButton*>(QStringLiteral("optCompare"))->click();
    QVERIFY(fixture_->window().faceShown());
    QCOMPARE(fixture_->face().form(), typed);
}

void ComparisonWindowTest::damagedSettingsGiveTheExample() {
    const ComparisonForm example = ExampleForm();
    // Both the document and the texts damaged (or of another format): the example, and a word
    // when there was a comparison that could not be brought back.
    const QList<QPair<QString, QString>> damaged = {
        {QStringLiteral("form"), QStringLiteral("{not json")},
        {QStringLiteral("form"), QStringLiteral("[1,2,3]")},
        {QStringLiteral("form"), QStringLiteral(R"({"offers":[],"scenarios":[{}]})")},
        {QStringLiteral("format"), QStringLiteral("7")},
    };
    for (const auto& [key, value] : damaged) {
        Box(fixture_->face(), QStringLiteral("current.balance"))->setText(QStringLiteral("1,000"));
        fixture_->close();
        {
            QSettings settings(fixture_->settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("comparison/") + key, value);
            settings.setValue(QStringLiteral("comparison/document"), QStringLiteral("{\"refinance\":"));
        }
        fixture_->open();
        QCOMPARE(fixture_->face().form(), example);
        if (key == QLatin1String("form")) {
            QVERIFY2(fixture_->face().restoreNotice().contains(QStringLiteral("戻せませんでした")),
                     qPrintable(fixture_->face().restoreNotice()));
            // Closed without a change, the entries it could not read stay as they were.
            fixture_->close();
            QCOMPARE(QSettings(fixture_->settingsFile(), QSettings::IniFormat).value(QStringLiteral("comparison/form")).toString(),
                     value);
            fixture_->open();
        }
    }
    // The document unreadable but the texts as typed whole: they come back, with a word that
    // names what the document had wrong.
    Box(fixture_->face(), QStringLiteral("current.balance"))->setText(QStringLiteral("2,000,000"));
    const ComparisonForm typed = fixture_->face().form();
    fixture_->close();
    {
        QSettings settings(fixture_->settingsFile(), QSettings::IniFormat);
        QString document = settings.value(QStringLiteral("comparison/document")).toString();
        QVERIFY(document.contains(QStringLiteral("\"rate\": 1.5")));
        document.replace(QStringLiteral("\"rate\": 1.5"), QStringLiteral("\"rate\": 99"));
        settings.setValue(QStringLiteral("comparison/document"), document);
    }
    fixture_->open();
    QCOMPARE(fixture_->face().form(), typed);
    QVERIFY2(fixture_->face().restoreNotice().contains(QStringLiteral("current.rate")),
             qPrintable(fixture_->face().restoreNotice()));
    // Texts as typed are kept whatever they hold: a long one, one with a control character.
    fixture_->close();
    {
        QSettings settings(fixture_->settingsFile(), QSettings::IniFormat);
        settings.remove(QStringLiteral("comparison/document"));
        QString form = settings.value(QStringLiteral("comparison/form")).toString();
        QVERIFY(form.contains(QStringLiteral("\"1.5\"")));
        form.replace(QStringLiteral("\"2,000,000\""), QStringLiteral("\"%1\"").arg(QString(500, QLatin1Char('9'))));
        form.replace(QStringLiteral("\"1.5\""), QStringLiteral("\"1\\u0007.5\""));
        settings.setValue(QStringLiteral("comparison/form"), form);
    }
    fixture_->open();
    QCOMPARE(Box(fixture_->face(), QStringLiteral("current.balance"))->text(), QString(500, QLatin1Char('9')));
    QCOMPARE(Box(fixture_->face(), QStringLiteral("current.rate"))->text(), QStringLiteral("1\u0007.5"));
    QCOMPARE(fixture_->face().failingField(), QStringLiteral("current.rate"));
    QCOMPARE(fixture_->face().restoreNotice(), QString());
}

// A comparison beyond what any box is for comes back as it was closed: 200 monthly changes,
// eight names of 12,000 characters (36 kB each in UTF-8), a name of 100 characters, one with a
// tab, one with a NUL. Before, the settings kept the first 120 changes, texts of 64 characters
// without control characters, and 256 kB in all (past that, the example came back).
void ComparisonWindowTest::largeComparisonComesBackWhole() {
    QByteArray changes;
    for (int k = 0; k < 200; ++k) {
        changes += (k ? "," : "") + QStringLiteral(R"(["%1",0.05])").arg(MonthBoxText(MakeMonthIndex(2027, 2) + k)).toUtf8();
    }
    const QByteArray longName = QString(12000, QChar(0x5909)).toUtf8();  // 変 × 12,000
    QByteArray scenarios;
    for (int j = 0; j < 8; ++j) {
        scenarios += (j ? "," : "") + QByteArray(R"({"name":")") + longName + QByteArray::number(j) + R"(","changes":[)" +
                     (j == 0 ? changes : QByteArray()) + "]}";
    }
    const QByteArray document =
        R"({"refinance":"2027-01","current":{"balance":25304369,"months":279,"rate":1.5},)"
        R"("offers":[{"name":")" + QByteArray(100, 'a') + R"(","kind":"variable","rate":0.6},)"
        R"({"name":"tab\there","rate":1.2},{"name":"nul\u0000here","rate":1.3}],"scenarios":[)" + scenarios + "]}";
    QCOMPARE(fixture_->open(document), QString());
    QTRY_VERIFY(fixture_->face().resultsCurrent());
    const ComparisonInput input = *fixture_->face().reading().input;
    const ComparisonResult result = fixture_->face().result();
    QCOMPARE(input.scenarios[0].changes.size(), std::size_t{200});
    fixture_->reopen();
    QTRY_VERIFY(fixture_->face().resultsCurrent());
    QCOMPARE(fixture_->face().restoreNotice(), QString());
    QCOMPARE(WriteComparisonDocument(*fixture_->face().reading().input), WriteComparisonDocument(input));
    QCOMPARE(fixture_->face().result().offers[0].scenarios[0].advantage, result.offers[0].scenarios[0].advantage);
}

void ComparisonWindowTest::theThirdWayLeadsToTheFaceAndBack() {
    plan::PlanWindow& window = fixture_->window();
    QVERIFY(!window.faceShown());
    auto* compare = window.inputPanel()->findChild<QRadioButton*>(QStringLiteral("optCompare"));
    QVERIFY(compare->isVisible());
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(window.faceShown());
    // The face has radio buttons of its own for the ways, separate from the plan's, so a choice
    // made on either side has to reach the other.
    auto* statement = fixture_->face().findChild<QRadioButton*>(QStringLiteral("optCmpStatement"));
    QTest::mouseClick(statement, Qt::LeftButton);
    QVERIFY(!window.faceShown());
    QCOMPARE(window.inputPanel()->inputs().way, LoanWay::Statement);
    // The face's own button stays on the comparison, so it is right when the face is shown again.
    QVERIFY(fixture_->face().findChild<QRadioButton*>(QStringLiteral("optCmpCompare"))->isChecked());
    // Alt+Q on the plan's face reaches the comparison.
    window.activateWindow();
    // Shortcuts go to the active window only, so the key is sent once activation has arrived.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(window.faceShown());
    // Focus has to move into the face as well; otherwise keys would still go to the plan's boxes
    // behind it.
    QVERIFY(fixture_->face().isAncestorOf(QApplication::focusWidget()));
}

void ComparisonWindowTest::aScreenReaderFindsTheThreeWays() {
    // The comparison is the third of the loan's ways: among the radio buttons a screen reader
    // lists in the plan's 「いまのローン」, before the face was ever shown and after it was.
    plan::PlanWindow& window = fixture_->window();
    QWidget* ways = window.inputPanel()->findChild<QWidget*>(QStringLiteral("grpLoan"));
    QVERIFY(ways);
    const QStringList expected = {QStringLiteral("契約内容から"), QStringLiteral("返済予定表の残高から"),
                                  QStringLiteral("借り換え先を比べる")};
    QCOMPARE(tavrelo::testing::ShownNames(ways, QAccessible::RadioButton), expected);
    QCOMPARE(tavrelo::testing::ShownNames(ways, QAccessible::CheckBox), QStringList());
    auto* compare = window.inputPanel()->findChild<QRadioButton*>(QStringLiteral("optCompare"));
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(window.faceShown());
    QTest::mouseClick(fixture_->face().findChild<QRadioButton*>(QStringLiteral("optCmpContract")), Qt::LeftButton);
    QVERIFY(!window.faceShown());
    // Back on the plan's face the third way is offered again, not checked, and the plan's own
    // way is the one chosen.
    QCOMPARE(tavrelo::testing::ShownNames(ways, QAccessible::RadioButton), expected);
    QVERIFY(!compare->isChecked());
    QVERIFY(!QAccessible::queryAccessibleInterface(compare)->state().checked);
    QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("optContract"))->isChecked());
    QCOMPARE(window.inputPanel()->inputs().way, LoanWay::Contract);
    // Chosen twice in a row, it still leads to the face and is left unchecked.
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(window.faceShown());
    window.showFace(false);
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(window.faceShown());
    QVERIFY(!compare->isChecked());
}

// Fails with the path of each control a screen reader could not name.
#define VerifyAllNamed(top)                                                          \
    do {                                                                             \
        const QStringList faults = tavrelo::testing::UnnamedControls(top);           \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));     \
    } while (false)

void ComparisonWindowTest::aScreenReaderNamesEveryControl() {
    // Walked as a screen reader walks the window: the plan's face with the third way, then the
    // comparison with the example's offers, scenarios and early repayments, and with a check
    // failing (the lists' labels must not follow what they show).
    plan::PlanWindow& window = fixture_->window();
    VerifyAllNamed(&window);
    window.showFace(true);
    QVERIFY(fixture_->face().resultsCurrent());
    VerifyAllNamed(&window);
    Box(fixture_->face(), QStringLiteral("current.rate"))->setText(QStringLiteral("1.5x"));
    QTRY_VERIFY(!fixture_->face().recalculationPending());
    QVERIFY(!fixture_->face().resultsCurrent());
    VerifyAllNamed(&window);
}

void ComparisonWindowTest::everyControlIsNamedAndAccessKeysDoNotClash() {
    ComparisonFace& face = fixture_->face();
    QHash<QChar, QString> keys;
    for (QWidget* widget : face.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QTableView*>(widget);
        // Qt's own parts of a control (a table's corner button, a list's popup) are named by Qt.
        if (!control || qobject_cast<QComboBox*>(widget->parent()) || qobject_cast<QAbstractItemView*>(widget->parent()))
            continue;
        if (widget->objectName().startsWith(QLatin1String("qt_"))) continue;
        QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    QList<QString> captions;
    for (QAbstractButton* button : face.findChildren<QAbstractButton*>()) captions << button->text();
    for (QLabel* label : face.findChildren<QLabel*>())
        if (label->buddy()) captions << label->text();
    for (const QString& caption : captions) {
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= caption.size()) continue;
        const QChar key = caption.at(amp + 1).toUpper();
        QVERIFY2(!keys.contains(key), qPrintable(caption + QStringLiteral(" / ") + keys.value(key)));
        keys.insert(key, caption);
    }
    // The window's menus are reached by F and H.
    QVERIFY(!keys.contains(QLatin1Char('F')));
    QVERIFY(!keys.contains(QLatin1Char('H')));
    // Tab goes through the boxes in reading order.
    const QList<QWidget*> chain = face.focusChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (chain[i - 1]->focusPolicy() & Qt::TabFocus) QCOMPARE(chain[i - 1]->nextInFocusChain() != nullptr, true);
    QCOMPARE(Box(face, QStringLiteral("refinance"))->nextInFocusChain(), Box(face, QStringLiteral("current.balance")));
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is made
// linear first, then weighted, with green counting most.
double Luminance(const QColor& colour) {
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The WCAG contrast ratio. The brighter colour goes on top, so the order of the arguments doesn't
// matter; black on white gives 1.05 / 0.05 = 21, and equal colours give 1.
double Contrast(const QColor& a, const QColor& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace

void ComparisonWindowTest::lossesAndMessagesReadOnLightAndDark() {
    ComparisonFace& face = fixture_->face();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    for (const QPalette& palette : {QApplication::palette(), dark}) {
        face.setPalette(palette);
        Box(face, QStringLiteral("current.months"))->setText(QStringLiteral("x"));
        Box(face, QStringLiteral("current.months"))->setText(QStringLiteral("279"));
        // A loss in the grid and a failing box's text, on the table's and the box's background.
        const QModelIndex loss = Grid(face)->index(1, 1);
        QVERIFY(loss.data().toString().contains(QStringLiteral("（損）")));
        const QColor red = loss.data(Qt::ForegroundRole).value<QColor>();
        QVERIFY2(Contrast(red, GridView(face)->palette().color(QPalette::Base)) >= 4.5,
                 qPrintable(red.name() + QStringLiteral(" on ") + GridView(face)->palette().color(QPalette::Base).name()));
        QVERIFY(Contrast(red, face.palette().color(QPalette::Window)) >= 4.5);
        Box(face, QStringLiteral("current.months"))->setText(QStringLiteral("x"));
        QLabel* message = face.findChild<QLabel*>(QStringLiteral("msgCmpMonths"));
        QVERIFY(Contrast(message->palette().color(QPalette::WindowText), message->palette().color(QPalette::Window)) >= 4.5);
        Box(face, QStringLiteral("current.months"))->setText(QStringLiteral("279"));
    }
}

void ComparisonWindowTest::chartFollowsWhenItComesIntoView() {
    ComparisonFace& face = fixture_->face();
    fixture_->window().showFace(true);
    face.updateChartNow();
    QCOMPARE(ChartLines(face, "serCmpPayment").size(), 4);
    // An offer added while the chart is out of view: the chart shows it once it is painted.
    Offers(face)->addOffer(0);
    // Scrolled to once the new row has grown the tables above it.
    QTRY_VERIFY(!face.recalculationPending());
    QCOMPARE(ChartLines(face, "serCmpPayment").size(), 4);
    QWidget* chart = face.findChild<QWidget*>(QStringLiteral("chtCmp"));
    auto* area = fixture_->window().findChild<QScrollArea*>(QStringLiteral("scrFace"));
    // Scrolled to again until it is in view: the offer's row moves it down once laid out.
    QTRY_VERIFY((area->ensureWidgetVisible(chart), ChartLines(face, "serCmpPayment").size() == 5));
    QCOMPARE(ChartLines(face, "serCmpPayment").at(2)->name(), QStringLiteral("『変動』"));
}

// The example's offers: 変動 at 0.6 %, 10年固定 (after it 0.9 %), 全期間固定 at 1.9 %.
void ComparisonWindowTest::rateAfterTheFixedPeriodStartsFromTheVariableRate() {
    ComparisonFace& face = fixture_->face();
    OffersModel& offers = *Offers(face);
    const int fixedPeriod = 2;  // the kind list: 全期間固定, 変動, 固定期間選択
    QCOMPARE(offers.index(2, OfferKind).data(Qt::EditRole).toInt(), 0);
    // Made a fixed period: the rate after it is the table's first variable offer's.
    offers.setData(offers.index(2, OfferKind), fixedPeriod, Qt::EditRole);
    QCOMPARE(offers.offers()[2].afterRate, QStringLiteral("0.6"));
    // One that has its rate after the period keeps it.
    offers.setData(offers.index(1, OfferKind), 0, Qt::EditRole);
    offers.setData(offers.index(1, OfferKind), fixedPeriod, Qt::EditRole);
    QCOMPARE(offers.offers()[1].afterRate, QStringLiteral("0.9"));
    // With no variable offer, the cell stays empty and its message says what to type.
    offers.setData(offers.index(0, OfferKind), 0, Qt::EditRole);
    offers.setData(offers.index(2, OfferAfterRate), QString(), Qt::EditRole);
    offers.setData(offers.index(2, OfferKind), 0, Qt::EditRole);
    offers.setData(offers.index(2, OfferKind), fixedPeriod, Qt::EditRole);
    QCOMPARE(offers.offers()[2].afterRate, QString());
    offers.setData(offers.index(2, OfferFixedYears), QStringLiteral("10"), Qt::EditRole);
    QTRY_VERIFY(!face.recalculationPending());
    QCOMPARE(face.failingField(), QStringLiteral("offers[2].after_rate"));
    QVERIFY2(face.reading().message.contains(QStringLiteral("見積もりにないときは、その銀行のいまの変動金利を入力してください。")),
             qPrintable(face.reading().message));
}

void ComparisonWindowTest::paymentsLeftAreReadAsAStatementGivesThem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("months");  // years × 12 + months
    QTest::newRow("a count") << "326" << 326;
    QTest::newRow("years and months") << "27年2か月" << 326;
    QTest::newRow("years") << "27年" << 324;
    QTest::newRow("months") << "300か月" << 300;  // months alone (「2か月」 too: the core's test)
}

void ComparisonWindowTest::paymentsLeftAreReadAsAStatementGivesThem() {
    QFETCH(QString, typed);
    QFETCH(int, months);
    ComparisonFace& face = fixture_->face();
    Box(face, QStringLiteral("current.months"))->setText(typed);
    QTRY_VERIFY(!face.recalculationPending());
    QVERIFY2(face.resultsCurrent(), qPrintable(face.reading().message));
    QCOMPARE(face.reading().input->current.months, months);
    QCOMPARE(Box(face, QStringLiteral("current.months"))->text(), typed);  // kept as typed
}

// Eight offers, light and dark: every line has an entry in the legend, the legend is as tall
// as its entries need at its width (none cut), and no two lines share a colour and a stroke.
// The text alternative names each loan's highest payment, as its schedule has it, and the
// month each offer's advantage turns, as the core's break-even has it.
void ComparisonWindowTest::chartLegendShowsEveryLineApart() {
    ComparisonFace& face = fixture_->face();
    fixture_->window().showFace(true);
    while (Offers(face)->rowCount() < kMaxOffers) Offers(face)->addOffer(0);
    for (int i = 0; i < kMaxOffers; ++i)
        Offers(face)->setData(Offers(face)->index(i, OfferName), QStringLiteral("銀行%1").arg(i + 1), Qt::EditRole);
    QTRY_VERIFY(face.resultsCurrent());
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    auto* legend = face.findChild<ChartLegend*>(QStringLiteral("lgdCmpChart"));
    QVERIFY(legend);
    for (const QPalette& palette : {QApplication::palette(), dark}) {
        face.setPalette(palette);
        face.updateChartNow();
        const QList<LegendEntry>& entries = legend->entries();
        // The current loan and eight offers, their eight cumulative lines and zero.
        QCOMPARE(entries.size(), 1 + kMaxOffers + kMaxOffers + 1);
        QSet<QString> looks;
        for (const LegendEntry& entry : entries) {
            QVERIFY2(!entry.name.isEmpty(), "an entry without a name");
            const QString look = entry.pen.color().name() + QLatin1Char('/') + QString::number(entry.pen.style()) + QLatin1Char('/') +
                                 QString::number(entry.pen.dashPattern().size());
            QVERIFY2(!looks.contains(look), qPrintable(entry.name + QStringLiteral(" looks like another line: ") + look));
            looks << look;
        }
        QTRY_VERIFY(legend->isVisible());
        QTRY_VERIFY2(legend->height() >= legend->heightForWidth(legend->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(legend->height()).arg(legend->heightForWidth(legend->width()))));
    }
    const ComparisonInput& input = *face.reading().input;
    const QString summary = face.findChild<QWidget*>(QStringLiteral("chtCmp"))->accessibleDescription();
    for (int loan = -1; loan < kMaxOffers; ++loan) {
        std::int64_t highest = 0;
        for (const LedgerMonth& row : LoanRows(input, 0, loan)) highest = std::max(highest, row.monthlyInForce);
        const QString name = loan < 0 ? QStringLiteral("いまのローン") : QStringLiteral("『銀行%1』").arg(loan + 1);
        QVERIFY2(summary.contains(name + QStringLiteral("は")) && summary.contains(Grouped(highest) + QStringLiteral("円")),
                 qPrintable(summary));
    }
    for (int offer = 0; offer < kMaxOffers; ++offer) {
        const std::optional<MonthIndex> even = face.result().offers[static_cast<std::size_t>(offer)].scenarios[0].breakEven;
        const QString name = QStringLiteral("『銀行%1』").arg(offer + 1);
        if (even)
            QVERIFY2(summary.contains(name + QStringLiteral("は%1年%2月から得").arg(YearOf(*even)).arg(MonthOf(*even))) ||
                         summary.contains(name + QStringLiteral("は初めから得")),
                     qPrintable(summary));
        else
            QVERIFY2(summary.contains(name + QStringLiteral("は最後まで得になりません")), qPrintable(summary));
    }
}

void ComparisonWindowTest::scheduleOfAChosenLoanAndScenario() {
    ComparisonFace& face = fixture_->face();
    fixture_->window().showFace(true);
    auto* tabs = face.findChild<QTabWidget*>(QStringLiteral("tabCmp"));
    tabs->setCurrentIndex(1);
    fixture_->window().findChild<QScrollArea*>(QStringLiteral("scrFace"))->ensureWidgetVisible(tabs);
    face.findChild<QComboBox*>(QStringLiteral("cboCmpScheduleLoan"))->setCurrentIndex(1);      // 『変動』
    face.findChild<QComboBox*>(QStringLiteral("cboCmpScheduleScenario"))->setCurrentIndex(1);  // rising
    const ComparisonInput& input = *face.reading().input;
    const std::vector<LedgerMonth> rows = LoanRows(input, 1, 0);
    QTRY_COMPARE(LoanSchedule(face)->rowCount(), static_cast<int>(rows.size()));
    const LoanScheduleModel& model = *LoanSchedule(face);
    // July 2032, after the first review: the payment, its interest and principal, the balance.
    const int t = 66;
    QCOMPARE(model.index(t, LoanScheduleModel::Month).data().toString(), QStringLiteral("2032-07"));
    QCOMPARE(model.index(t, LoanScheduleModel::Payment).data().toString(), Grouped(rows[t].Payment()));
    QCOMPARE(model.index(t, LoanScheduleModel::Interest).data().toString(), Grouped(rows[t].interest));
    QCOMPARE(model.index(t, LoanScheduleModel::Principal).data().toString(), Grouped(rows[t].principal));
    QCOMPARE(model.index(t, LoanScheduleModel::Unpaid).data().toString(), Grouped(rows[t].unpaid));
    QCOMPARE(model.index(t, LoanScheduleModel::Balance).data().toString(), Grouped(rows[t].balance));
    QCOMPARE(model.index(t, LoanScheduleModel::Rate).data().toString(), QStringLiteral("2.1"));  // 0.6 % and six rises of 0.25
    // Copied as tab-separated rows with the column titles, the figures as plain numbers that a
    // spreadsheet reads.
    ScheduleViewOf(face)->selectRow(t);
    const QString copied = ScheduleViewOf(face)->selectionText();
    QVERIFY2(copied.startsWith(QStringLiteral("年月\t金利（％）\t返済額（円）\t利息（円）\t元金（円）\t未払利息（円）\t残高（円）\n")),
             qPrintable(copied));
    QVERIFY2(copied.contains(QStringLiteral("2032-07\t2.1\t") + QString::number(rows[t].Payment()) + QLatin1Char('\t')), qPrintable(copied));
}

void ComparisonWindowTest::screenReaderHearsRowColumnAndValue() {
    ComparisonFace& face = fixture_->face();
    fixture_->window().showFace(true);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(GridView(face));
    QVERIFY(grid);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 3);
    QAccessibleInterface* cell = table->cellAt(2, 1);  // 『10年固定』 in the rising scenario
    QVERIFY(cell);
    QVERIFY2(cell->text(QAccessible::Name).contains(QStringLiteral("-1,823,214円（損）")), qPrintable(cell->text(QAccessible::Name)));
    QAccessibleTableCellInterface* where = cell->tableCellInterface();
    QVERIFY(where);
    // Its offer and scenario, as the screen reader's table navigation reads them.
    QCOMPARE(where->rowIndex(), 2);
    QCOMPARE(where->columnIndex(), 1);
    QCOMPARE(Grid(face)->headerData(2, Qt::Vertical, Qt::AccessibleTextRole).toString(), QStringLiteral("『10年固定』"));
    QCOMPARE(Grid(face)->headerData(1, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QStringLiteral("毎年 +0.25 %（8年）"));

    // A failing offer's cell tells why in its description, as a failing box does; every box
    // says what it wants (いまの金利 too).
    Offers(face)->setData(Offers(face)->index(1, OfferRate), QStringLiteral("1.2x"), Qt::EditRole);
    QTRY_VERIFY(!face.recalculationPending());
    QAccessibleInterface* offers = QAccessible::queryAccessibleInterface(OffersView(face));
    QVERIFY(offers && offers->tableInterface());
    QAccessibleInterface* failing = offers->tableInterface()->cellAt(1, OfferRate);
    QVERIFY(failing);
    QCOMPARE(failing->text(QAccessible::Description), face.reading().message);
    QAccessibleInterface* rate = QAccessible::queryAccessibleInterface(face.findChild<QLineEdit*>(QStringLiteral("txtCmpRate")));
    QVERIFY(!rate->text(QAccessible::Description).isEmpty());
}

void ComparisonWindowTest::f1OpensTheHelpAtTheComparisonPage() {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    // F1 is sent to the window as a key press, so the window has to be active before the help can
    // answer it.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    // The viewer is looked up by name among the window's children after the key has been sent, so
    // pressing F1 has to have created it by then.
    auto* viewer = window.findChild<HelpViewer*>(QStringLiteral("comparisonHelp"));
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY2(viewer->isHelpLoaded(), "the help file is copied next to the test");
    QCOMPARE(viewer->currentPage().fileName(), QStringLiteral("plan_compare.html"));
    viewer->close();
}

// The face scrolls: a table or box reached by its access key comes into view, as one reached
// by Tab does (the face's scrolling area was not among those that followed the focus, so
// 「借り換え先の一覧」 took the focus below the window's bottom edge at 1024 × 768).
void ComparisonWindowTest::accessKeysBringTheirControlsIntoView() {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    window.resize(1024, 600);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const struct {
        Qt::Key key;
        const char* control;
    } cases[] = {{Qt::Key_0, "tblCmpScenarios"}, {Qt::Key_R, "txtCmpRefinance"}, {Qt::Key_4, "tblCmpOffers"},
                 {Qt::Key_0, "tblCmpScenarios"}};
    for (const auto& each : cases) {
        QTest::keyClick(&window, each.key, Qt::AltModifier);
        QWidget* control = QApplication::focusWidget();
        QVERIFY(control);
        QCOMPARE(control->objectName(), QString::fromLatin1(each.control));
        QTRY_VERIFY2(!control->visibleRegion().isEmpty(), each.control);
    }
}

}  // namespace tavrelo::comparison::testing

// Supplies main() with a QApplication and runs the slots. The include below it is needed because
// the class with Q_OBJECT is defined in a .cpp file, so its generated code has to be compiled in
// here.
QTEST_MAIN(tavrelo::comparison::testing::ComparisonWindowTest)
#include "comparison_window_test.moc"
