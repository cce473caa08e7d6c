// The comparison face's early repayments driven offscreen: the row of the same money, the
// grid's rows and ★ against the core, a refused amount shown at its cell, an offer's cash that
// follows its offer, the schedule of a repayment, and what files and a restart keep.
// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "comparison.h"
#include "comparison_document.h"
#include "comparison_test_support.h"
#include "offers_model.h"
#include "plan_look.h"
#include "prepayments_model.h"
#include "results_models.h"

namespace tavrelo::comparison::testing {

class PrepaymentsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plan::InstallPlanLook(); }
    void init() { fixture_ = std::make_unique<FaceFixture>(); }
    void cleanup() { fixture_.reset(); }

    void sameMoneyRowWeighsTheBestOffersCash();
    void sameMoneyFallsBackToTheLeastCash();
    void refusedAmountIsShownAtItsCell();
    void anOffersCashFollowsItsOffer();
    void scheduleShowsTheRepaymentsMonths();
    void filesAndRestartKeepThem();

private:
    void clickButton(const char* name) {
        QTest::mouseClick(fixture_->face().findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void settle() { QVERIFY(QTest::qWaitFor([this] { return !fixture_->face().recalculationPending(); })); }

    std::unique_ptr<FaceFixture> fixture_;
};

// The worked example: 変動 gains most if rates stay (1,948,448 円), and its cash of 909,696 円
// repaid early, shortening the term, gains 321,471 円 in every scenario: more than any offer if
// rates rise (the issue's figures, checked by hand in the core's tests).
void PrepaymentsWindowTest::sameMoneyRowWeighsTheBestOffersCash() {
    ComparisonFace& face = fixture_->face();
    PrepaymentsModel& prepayments = *Prepayments(face);
    QCOMPARE(prepayments.rowCount(), 0);
    clickButton("cmdPrepaymentSame");
    QCOMPARE(prepayments.rowCount(), 1);
    const PrepaymentTexts row = prepayments.prepayments()[0];
    QCOMPARE(row.name, QStringLiteral("同じ金額を繰上返済（期間短縮）"));
    QCOMPARE(row.like, 0);
    QCOMPARE(row.kind, PrepaymentKind::Shorten);
    QCOMPARE(prepayments.index(0, PrepaymentLike).data().toString(), QStringLiteral("「変動」の現金と同じ"));
    settle();
    QVERIFY(face.resultsCurrent());
    const GridModel& grid = *Grid(face);
    // The amount it repays, shown beside the offer it follows.
    QCOMPARE(prepayments.index(0, PrepaymentAmount).data().toString(), QStringLiteral("（909,696）"));
    // Staying's row first, then the offers, then the early repayment.
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("『同じ金額を繰上返済（期間短縮）』"));
    QCOMPARE(grid.cellText(4, 0), Advantage(321'471) + QStringLiteral("（2027年1月から得）"));
    // ★: 変動 if rates stay, the early repayment where they rise.
    QVERIFY(grid.index(1, 0).data().toString().startsWith(QStringLiteral("★ ")));
    QVERIFY(grid.index(4, 1).data().toString().startsWith(QStringLiteral("★ ")));
    QVERIFY(grid.index(4, 2).data().toString().startsWith(QStringLiteral("★ ")));
    QVERIFY(!grid.index(4, 0).data().toString().startsWith(QStringLiteral("★ ")));
    QVERIFY2(face.sentence().startsWith(QStringLiteral("『同じ金額を繰上返済（期間短縮）』なら、どのシナリオでも 321,471円の得です。")),
             qPrintable(face.sentence()));
    // The details: the cash it takes and the payment that stays.
    const DetailsModel& details = *Details(face);
    QCOMPARE(details.rowCount(), 5);
    QCOMPARE(details.index(4, DetailsModel::Cash).data().toString(), Grouped(909'696) + QStringLiteral("円"));
    QCOMPARE(details.index(4, DetailsModel::FirstPayment).data().toString(), Grouped(107'485) + QStringLiteral("円"));
    // No first payment's month: the ten-year rule was not checked, and the face says so; given,
    // 2018-03 leaves 374 months, and the warning goes.
    QVERIFY2(Warnings(face)->text().contains(QStringLiteral("確かめていません")), qPrintable(Warnings(face)->text()));
    Box(face, QStringLiteral("current.first_payment"))->setText(QStringLiteral("2018-03"));
    settle();
    QVERIFY(!Warnings(face)->text().contains(QStringLiteral("10年未満")));
    // The table holds four.
    for (int i = 0; i < 6; ++i) clickButton("cmdPrepaymentAdd");
    QCOMPARE(prepayments.rowCount(), kMaxPrepaymentRows);
    PrepaymentsView(face)->setCurrentIndex(prepayments.index(1, PrepaymentName));
    clickButton("cmdPrepaymentRemove");
    QCOMPARE(prepayments.rowCount(), kMaxPrepaymentRows - 1);
    clickButton("cmdPrepaymentDuplicate");
    QCOMPARE(prepayments.rowCount(), kMaxPrepaymentRows);
    settle();
    QCOMPARE(Grid(face)->rowCount(), 1 + 3 + kMaxPrepaymentRows);
}

// Where no offer gains if rates stay, the row takes the offer with the least cash of at least
// 10,000 円: at 0.5 % fixed, 変動 at 0.45 % with 2.2 % of 20,000,000 円 (440,000 円 and the
// stamp duty 20,000 円) loses; 固定 with 110,000 円 of handling and a stamp duty of 20,000 円
// costs 130,000 円, the least.
void PrepaymentsWindowTest::sameMoneyFallsBackToTheLeastCash() {
    ComparisonFace& face = fixture_->face();
    QCOMPARE(fixture_->open(R"({"refinance":"2027-01","current":{"balance":20000000,"months":240,"rate":0.5},)"
                            R"("offers":[{"name":"変動","kind":"variable","rate":0.45,"handling":"2.2%"},)"
                            R"({"name":"固定","kind":"fixed","rate":0.49,"handling":110000}]})"),
             QString());
    settle();
    QVERIFY(face.result().offers[0].scenarios[0].advantage < 0);
    QVERIFY(face.result().offers[1].scenarios[0].advantage < 0);
    QCOMPARE(face.result().offers[1].costs.cash, 130'000);
    clickButton("cmdPrepaymentSame");
    QCOMPARE(Prepayments(face)->prepayments()[0].like, 1);
    settle();
    QVERIFY(face.resultsCurrent());
    QCOMPARE(face.reading().input->prepayments[0].amount, 130'000);
}

// More than is owed after the refinancing month's payment (25,228,514 円: 25,304,369 less
// January's principal of 75,855 円, by hand) is refused at the amount's cell, in words.
void PrepaymentsWindowTest::refusedAmountIsShownAtItsCell() {
    ComparisonFace& face = fixture_->face();
    PrepaymentsModel& prepayments = *Prepayments(face);
    clickButton("cmdPrepaymentAdd");
    prepayments.setData(prepayments.index(0, PrepaymentAmount), QStringLiteral("25,228,515"), Qt::EditRole);
    settle();
    QVERIFY(!face.resultsCurrent());
    QCOMPARE(face.failingField(), QStringLiteral("prepayments[0].amount"));
    auto* message = face.findChild<QLabel*>(QStringLiteral("msgCmpPrepayments"));
    QVERIFY(message->isVisibleTo(&face));
    // Named as the table labels it, counted from 1, without the document's key.
    QVERIFY2(message->text().startsWith(QStringLiteral("繰上返済 1 行目の金額：")), qPrintable(message->text()));
    QVERIFY2(!message->text().contains(QStringLiteral("amount")), qPrintable(message->text()));
    QVERIFY2(message->text().contains(QStringLiteral("25,228,514 円を超えます")), qPrintable(message->text()));
    QCOMPARE(prepayments.index(0, PrepaymentAmount).data(Qt::ToolTipRole).toString(), face.reading().message);
    // A screen reader reads the cell, through its table, with why it fails.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Child<QTableView>(face, "tblCmpPrepayments"));
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, PrepaymentAmount);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Description), face.reading().message);
    // What was typed stays; a smaller amount is read.
    QCOMPARE(prepayments.prepayments()[0].amount, QStringLiteral("25,228,515"));
    prepayments.setData(prepayments.index(0, PrepaymentAmount), QStringLiteral("25,228,514"), Qt::EditRole);
    settle();
    QVERIFY(face.resultsCurrent());
    QVERIFY(!message->isVisibleTo(&face));
    // A text that is not an amount.
    prepayments.setData(prepayments.index(0, PrepaymentAmount), QStringLiteral("百万"), Qt::EditRole);
    settle();
    QCOMPARE(face.failingField(), QStringLiteral("prepayments[0].amount"));
}

// A row that repays 10年固定's cash keeps naming 10年固定 when an offer above it is removed or
// it is moved; when its own offer is removed, it names none and asks for an amount.
void PrepaymentsWindowTest::anOffersCashFollowsItsOffer() {
    ComparisonFace& face = fixture_->face();
    PrepaymentsModel& prepayments = *Prepayments(face);
    OffersModel& offers = *Offers(face);
    PrepaymentTexts row;
    row.like = 1;
    QVERIFY(prepayments.addPrepayment(-1, row));
    settle();
    const std::int64_t cash = face.result().offers[1].costs.cash;
    QCOMPARE(face.reading().input->prepayments[0].amount, cash);
    offers.moveOffer(1, 1);  // 10年固定 now third
    QCOMPARE(prepayments.prepayments()[0].like, 2);
    offers.removeOffer(0);   // and now second
    QCOMPARE(prepayments.prepayments()[0].like, 1);
    settle();
    QCOMPARE(face.reading().input->offers[1].name, std::string("10年固定"));
    QCOMPARE(face.reading().input->prepayments[0].amount, cash);
    offers.removeOffer(1);
    QCOMPARE(prepayments.prepayments()[0].like, -1);
    settle();
    QCOMPARE(face.failingField(), QStringLiteral("prepayments[0].amount"));
}

// The schedule of the shortened repayment: its first month carries the repayment, its last is
// April 2049 with 11,125 円 (the issue's figures).
void PrepaymentsWindowTest::scheduleShowsTheRepaymentsMonths() {
    ComparisonFace& face = fixture_->face();
    fixture_->window().showFace(true);
    clickButton("cmdPrepaymentSame");
    settle();
    auto* tabs = face.findChild<QTabWidget*>(QStringLiteral("tabCmp"));
    tabs->setCurrentIndex(1);
    fixture_->window().findChild<QScrollArea*>(QStringLiteral("scrFace"))->ensureWidgetVisible(tabs);
    auto* loans = face.findChild<QComboBox*>(QStringLiteral("cboCmpScheduleLoan"));
    QCOMPARE(loans->count(), 5);
    loans->setCurrentIndex(4);
    const LoanScheduleModel& model = *LoanSchedule(face);
    QTRY_COMPARE(model.rowCount(), (2049 - 2027) * 12 + 4);
    QCOMPARE(model.index(0, LoanScheduleModel::Month).data().toString(), QStringLiteral("2027-01 繰上返済 909,696"));
    const int last = model.rowCount() - 1;
    QCOMPARE(model.index(last, LoanScheduleModel::Month).data().toString(), QStringLiteral("2049-04"));
    QCOMPARE(model.index(last, LoanScheduleModel::Payment).data().toString(), Grouped(11'125));
    QCOMPARE(model.index(last, LoanScheduleModel::Balance).data().toString(), QStringLiteral("0"));
}

// A saved comparison and a restart give the early repayments back as typed.
void PrepaymentsWindowTest::filesAndRestartKeepThem() {
    ComparisonFace& face = fixture_->face();
    PrepaymentsModel& prepayments = *Prepayments(face);
    PrepaymentTexts yearly;
    yearly.name = QStringLiteral("毎年50万円");
    yearly.amount = QStringLiteral("500,000");
    yearly.kind = PrepaymentKind::Lower;
    yearly.fee = QStringLiteral("3,300");
    yearly.every = QStringLiteral("12");
    yearly.times = QStringLiteral("5");
    QVERIFY(prepayments.addPrepayment(-1, yearly));
    clickButton("cmdPrepaymentSame");
    Box(face, QStringLiteral("current.first_payment"))->setText(QStringLiteral("2019-04"));
    settle();
    QVERIFY(face.resultsCurrent());
    const ComparisonForm typed = face.form();
    const std::string document = WriteComparisonDocument(*face.reading().input);
    // A restart: the texts as typed.
    fixture_->window().showFace(true);
    fixture_->reopen();
    ComparisonFace& again = fixture_->face();
    QCOMPARE(again.form(), typed);
    // A file: the same comparison, its amounts written out.
    const QString path = fixture_->path(QStringLiteral("saved.json"));
    QCOMPARE(again.saveFile(path), QString());
    again.restoreExample();
    settle();
    QCOMPARE(Prepayments(again)->rowCount(), 0);
    QCOMPARE(again.openFile(path), QString());
    settle();
    QCOMPARE(again.form().prepayments.size(), 2);
    QCOMPARE(again.form().prepayments[1].like, 0);
    QCOMPARE(again.form().text(QStringLiteral("current.first_payment")), QStringLiteral("2019-04"));
    QCOMPARE(WriteComparisonDocument(*again.reading().input), document);
}

}  // namespace tavrelo::comparison::testing

QTEST_MAIN(tavrelo::comparison::testing::PrepaymentsWindowTest)
#include "prepayments_window_test.moc"
