// The comparison face laid out as a larger desktop font and the common window sizes give it:
// no figure cut, no results table scrolling inside itself, the answer on the first screen,
// the chart's axis titles whole.
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "comparison_test_support.h"
#include "plan_look.h"

namespace tavrelo::comparison::testing {
namespace {

// The worked example with `count` offers: its three, then copies of them under other names.
QByteArray ExampleWithOffers(int count) {
    QJsonObject document = QJsonDocument::fromJson(kWorkedComparison).object();
    const QJsonArray three = document.value(QStringLiteral("offers")).toArray();
    QJsonArray offers;
    for (int i = 0; i < count; ++i) {
        QJsonObject offer = three.at(i % three.size()).toObject();
        if (i >= three.size()) offer.insert(QStringLiteral("name"), QStringLiteral("銀行%1").arg(i + 1));
        offers.append(offer);
    }
    document.insert(QStringLiteral("offers"), offers);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// What a cell's text needs: its widest line in the cell's font, and the margin the style keeps
// on each side of an item's text.
int TextWidth(const QTableView& view, const QModelIndex& index) {
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
    int widest = 0;
    for (const QString& line : index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return widest + 2 * margin;
}

// A widget's rectangle in the scrolled area's viewport, as it is on the screen now.
QRect InViewport(const QWidget& widget, const QScrollArea& area) {
    return QRect(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
}

}  // namespace

class ComparisonLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        plan::InstallPlanLook();
        setPointSize(12);
    }
    void init() { fixture_ = std::make_unique<FaceFixture>(); }
    void cleanup() { fixture_.reset(); }

    void nothingCutAtEverySize_data();
    void nothingCutAtEverySize();
    void answerSeenWithoutScrolling_data();
    void answerSeenWithoutScrolling();
    void scenariosStackWhereNarrow_data();
    void scenariosStackWhereNarrow();

private:
    // A desktop theme's larger font (12 pt), or Qt's own (9 pt).
    static void setPointSize(qreal points) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    // The face shown at `size` with `offers` offers, recalculated and laid out.
    ComparisonFace& showAt(QSize size, int offers);
    std::unique_ptr<FaceFixture> fixture_;
};

ComparisonFace& ComparisonLayoutTest::showAt(QSize size, int offers) {
    plan::PlanWindow& window = fixture_->window();
    window.showFace(true);
    window.resize(size);
    ComparisonFace& face = fixture_->face();
    const QString error = fixture_->open(ExampleWithOffers(offers));
    if (!error.isEmpty()) qWarning("%s", qPrintable(error));
    if (!QTest::qWaitFor([&face] { return face.resultsCurrent(); })) qWarning("the face did not calculate");
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return face;
}

void ComparisonLayoutTest::nothingCutAtEverySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("offers");
    QTest::addColumn<qreal>("points");
    for (const QSize size : {QSize(1024, 768), QSize(800, 600), QSize(2560, 1440)})
        for (const int offers : {3, 8})
            QTest::addRow("%dx%d, %d offers", size.width(), size.height(), offers) << size << offers << qreal(12);
    // Qt's own font, where the details table scrolled sideways inside itself.
    QTest::newRow("1000x720, 3 offers, 9 pt") << QSize(1000, 720) << 3 << qreal(9);
}

// Each results table as wide as its widest figure: every column holds its cells' and its
// title's text whole, and no table scrolls sideways inside itself (the face scrolls as one
// when the window is narrower than a table). The chart's side axes' titles are drawn whole
// along the plot, not cut to 「毎月の返済…」 for want of height.
void ComparisonLayoutTest::nothingCutAtEverySize() {
    QFETCH(QSize, size);
    QFETCH(int, offers);
    QFETCH(qreal, points);
    if (points != QApplication::font().pointSizeF()) {
        fixture_.reset();
        setPointSize(points);
        fixture_ = std::make_unique<FaceFixture>();
    }
    const auto restore = qScopeGuard([] { setPointSize(12); });
    ComparisonFace& face = showAt(size, offers);
    QCOMPARE(Grid(face)->rowCount(), offers + 1);
    for (const char* name : {"tblCmpGrid", "tblCmpDetails", "tblCmpCosts", "tblCmpCredit"}) {
        auto* view = Child<QTableView>(face, name);
        QAbstractItemModel* model = view->model();
        QVERIFY2(!view->horizontalScrollBar()->isVisible(), name);
        QVERIFY2(view->horizontalScrollBar()->maximum() == 0, name);
        for (int column = 0; column < model->columnCount(); ++column) {
            // A title may take two lines, each whole: wrapped at its column's width, the
            // title is no taller than the header.
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const QFontMetrics titleMetrics = view->horizontalHeader()->fontMetrics();
            const QRect wrapped = titleMetrics.boundingRect(QRect(0, 0, view->columnWidth(column), 1 << 16),
                                                            Qt::TextWordWrap, title);
            QVERIFY2(wrapped.width() <= view->columnWidth(column) && wrapped.height() <= view->horizontalHeader()->height(),
                     qPrintable(QStringLiteral("%1 「%2」").arg(QString::fromLatin1(name), title)));
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                QVERIFY2(view->columnWidth(column) >= TextWidth(*view, cell),
                         qPrintable(QStringLiteral("%1 「%2」: %3 < %4")
                                        .arg(QString::fromLatin1(name), cell.data().toString())
                                        .arg(view->columnWidth(column))
                                        .arg(TextWidth(*view, cell))));
            }
        }
        // As tall as its titles and rows: no strip kept under them for a scroll bar.
        QCOMPARE(view->height(), 2 * view->frameWidth() + view->horizontalHeader()->height() +
                                     view->verticalHeader()->length());
        // Whole inside the face, which the window scrolls.
        QVERIFY2(view->mapTo(&face, QPoint(view->width(), 0)).x() <= face.width(), name);
    }

    auto* area = fixture_->window().findChild<QScrollArea*>(QStringLiteral("scrFace"));
    auto* chartView = Child<QChartView>(face, "chtCmp");
    area->ensureWidgetVisible(chartView);
    QApplication::processEvents();
    face.updateChartNow();
    QApplication::processEvents();
    QStringList drawn;
    for (QGraphicsItem* item : chartView->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) drawn << text->toPlainText();
    for (QAbstractAxis* axis : chartView->chart()->axes())
        QVERIFY2(drawn.contains(axis->titleText()),
                 qPrintable(axis->titleText() + QStringLiteral(" drawn as: ") + drawn.join(QStringLiteral(" | "))));
}

void ComparisonLayoutTest::answerSeenWithoutScrolling_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("offers");
    QTest::addColumn<int>("columns");
    QTest::newRow("1024x768, 3 offers") << QSize(1024, 768) << 3 << 1;
    QTest::newRow("1024x768, 8 offers") << QSize(1024, 768) << 8 << 1;
    QTest::newRow("1600x900, 3 offers") << QSize(1600, 900) << 3 << 2;
    QTest::newRow("2560x1440, 8 offers") << QSize(2560, 1440) << 8 << 3;
}

// At the window's first scroll position the headline sentence is on the screen whole, and with
// three offers the whole grid: beside the inputs when the width holds both (and the figures
// beside the answer on a wide screen), above them when it does not, the inputs following at
// once (not after every figure).
void ComparisonLayoutTest::answerSeenWithoutScrolling() {
    QFETCH(QSize, size);
    QFETCH(int, offers);
    QFETCH(int, columns);
    ComparisonFace& face = showAt(size, offers);
    auto* area = fixture_->window().findChild<QScrollArea*>(QStringLiteral("scrFace"));
    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QRect viewport = area->viewport()->rect();
    const QRect sentence = InViewport(*Child<QWidget>(face, "lblCmpSentence"), *area);
    QVERIFY2(viewport.contains(sentence), qPrintable(QStringLiteral("sentence at %1,%2 %3×%4")
                                                           .arg(sentence.x()).arg(sentence.y())
                                                           .arg(sentence.width()).arg(sentence.height())));
    const QRect grid = InViewport(*GridView(face), *area);
    if (offers == 3)
        QVERIFY2(viewport.contains(grid), qPrintable(QStringLiteral("grid down to %1").arg(grid.bottom())));
    else
        QVERIFY(viewport.contains(grid.topLeft()));
    const QRect loan = InViewport(*Child<QWidget>(face, "grpCmpLoan"), *area);
    const QRect figures = InViewport(*Child<QWidget>(face, "tblCmpDetails"), *area);
    if (columns == 3) {
        QVERIFY(grid.left() > loan.right());
        QVERIFY(figures.left() > grid.right());
    } else if (columns == 2) {
        QVERIFY(grid.left() > loan.right());
        QVERIFY(figures.top() > grid.bottom());
    } else {
        QVERIFY(loan.top() > grid.bottom());
        QVERIFY(figures.top() > loan.bottom());
    }
}

void ComparisonLayoutTest::scenariosStackWhereNarrow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("800x600") << QSize(800, 600) << true;
    QTest::newRow("1600x900") << QSize(1600, 900) << false;
}

// At 800 px with a 12 pt font the scenarios' list and their changes side by side were wider
// than the window, so the inputs ran past its right edge: there they stand one above the
// other, and every input is within the window's width: nothing to scroll sideways.
void ComparisonLayoutTest::scenariosStackWhereNarrow() {
    QFETCH(QSize, size);
    QFETCH(bool, stacked);
    ComparisonFace& face = showAt(size, 3);
    auto* area = fixture_->window().findChild<QScrollArea*>(QStringLiteral("scrFace"));
    area->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QRect list = InViewport(*Child<QWidget>(face, "tblCmpScenarios"), *area);
    const QRect changes = InViewport(*Child<QWidget>(face, "tblCmpChanges"), *area);
    if (stacked)
        QVERIFY(changes.top() > list.bottom());
    else
        QVERIFY(changes.left() > list.right());
    QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    for (const char* name : {"grpCmpLoan", "grpCmpBorrower", "grpCmpTax", "grpCmpOffers", "grpCmpScenarios", "grpCmpPrepayments"}) {
        const QRect group = InViewport(*Child<QWidget>(face, name), *area);
        QVERIFY2(group.right() <= area->viewport()->width(),
                 qPrintable(QStringLiteral("%1 reaches %2 of %3").arg(QString::fromLatin1(name)).arg(group.right())
                                .arg(area->viewport()->width())));
    }
}

}  // namespace tavrelo::comparison::testing

QTEST_MAIN(tavrelo::comparison::testing::ComparisonLayoutTest)
#include "comparison_layout_test.moc"
