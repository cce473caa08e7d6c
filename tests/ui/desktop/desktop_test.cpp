// The window on real desktops: its colours under a dark desktop palette, what a screen reader
// reads, the input method, Qt's own texts in Japanese, message boxes that leave the help
// usable, and the default-button frame that follows the focused button.
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTabWidget>
#include <cmath>
#include <functional>

#include "help_viewer.h"
#include "qt_translations.h"
#include "ui_test_support.h"
#include "version_box.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// A dark desktop palette such as qt6ct's "darker" or Adwaita:dark give the application.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// WCAG relative luminance and contrast ratio.
double Luminance(QColor c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a reader sees of a control: its background just inside the border, and the pixel of
// its text that stands out most from it.
double TextContrast(const QImage& client, const QWidget* control, QPoint background) {
    const QRect r = control->geometry();
    const QColor back = client.pixelColor(r.topLeft() + background);
    double best = 1.0;
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
        for (int x = r.left() + 2; x < r.right() - 1; ++x) {
            best = std::max(best, Contrast(client.pixelColor(x, y), back));
        }
    }
    return best;
}

// Watches for a message box and runs `whileUp` on it once, then closes it with OK.
class BoxProbe : public QObject {
public:
    explicit BoxProbe(std::function<void(QMessageBox*)> whileUp) : whileUp_(std::move(whileUp)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || seen) return;
            seen = true;
            whileUp_(box);
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(5);
    }
    bool seen = false;

private:
    std::function<void(QMessageBox*)> whileUp_;
    QTimer timer_;
};

// Whether a window is blocked by a modal window, as the toolkit tells it.
class BlockWatch : public QObject {
public:
    explicit BlockWatch(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) blocked = true;
        if (event->type() == QEvent::WindowUnblocked) blocked = false;
        return false;
    }
    bool blocked = false;
};

struct SeenEvent {
    QObject* object;
    QAccessible::Event type;
};
std::vector<SeenEvent> gAccessibleEvents;
void RecordAccessibleEvent(QAccessibleEvent* event) {
    gAccessibleEvents.push_back({event->object(), event->type()});
}

}  // namespace

class DesktopTest : public WindowTest {
    Q_OBJECT

    QStringList missingTranslations_;

private slots:
    void initTestCase() {
        missingTranslations_ = InstallQtTranslations();
        InstallLook();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Under a dark desktop palette the window keeps its designed colours: text and background
    // of each kind of control as far apart as at the light theme (7:1 where that reaches it).
    void darkPaletteKeepsTheDesignedContrast_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("background");
        QTest::addColumn<double>("least");
        QTest::newRow("caption") << "Label2" << QPoint(1, 1) << 7.0;
        QTest::newRow("header") << "Label1" << QPoint(1, 1) << 7.0;
        QTest::newRow("input box") << "txtDebt" << QPoint(1, 1) << 7.0;
        QTest::newRow("pattern list") << "cboSimType" << QPoint(2, 2) << 7.0;
        QTest::newRow("result cell") << "lblPayMon_0" << QPoint(1, 1) << 7.0;
        QTest::newRow("unit") << "Label13" << QPoint(1, 1) << 7.0;
        QTest::newRow("footer") << "Label14" << QPoint(0, 0) << 4.5;
    }
    void darkPaletteKeepsTheDesignedContrast() {
        QFETCH(QString, control);
        QFETCH(QPoint, background);
        QFETCH(double, least);
        const QPalette desktop = QApplication::palette();
        window_.reset();
        QApplication::setPalette(DarkPalette());
        window_ = OpenWindow();
        QVERIFY(window_);
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        const QImage client = window_->centralWidget()->grab().toImage();
        QWidget* widget = Control(window_.get(), control);
        QVERIFY(widget);
        const double contrast = TextContrast(client, widget, background);
        QApplication::setPalette(desktop);
        QVERIFY2(contrast >= least, qPrintable(QString::number(contrast)));
    }

    // The window's menus and its message boxes, the version box at start-up included, keep
    // the light palette and the window's Japanese font under a dark desktop palette.
    void boxesAndMenusStayLightUnderADarkPalette_data() {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("from the Help menu") << false;
        QTest::newRow("at start-up, before the window is shown") << true;
    }
    void boxesAndMenusStayLightUnderADarkPalette() {
        QFETCH(bool, atStartUp);
        const QPalette desktop = QApplication::palette();
        window_.reset();
        QApplication::setPalette(DarkPalette());
        auto window = std::make_unique<MainWindow>(August2002);
        if (!atStartUp) {
            window->start(MainWindow::VersionBox::Skip);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        double textContrast = 0, backLuminance = 0;
        QString family;
        BoxProbe probe([&](QMessageBox* box) {
            const QPalette p = box->palette();
            textContrast = Contrast(p.color(QPalette::WindowText), p.color(QPalette::Window));
            backLuminance = Luminance(p.color(QPalette::Window));
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            family = label ? label->font().family() : QString();
        });
        ShowVersion(window->form());
        const QMenu* menu = Control<QMenu>(window.get(), "mnuFile");
        const double menuLuminance = Luminance(menu->palette().color(QPalette::Window));
        window.reset();
        QApplication::setPalette(desktop);
        QVERIFY(probe.seen);
        QVERIFY2(textContrast >= 7.0, qPrintable(QString::number(textContrast)));
        QVERIFY(backLuminance > 0.5);
        QVERIFY(menuLuminance > 0.5);
        QCOMPARE(family, FormFont().family());
    }

    // Each result cell reads out its figure with its row, column and unit, after Calculate
    // and after Clear, and says so to assistive technology when it changes.
    void resultCellsReadTheirFigures() {
        // Events reach assistive technology only where a bridge to it is active (AT-SPI on a
        // desktop); the offscreen platform has none, and then only the texts are checked.
        const bool bridged = QAccessible::isActive();
        gAccessibleEvents.clear();
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler(RecordAccessibleEvent);
        const auto descriptions = [this] {
            QStringList texts;
            for (int column = 0; column < static_cast<int>(kResultColumnCount); ++column) {
                for (std::string_view family : kResultFamilies) {
                    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(
                        Control<QLabel>(window_.get(), ResultLabelName(family, column)));
                    texts << (cell ? cell->text(QAccessible::Description) : QString());
                }
            }
            return texts;
        };
        const auto changed = [](const QString& name) {
            return std::count_if(gAccessibleEvents.begin(), gAccessibleEvents.end(),
                                 [&](const SeenEvent& e) {
                                     return e.type == QAccessible::DescriptionChanged &&
                                            e.object->objectName() == name;
                                 });
        };
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        const QStringList calculated = descriptions();
        const auto afterCalculate = gAccessibleEvents.size();
        Control<QPushButton>(window_.get(), "cmdClear")->click();
        const QStringList cleared = descriptions();
        QAccessible::installUpdateHandler(previous);

        QCOMPARE(calculated[0], QStringLiteral("毎月返済額 現状 27,969 円"));
        QCOMPARE(calculated[1], QStringLiteral("ボーナス返済額 現状 168,878 円"));
        QCOMPARE(calculated[2], QStringLiteral("残り返済期間 現状 10 年"));
        QCOMPARE(calculated[3], QStringLiteral("残り返済期間 現状 1 ヶ月"));
        QCOMPARE(calculated[9], QStringLiteral("残り返済合計 借り換え後 5,891,871 円"));
        QCOMPARE(calculated[12], QStringLiteral("残り返済期間 短縮 0 年"));
        QCOMPARE(calculated[14], QStringLiteral("残り返済合計 いくらお得？ 1,038,816 円"));
        const QStringList figures = WorkedExampleResults();
        for (qsizetype i = 0; i < figures.size(); ++i) {
            QVERIFY2(calculated[i].contains(u' ' + figures[i] + u' '), qPrintable(calculated[i]));
            QCOMPARE(cleared[i], QString(calculated[i]).replace(u' ' + figures[i] + u' ', " 0 "));
        }
        if (!bridged) return;
        // One event for each cell whose figure changed, on Calculate and again on Clear.
        QCOMPARE(changed("lblPayMon_0"), 2);
        QCOMPARE(changed("lblPayAll_2"), 2);
        QCOMPARE(changed("lblPayTrmYer_2"), 0);  // "0" before and after
        QCOMPARE(afterCalculate * 2, gAccessibleEvents.size());
    }

    // The list is read as "シミュレーションのパターン" with its entry as its value; the window by
    // its caption.
    void listAndWindowAnnounceTheirNames() {
        auto* list = Control<QComboBox>(window_.get(), "cboSimType");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        QVERIFY(iface);
        QStringList labels;
        for (const auto& relation : iface->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QVERIFY2(labels.contains(QStringLiteral("シミュレーションのパターン")) ||
                     iface->text(QAccessible::Name) == QStringLiteral("シミュレーションのパターン"),
                 qPrintable(labels.join(u',') + u'/' + iface->text(QAccessible::Name)));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("毎回の返済額を軽減！"));
        list->setCurrentIndex(1);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("残り返済期間を短縮！"));

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
        QVERIFY(window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tavrelo v2.0c"));
    }

    // Every box asks the input method for Latin digits without prediction.
    void inputBoxesAskForLatinDigits_data() {
        QTest::addColumn<QString>("box");
        for (std::string_view name : kInputControlNames)
            QTest::newRow(name.data()) << ToQString(name);
    }
    void inputBoxesAskForLatinDigits() {
        QFETCH(QString, box);
        auto* edit = Control<QLineEdit>(window_.get(), box);
        QVERIFY(edit);
        const auto hints = Qt::InputMethodHints(edit->inputMethodQuery(Qt::ImHints).toInt());
        for (Qt::InputMethodHint hint :
             {Qt::ImhPreferNumbers, Qt::ImhPreferLatin, Qt::ImhNoPredictiveText}) {
            QVERIFY2(hints.testFlag(hint), qPrintable(QString::number(int(hint), 16)));
        }
    }

    // Digits the input method commits in full width are read and written back in ASCII.
    void wideDigitsFromTheInputMethodAreRead() {
        auto* debt = Control<QLineEdit>(window_.get(), "txtDebt");
        debt->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("３５００"));
        QCoreApplication::sendEvent(debt, &commit);
        QCOMPARE(debt->text(), QStringLiteral("３５００"));
        BoxCloser closer(window_.get());
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        QVERIFY(closer.seen.empty());
        QCOMPARE(debt->text(), QStringLiteral("3500"));
        const QStringList wide = ResultTexts(window_.get());
        SetBoxText(window_.get(), "txtDebt", QStringLiteral("3500"));
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        QCOMPARE(wide, ResultTexts(window_.get()));
        QVERIFY(wide != AllZeroResults());
    }

    // Qt's own texts speak Japanese: the text boxes' context menu from the start, the help
    // engine once the help is opened.
    void qtTextsAreJapanese() {
        QVERIFY2(missingTranslations_.isEmpty(), qPrintable(missingTranslations_.join(u' ')));
        auto* edit = Control<QLineEdit>(window_.get(), "txtDebt");
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QVERIFY(!menu->actions().isEmpty());
        QCOMPARE(menu->actions().first()->text().section(u'\t', 0, 0),
                 QStringLiteral("元に戻す(&U)"));
        window_->showHelpContents();
        QCOMPARE(QCoreApplication::translate("QHelpCollectionHandler",
                                             "Cannot open collection file: %1"),
                 QStringLiteral("コレクションファイルを開けません: %1"));
    }

    // A message box blocks the main window only: the help viewer, open beside it, still
    // takes keys, so the user can read the page about the message; the box and the viewer's
    // own texts are in the window's Japanese font.
    void messageBoxLeavesTheHelpUsable() {
        window_->showHelpContents();
        auto* viewer = window_->findChild<HelpViewer*>();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QCOMPARE(viewer->font().family(), FormFont().family());
        QCOMPARE(viewer->findChild<QTabWidget*>()->font().family(), FormFont().family());
        SetBoxText(window_.get(), "txtDebt", QStringLiteral("1"));
        Qt::WindowModality modality = Qt::NonModal;
        bool viewerBlocked = true, windowBlocked = false;
        BlockWatch viewerWatch(viewer), windowWatch(window_.get());
        BoxProbe probe([&](QMessageBox* box) {
            modality = box->windowModality();
            viewerBlocked = viewerWatch.blocked;
            windowBlocked = windowWatch.blocked;
        });
        Control<QPushButton>(window_.get(), "cmdSimulation")->click();
        QVERIFY(probe.seen);
        QCOMPARE(modality, Qt::WindowModal);
        QVERIFY(windowBlocked);
        QVERIFY(!viewerBlocked);
        QVERIFY(viewer->isVisible());
    }

    // The focused button shows the default-button frame; with the focus anywhere else, the
    // Calculate button does.
    void defaultFrameFollowsTheFocusedButton_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("framed");
        QTest::newRow("Clear") << "cmdClear"
                               << "cmdClear";
        QTest::newRow("Exit") << "cmdExit"
                              << "cmdExit";
        QTest::newRow("Calculate") << "cmdSimulation"
                                   << "cmdSimulation";
        QTest::newRow("text box") << "txtKinri"
                                  << "cmdSimulation";
        QTest::newRow("list") << "cboSimType"
                              << "cmdSimulation";
    }
    void defaultFrameFollowsTheFocusedButton() {
        QFETCH(QString, focus);
        QFETCH(QString, framed);
        Control(window_.get(), "cmdClear")->setFocus();  // away from the start first
        Control(window_.get(), focus)->setFocus();
        QTRY_COMPARE(FocusedName(), focus);
        for (const QString name : {"cmdSimulation", "cmdClear", "cmdExit"}) {
            QCOMPARE(Control<QPushButton>(window_.get(), name)->isDefault(), name == framed);
        }
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
