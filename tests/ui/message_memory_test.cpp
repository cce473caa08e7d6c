// Window test: the memory a long session of failing Calculates holds stays flat.
// SPDX-License-Identifier: MIT

#include <malloc.h>

#include <QEvent>

#include "flat_style.h"
#include "ui_test_support.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// The program's style with icons on the buttons of dialogs, as the desktops' own themes
// (GNOME, KDE, the generic X11 one) ask for; the offscreen platform asks for none.
class ButtonIconStyle : public FlatStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return FlatStyle::styleHint(hint, option, widget, returnData);
    }
};

// Closes every message box with OK once its button has been painted, as a user would; a
// box closed before it is painted would leave out the pictures its painting caches.
class PaintedBoxCloser : public QObject {
public:
    PaintedBoxCloser() { qApp->installEventFilter(this); }
    ~PaintedBoxCloser() override { qApp->removeEventFilter(this); }
    int closed = 0;
    int withButtonIcon = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) showing_ = box;
        } else if (event->type() == QEvent::Paint && showing_) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && button == showing_->button(QMessageBox::Ok)) {
                ++closed;
                if (!button->icon().isNull()) ++withButtonIcon;
                QTimer::singleShot(0, showing_, [box = showing_] { box->done(QMessageBox::Ok); });
                showing_ = nullptr;
            }
        }
        return false;
    }

private:
    QMessageBox* showing_ = nullptr;
};

// Bytes the allocator has handed out and not had back, mapped blocks included.
double MemoryInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

}  // namespace

class MessageMemoryTest : public WindowTest {
    Q_OBJECT

    void failCalculates(int times) {
        auto* calculate = Control<QPushButton>(window_.get(), "cmdSimulation");
        for (int i = 0; i < times; ++i) calculate->click();
    }

private slots:
    void failingCalculatesHoldConstantMemory_data() {
        QTest::addColumn<bool>("buttonIcons");
        QTest::newRow("buttons without icons") << false;
        QTest::newRow("buttons with icons") << true;
    }

    // Every failing Calculate shows a message box; thousands of them must not each leave
    // something behind (with icons on the buttons, each box's OK picture stayed in Qt's
    // pixmap cache: about 2 KB a box).
    void failingCalculatesHoldConstantMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps freed memory back and does not report it here");
#endif
        QFETCH(bool, buttonIcons);
        if (buttonIcons) {
            QApplication::setStyle(new ButtonIconStyle);
        } else {
            QApplication::setStyle(new FlatStyle);
        }
        SetBoxText(window_.get(), "txtDebt", "50");  // below the accepted range
        PaintedBoxCloser closer;
        constexpr int kWarmUp = 300;  // fonts, layouts and the style's caches fill once
        failCalculates(kWarmUp);
        const double before = MemoryInUse();
        constexpr int kBoxes = 3000;
        failCalculates(kBoxes);
        const double after = MemoryInUse();

        QCOMPARE(closer.closed, kWarmUp + kBoxes);
        QCOMPARE(closer.withButtonIcon, buttonIcons ? kWarmUp + kBoxes : 0);
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
        const double ratio = after / before;
        qInfo("memory in use: %.0f bytes, then %.0f after %d more boxes (ratio %.4f)", before,
              after, kBoxes, ratio);
        // A few bytes a box would already exceed this over three thousand boxes.
        QVERIFY2(ratio < 1.02, qPrintable(QString::number(ratio)));
    }
};

QTEST_MAIN(MessageMemoryTest)
#include "message_memory_test.moc"
