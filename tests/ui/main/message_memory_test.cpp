// Window test: message boxes shown again and again hold constant memory, and each comes up
// over its window.
// SPDX-License-Identifier: MIT

#include <malloc.h>

#include <QEvent>
#include <QWindow>
#include <vector>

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
    std::vector<QRect> places;  // of each box's window on the screen, as the platform has it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) showing_ = box;
        } else if (event->type() == QEvent::Paint && showing_) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && button == showing_->button(QMessageBox::Ok)) {
                ++closed;
                if (!button->icon().isNull()) ++withButtonIcon;
                if (places.size() < kPlacesKept) {
                    places.push_back(showing_->windowHandle()->geometry());
                }
                QTimer::singleShot(0, showing_, [box = showing_] { box->done(QMessageBox::Ok); });
                showing_ = nullptr;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kPlacesKept = 10;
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

    // Each round a failing Calculate, and the version box after it when asked for.
    void showBoxes(int rounds, bool versionBoxToo) {
        auto* calculate = Control<QPushButton>(window_.get(), "cmdSimulation");
        for (int i = 0; i < rounds; ++i) {
            calculate->click();
            if (versionBoxToo) window_->showVersion();
        }
    }

private slots:
    void failingCalculatesHoldConstantMemory_data() {
        QTest::addColumn<bool>("buttonIcons");
        QTest::addColumn<bool>("versionBoxToo");
        QTest::newRow("the platform's buttons") << false << false;
        QTest::newRow("buttons with icons") << true << false;
        QTest::newRow("with the version box in turn") << true << true;
    }

    // Every failing Calculate shows a message box; thousands of them must not each leave
    // something behind: a picture in Qt's pixmap cache (a few KB a box, with the window's
    // palette or icons on the buttons), or a connection to the application (about 100 bytes
    // a box shown again).
    void failingCalculatesHoldConstantMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps freed memory back and does not report it here");
#endif
        QFETCH(bool, buttonIcons);
        QFETCH(bool, versionBoxToo);
        if (buttonIcons) {
            QApplication::setStyle(new ButtonIconStyle);
        } else {
            QApplication::setStyle(new FlatStyle);
        }
        SetBoxText(window_.get(), "txtDebt", "50");  // below the accepted range
        PaintedBoxCloser closer;
        constexpr int kWarmUp = 300;  // fonts, layouts and the style's caches fill once
        showBoxes(kWarmUp, versionBoxToo);
        const double before = MemoryInUse();
        constexpr int kRounds = 3000;
        showBoxes(kRounds, versionBoxToo);
        const double after = MemoryInUse();

        const int boxes = (kWarmUp + kRounds) * (versionBoxToo ? 2 : 1);
        QCOMPARE(closer.closed, boxes);
        if (buttonIcons) QCOMPARE(closer.withButtonIcon, boxes);
        QCOMPARE(ResultTexts(window_.get()), AllZeroResults());
        const double ratio = after / before;
        qInfo("memory in use: %.0f bytes, then %.0f after %d more rounds (ratio %.4f)", before,
              after, kRounds, ratio);
        // A few bytes a box would already exceed this over three thousand boxes.
        QVERIFY2(ratio < 1.02, qPrintable(QString::number(ratio)));
    }

    // The box a window keeps for its messages comes up again where it came up first: over
    // the window, not where a new window would be put.
    void aBoxShownAgainComesUpOverItsWindow() {
        SetBoxText(window_.get(), "txtDebt", "50");  // below the accepted range
        PaintedBoxCloser closer;
        showBoxes(3, true);
        QCOMPARE(closer.places.size(), std::size_t{6});
        for (std::size_t i = 0; i < closer.places.size(); ++i) {
            const QRect& place = closer.places[i];
            QVERIFY2(window_->frameGeometry().contains(place.center()),
                     qPrintable(QStringLiteral("box %1").arg(i)));
            QCOMPARE(place, closer.places[i % 2]);
        }
    }
};

QTEST_MAIN(MessageMemoryTest)
#include "message_memory_test.moc"
