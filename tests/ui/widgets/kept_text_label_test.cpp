// A kept-text label measures and draws its line exactly as QLabel does.
// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QtTest>

#include "kept_text_label.h"
#include "plan_look.h"

using tavrelo::KeptTextLabel;

// Builds a KeptTextLabel and a QLabel from the same inputs and requires identical size hints and
// identical pixels, so QLabel itself is the reference and no expected sizes or images are stored.
// Each data row passes through Drawn twice, once per label type, and the two results are compared.
// A separate test compares size hints alone for wrapped, multi-line and rich texts, then changes
// the text and font of a label that has already been measured.
class KeptTextLabelTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test function, so both label types are measured and drawn under
    // the same look.
    void initTestCase() { tavrelo::plan::InstallPlanLook(); }
    void measuresAndDrawsAsQLabel_data();
    void measuresAndDrawsAsQLabel();
    void leavesOtherTextsToQLabel();
};

namespace {

struct Look {
    Qt::Alignment alignment;
    bool bold;
    QSize size;  // empty: its size hint
    QMargins margins;
    bool enabled;
};

// The label type is the only difference between two calls with the same look. Both pointers are
// written unconditionally, so neither may be null.
template <typename Label>
QImage Drawn(const QString& text, const Look& look, QSize* hint, QSize* least) {
    QWidget window;
    window.resize(400, 120);
    auto* label = new Label(text, &window);
    label->setAlignment(look.alignment);
    QFont font = label->font();
    font.setBold(look.bold);
    label->setFont(font);
    label->setContentsMargins(look.margins);
    label->setEnabled(look.enabled);
    *hint = label->sizeHint();
    *least = label->minimumSizeHint();
    // A default QSize() is -1 by -1 and counts as empty, so such a row is drawn at the label's own
    // hint, which has to be read first.
    label->setGeometry(QRect(QPoint(3, 5), look.size.isEmpty() ? *hint : look.size));
    return label->grab().toImage();
}

}  // namespace

void KeptTextLabelTest::measuresAndDrawsAsQLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("enabled");
    // Alignments travel through the table as int, the column's declared type, and are turned back
    // into Qt::Alignment when the row is read.
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("a figure at its size") << QStringLiteral("29,354,330円") << right << false << QSize() << QMargins() << true;
    QTest::newRow("a figure in a wider, taller cell") << QStringLiteral("-794,510円") << right << false << QSize(157, 31) << QMargins() << true;
    QTest::newRow("a bold date") << QStringLiteral("2030年9月に諸費用を回収") << right << true << QSize(241, 20) << QMargins() << true;
    QTest::newRow("a caption") << QStringLiteral("諸費用を引いた節約額") << left << false << QSize(180, 19) << QMargins() << true;
    QTest::newRow("centred at the top") << QStringLiteral("現状") << int(Qt::AlignHCenter | Qt::AlignTop) << true << QSize(90, 40) << QMargins() << true;
    // Four unequal margins show up a swapped side: 300 by 37 leaves 293 by 30 for the text.
    QTest::newRow("at the bottom, with margins") << QStringLiteral("借り換え時の残高：29,388,696円") << int(Qt::AlignLeft | Qt::AlignBottom) << false << QSize(300, 37) << QMargins(4, 2, 3, 5) << true;
    QTest::newRow("disabled") << QStringLiteral("816,551円") << right << false << QSize(99, 22) << QMargins() << false;
    QTest::newRow("a dash") << QStringLiteral("—") << right << false << QSize(60, 21) << QMargins() << true;
    // At 40 pixels wide the text cannot fit, so the way it is cut off must match too.
    QTest::newRow("narrower than its text") << QStringLiteral("413,881,625円") << right << false << QSize(40, 18) << QMargins() << true;
}

void KeptTextLabelTest::measuresAndDrawsAsQLabel() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, bold);
    QFETCH(QSize, size);
    QFETCH(QMargins, margins);
    QFETCH(bool, enabled);
    const Look look{Qt::Alignment(alignment), bold, size, margins, enabled};
    QSize keptHint, keptLeast, labelHint, labelLeast;
    const QImage kept = Drawn<KeptTextLabel>(text, look, &keptHint, &keptLeast);
    const QImage label = Drawn<QLabel>(text, look, &labelHint, &labelLeast);
    // Hints come before pixels: a row without a size is drawn at its hint, so a wrong hint is
    // reported as such and not as differing images.
    QCOMPARE(keptHint, labelHint);
    QCOMPARE(keptLeast, labelLeast);
    QCOMPARE(kept, label);
}

void KeptTextLabelTest::leavesOtherTextsToQLabel() {
    // Wrapped, rich, several lines, with a shortcut: QLabel's own measures.
    KeptTextLabel wrapped(QStringLiteral("返済額の差に残高の差を加えた額が諸費用を上回ります"));
    wrapped.setWordWrap(true);
    QLabel plainWrapped(wrapped.text());
    plainWrapped.setWordWrap(true);
    QCOMPARE(wrapped.sizeHint(), plainWrapped.sizeHint());
    QCOMPARE(wrapped.minimumSizeHint(), plainWrapped.minimumSizeHint());
    KeptTextLabel lines(QStringLiteral("13,002,098円\n2029年10月から得"));
    QLabel plainLines(lines.text());
    QCOMPARE(lines.sizeHint(), plainLines.sizeHint());
    KeptTextLabel rich(QStringLiteral("<b>太字</b>の文"));
    QLabel plainRich(rich.text());
    QCOMPARE(rich.sizeHint(), plainRich.sizeHint());
    // A new text is measured anew.
    KeptTextLabel figure(QStringLiteral("1円"));
    // Asking for the hint here makes the label measure its first text, so a measure kept past
    // setText would show below.
    const QSize short_ = figure.sizeHint();
    figure.setText(QStringLiteral("1,000,000,000円"));
    // Shows that the hint really moved with the text, besides agreeing with QLabel.
    QVERIFY(figure.sizeHint().width() > short_.width());
    QCOMPARE(figure.sizeHint(), QLabel(figure.text()).sizeHint());
    // So is a new font: the italics of results that are out of date, a larger size.
    QFont font = figure.font();
    font.setItalic(true);
    font.setPointSizeF(font.pointSizeF() * 2);
    figure.setFont(font);
    QLabel plainFigure(figure.text());
    plainFigure.setFont(font);
    QCOMPARE(figure.sizeHint(), plainFigure.sizeHint());
}

QTEST_MAIN(KeptTextLabelTest)
#include "kept_text_label_test.moc"
