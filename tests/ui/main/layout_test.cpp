// The built window against its layout tables: every control's kind, place, size, text and
// look; the menu bar; the client area; the fonts; and the pixel grid at other resolutions.
// SPDX-License-Identifier: MIT

#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <set>

#include "input_box.h"
#include "look.h"
#include "main_window_layout.h"
#include "qt_text.h"
#include "ui_test_support.h"

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// One inch is 1440 twips, so at 96 dpi a pixel is 15 twips: 300 twips become 20 pixels. The
// expected places are worked out here and not with TwipsScale, so an error in that class cannot
// hide itself.
QRect At96Dpi(TwipsRect r) { return QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15); }

const QColor kBlackRgb(0, 0, 0);
const QColor kBlueRgb(0, 0, 255);
const QColor kWhiteRgb(255, 255, 255);
const QColor kGreyRgb(192, 192, 192);
const QColor kLightYellowRgb(255, 255, 128);
const QColor kCyanRgb(0, 255, 255);

// A function and not a constant, because the palette is to be read once the application exists and
// the look is installed, not while globals are initialised.
QColor SystemWindowText() { return QApplication::palette().color(QPalette::Text); }
QColor SystemWindow() { return QApplication::palette().color(QPalette::Base); }

}  // namespace

// One window serves every test in this class. It is built and pictured once in initTestCase(), and
// the tests then compare widgets, pixels and fonts with the layout tables. A test that changes the
// window has to put it back, as the resizing test does.
class LayoutTest : public QObject {
    Q_OBJECT

    // Built and shown, but without start-up: the state the tables describe.
    std::unique_ptr<MainWindow> window_;
    // A picture of the client area taken once at a scale of 1.0, so a pixel in it equals a widget
    // coordinate. It is not taken again after a resize.
    QImage client_;

    QWidget* client() const { return window_->centralWidget(); }
    // Takes a point inside the widget and reads it from the picture of the whole client area. That
    // works because the controls are direct children of the client area, so their geometry is
    // already in its coordinates. Whatever lies on top at that point is what gets read.
    QColor PixelAt(const QWidget* widget, QPoint inside) const {
        return client_.pixelColor(widget->geometry().topLeft() + inside);
    }

private slots:
    void initTestCase() {
        // Comes before the window is built, so that the controls are created with the installed
        // look.
        InstallLook();
        window_ = std::make_unique<MainWindow>(August2002);
        window_->show();
        // The window must be on the screen before its client area is pictured two lines below.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Every pixel position and size expected in the tests of this window assumes this scale,
        // so the run stops here if it differs.
        QCOMPARE(window_->scale().factor(), 1.0);  // the offscreen screen has 96 dpi
        client_ = client()->grab().toImage();
    }
    void cleanupTestCase() { window_.reset(); }

    void tableHoldsEveryControlOnce() {
        std::set<std::string_view> names;
        int labels = 0, boxes = 0, lists = 0, buttons = 0, focusable = 0;
        for (const ControlEntry& entry : MainWindowControls()) {
            // insert() reports false for a name that is already in the set, so a duplicate fails
            // at once and is named in the message.
            QVERIFY2(names.insert(entry.name).second, entry.name.data());
            labels += entry.kind == ControlKind::Label;
            boxes += entry.kind == ControlKind::TextBox;
            lists += entry.kind == ControlKind::List;
            buttons += entry.kind == ControlKind::Button;
            // A comparison adds 0 or 1. A negative focusOrder marks a control that Tab does not
            // visit.
            focusable += entry.focusOrder >= 0;
        }
        // The counts below add up to this: 56 + 9 + 1 + 3 = 69. The 13 that take the focus are the
        // nine boxes, the list and the three buttons.
        QCOMPARE(names.size(), 69u);
        QCOMPARE(labels, 56);
        QCOMPARE(boxes, 9);
        QCOMPARE(lists, 1);
        QCOMPARE(buttons, 3);
        QCOMPARE(focusable, 13);
        // The result labels carry the names the form operations look for.
        for (std::string_view family : kResultFamilies) {
            // Columns run from 0 to 2, so every family needs three labels in the table.
            for (int column = 0; column < 3; ++column) {
                const QString name = ResultLabelName(family, column);
                QVERIFY2(names.count(name.toStdString()), qPrintable(name));
            }
        }
    }

    void controls_data() {
        QTest::addColumn<int>("row");
        int row = 0;
        for (const ControlEntry& entry : MainWindowControls()) {
            // The test data holds the row number, and controls() looks the entry up again by it,
            // so the table has to keep its order between calls.
            QTest::newRow(entry.name.data()) << row++;
        }
    }
    void controls() {
        QFETCH(int, row);
        const ControlEntry& entry = MainWindowControls()[row];
        const QString name = ToQString(entry.name);
        QWidget* widget = Control(window_.get(), name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), client());
        // Must match to the pixel, with no tolerance.
        QCOMPARE(widget->geometry(), At96Dpi(entry.rect));
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
        QVERIFY(!widget->accessibleName().isEmpty());
        // Converted to bool so that both sides of QCOMPARE have the same type. It fails both for a
        // control Tab should reach and cannot, and for one it should skip and does not.
        QCOMPARE(bool(widget->focusPolicy() & Qt::TabFocus), entry.focusOrder >= 0);
        const QString text = ToQString(entry.text);
        switch (entry.kind) {
            case ControlKind::Label: {
                auto* label = qobject_cast<QLabel*>(widget);
                QVERIFY(label);
                QCOMPARE(label->text(), text);
                QCOMPARE(label->textFormat(), Qt::PlainText);
                QCOMPARE(label->accessibleName().isEmpty(), false);
                QCOMPARE(label->focusPolicy(), Qt::NoFocus);
                const LabelLook look = LookOf(entry.style);
                // The table gives a style and LookOf() turns it into border and alignment, so a
                // label is checked against its style and not against separate values.
                QCOMPARE(label->frameShape(), look.bordered ? QFrame::Box : QFrame::NoFrame);
                QCOMPARE(bool(label->alignment() & Qt::AlignRight), look.align == TextAlign::Right);
                QCOMPARE(label->font().family(),
                         (entry.style == LabelStyle::Notice ? NoticeFont() : FormFont()).family());
                break;
            }
            case ControlKind::TextBox: {
                auto* box = qobject_cast<InputBox*>(widget);
                QVERIFY(box);
                QCOMPARE(box->text(), text);
                // Read from InputBox and not from QLineEdit's maxLength, which would also cut a
                // longer text set by the program.
                QCOMPARE(box->lengthLimit(), entry.lengthLimit);
                QVERIFY(!box->isReadOnly());
                QVERIFY(box->hasFrame());
                QCOMPARE(box->font().family(), FormFont().family());
                break;
            }
            case ControlKind::List: {
                auto* list = qobject_cast<QComboBox*>(widget);
                QVERIFY(list);
                QVERIFY(!list->isEditable());
                QCOMPARE(list->count(), 0);  // start-up adds the patterns
                break;
            }
            case ControlKind::Button: {
                auto* button = qobject_cast<QPushButton*>(widget);
                QVERIFY(button);
                QCOMPARE(button->text(), text);
                // True for exactly one button name, so a second default button would fail in its
                // own row.
                QCOMPARE(button->isDefault(), entry.name == "cmdSimulation");
                // The ampersand in the caption marks the access key and has no place in a name
                // that is read aloud.
                QCOMPARE(button->accessibleName(), QString(text).remove(u'&'));
                break;
            }
        }
    }

    void labelStyleColours_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("bordered");
        // Each row picks one label to stand for a style. Caption and header texts use the system's
        // text colour, while units and values have a fixed black, so the two groups could differ
        // under another palette. The notice is the one row without a border.
        QTest::newRow("caption") << "Label2" << kLightYellowRgb << SystemWindowText() << true;
        QTest::newRow("caption, unit by an input")
            << "Label3" << kLightYellowRgb << SystemWindowText() << true;
        QTest::newRow("row heading") << "Label9" << kLightYellowRgb << SystemWindowText() << true;
        QTest::newRow("header") << "Label1" << kCyanRgb << SystemWindowText() << true;
        QTest::newRow("column header") << "Label8" << kCyanRgb << SystemWindowText() << true;
        QTest::newRow("unit") << "Label24" << kLightYellowRgb << kBlackRgb << true;
        QTest::newRow("value") << "lblPayAll_2" << kWhiteRgb << kBlackRgb << true;
        QTest::newRow("notice") << "Label14" << kGreyRgb << kBlueRgb << false;
    }
    void labelStyleColours() {
        QFETCH(QString, label);
        QFETCH(QColor, back);
        QFETCH(QColor, text);
        QFETCH(bool, bordered);
        auto* widget = Control<QLabel>(window_.get(), label);
        QVERIFY(widget);
        QCOMPARE(widget->palette().color(QPalette::WindowText), text);
        // The bottom right pixel that still belongs to the label: 50 by 17 pixels would give (49,
        // 16).
        const QPoint last(widget->width() - 1, widget->height() - 1);
        // One thin line, then the background at once: no second line of a 3-D edge.
        QCOMPARE(PixelAt(widget, QPoint(1, 1)), back);
        QCOMPARE(PixelAt(widget, last - QPoint(1, 1)), back);
        // The border takes the system's text colour even where the label's own text is a fixed
        // black. Without a border, the outermost pixels are simply the grey background.
        const QColor edge = bordered ? SystemWindowText() : kGreyRgb;
        QCOMPARE(PixelAt(widget, QPoint(0, 0)), edge);
        QCOMPARE(PixelAt(widget, last), edge);
        // The middle of the top line is read too, since corners alone would not show a gap between
        // them.
        QCOMPARE(PixelAt(widget, QPoint(widget->width() / 2, 0)), edge);
    }

    void inputColours_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("back");
        for (std::string_view name : kInputControlNames) {
            QTest::newRow(name.data()) << ToQString(name) << SystemWindow();
        }
        // The list has a fixed white background, while the text boxes follow the system's window
        // colour.
        QTest::newRow("cboSimType") << "cboSimType" << kWhiteRgb;
    }
    void inputColours() {
        QFETCH(QString, control);
        QFETCH(QColor, back);
        QWidget* widget = Control(window_.get(), control);
        QVERIFY(widget);
        QCOMPARE(widget->palette().color(QPalette::Base), back);
        QCOMPARE(widget->palette().color(QPalette::Text), kBlueRgb);
        const QPoint last(widget->width() - 1, widget->height() - 1);
        QCOMPARE(PixelAt(widget, QPoint(0, 0)), kBlackRgb);
        QCOMPARE(PixelAt(widget, last), kBlackRgb);
        QCOMPARE(PixelAt(widget, QPoint(1, 1)), back);
        // Both inner points lie at the left edge, clear of the arrow that a list draws at its
        // right.
        QCOMPARE(PixelAt(widget, QPoint(1, widget->height() - 2)), back);
    }

    // Where a text box or the list meets a label, the box is drawn over it (where two boxes
    // meet, either may lie above).
    void inputsLieAboveLabels_data() {
        QTest::addColumn<QString>("control");
        for (std::string_view name : kInputControlNames)
            QTest::newRow(name.data()) << ToQString(name);
        QTest::newRow("cboSimType") << "cboSimType";
    }
    void inputsLieAboveLabels() {
        QFETCH(QString, control);
        QWidget* widget = Control(window_.get(), control);
        QVERIFY(widget);
        const QRect r = widget->geometry();
        // QRect's corners are the last pixels inside the rectangle, so each point still belongs to
        // the control.
        for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            // childAt() gives the topmost visible child at a point. Null, shown as "-" in the
            // message, fails as well, and so does a label lying on top.
            QWidget* top = client()->childAt(corner);
            QVERIFY2(top && !qobject_cast<QLabel*>(top),
                     qPrintable(QStringLiteral("%1 at %2,%3")
                                    .arg(top ? top->objectName() : "-")
                                    .arg(corner.x())
                                    .arg(corner.y())));
        }
    }

    void clientArea() {
        QCOMPARE(client()->size(), QSize(397, 194));
        QVERIFY(window_->menuBar()->isVisible());
        // Both rectangles are relative to the window, so this shows that the menu bar takes its
        // height from outside the client area.
        QVERIFY(window_->menuBar()->geometry().bottom() < client()->geometry().top());
        QCOMPARE(client_.pixelColor(0, 0), kGreyRgb);
        // The last pixel of 397 by 194, counted from zero.
        QCOMPARE(client_.pixelColor(396, 193), kGreyRgb);
    }

    void menus_data() {
        QTest::addColumn<int>("row");
        int row = 0;
        for (const MenuEntry& entry : MainWindowMenus()) QTest::newRow(entry.name.data()) << row++;
    }
    void menus() {
        QFETCH(int, row);
        const MenuEntry& entry = MainWindowMenus()[row];
        const QString name = ToQString(entry.name);
        // The table is flat: a menu's row is followed by the rows of its entries. Menus are
        // checked against the menu bar, and the rest against the menu they belong to.
        if (entry.kind == MenuKind::Menu) {
            auto* menu = Control<QMenu>(window_.get(), name);
            QVERIFY(menu);
            QCOMPARE(menu->title(), ToQString(entry.caption));
            QVERIFY(window_->menuBar()->actions().contains(menu->menuAction()));
            return;
        }
        // An entry belongs to the last menu above it in the table, in table order.
        int menuRow = row;
        while (MainWindowMenus()[menuRow].kind != MenuKind::Menu) --menuRow;
        auto* menu = Control<QMenu>(window_.get(), ToQString(MainWindowMenus()[menuRow].name));
        QVERIFY(menu);
        auto* action = menu->findChild<QAction*>(name);
        QVERIFY(action);
        // Separators count as positions too. With a menu in row 0, the entry in row 3 must be at
        // index 3 - 0 - 1 = 2. The walk back relies on the table starting with a menu.
        QCOMPARE(menu->actions().indexOf(action), row - menuRow - 1);
        QCOMPARE(action->isSeparator(), entry.kind == MenuKind::Separator);
        if (entry.kind == MenuKind::Entry) QCOMPARE(action->text(), ToQString(entry.caption));
        // The entries carry no shortcut of their own, so F1 reaches the help without passing
        // through one.
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
        QVERIFY(!action->isChecked());
    }

    void resizingMovesNothing() {
        // Filled in table order and read back in the same order, so entry i of one loop belongs to
        // entry i of the other.
        std::vector<QRect> before;
        for (const ControlEntry& entry : MainWindowControls()) {
            before.push_back(Control(window_.get(), ToQString(entry.name))->geometry());
        }
        // The window must really be resizable, or the rest of this test would prove nothing.
        QVERIFY(window_->maximumWidth() > window_->minimumWidth());
        QVERIFY(window_->maximumHeight() > window_->minimumHeight());
        const QSize original = window_->size();
        window_->resize(original + QSize(300, 200));
        // The new size may take effect through events, so it is waited for before the places are
        // compared.
        QTRY_COMPARE(window_->size(), original + QSize(300, 200));
        std::size_t i = 0;
        for (const ControlEntry& entry : MainWindowControls()) {
            QCOMPARE(Control(window_.get(), ToQString(entry.name))->geometry(), before[i++]);
        }
        // A new picture is needed, because client_ still has the old size.
        const QImage grown = client()->grab().toImage();
        QCOMPARE(grown.pixelColor(grown.width() - 1, grown.height() - 1), kGreyRgb);
        // A hundred pixels to the right of the old edge at 397: the area gained is plain
        // background.
        QCOMPARE(grown.pixelColor(397 + 100, 50), kGreyRgb);
        // The other tests use this same window, so its size is restored.
        window_->resize(original);
        QTRY_COMPARE(window_->size(), original);
    }

    // Cells that share a border line on the 96-dpi grid share one at any resolution.
    void sharedLinesAtEveryResolution_data() {
        QTest::addColumn<double>("dpi");
        for (double dpi : {96.0, 120.0, 144.0, 168.0, 192.0, 240.0}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 dpi").arg(dpi))) << dpi;
        }
    }
    void sharedLinesAtEveryResolution() {
        QFETCH(double, dpi);
        const TwipsScale scale(dpi);
        // Built without a resolution and used as the 96-dpi grid that tells which cells touch.
        const TwipsScale grid;
        int shared = 0;
        for (const ControlEntry& a : MainWindowControls()) {
            for (const ControlEntry& b : MainWindowControls()) {
                const QRect a96 = grid.toPixels(a.rect), b96 = grid.toPixels(b.rect);
                // True when the two cells have at least one row of pixels in common. Without it,
                // cells in different parts of the window that merely line up would count as
                // neighbours.
                const bool rowsMeet = a96.top() <= b96.bottom() && b96.top() <= a96.bottom();
                const bool columnsMeet = a96.left() <= b96.right() && b96.left() <= a96.right();
                const QRect aScaled = scale.toPixels(a.rect), bScaled = scale.toPixels(b.rect);
                // QRect's right edge is the last pixel inside, so equality means that the two
                // cells overlap by one pixel, their common border. Rounding left and width
                // separately could break this. A cell at 2, 6 wide, ends at 7, where the next
                // begins. Times 1.25, 3 and 8 would put its end at 10, but the next would start at
                // 9.
                if (rowsMeet && a96.right() == b96.left()) {
                    ++shared;
                    QCOMPARE(aScaled.right(), bScaled.left());
                }
                if (columnsMeet && a96.bottom() == b96.top()) {
                    ++shared;
                    QCOMPARE(aScaled.bottom(), bScaled.top());
                }
            }
        }
        // Shows that the loops really found neighbours; with none, the comparisons above would
        // pass without running.
        QVERIFY(shared > 60);
        const QSize client = scale.toPixels(kClientArea.width, kClientArea.height);
        // Rounding may shift the size by up to one 96-dpi pixel as scaled: at 120 dpi the exact
        // width is 496.25, and 1.25 either way is allowed.
        QVERIFY(qAbs(client.width() - 397 * scale.factor()) <= scale.factor());
        QVERIFY(qAbs(client.height() - 194 * scale.factor()) <= scale.factor());
        // The offset is 20 pixels at 96 dpi, so 25 at 120 and 35 at 168.
        QCOMPARE(scale.offset(kWindowOffset), qRound(20 * dpi / 96));
    }

    void colourValues_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("colour");
        // These numbers hold blue, green and red from high to low, the reverse of QColor's
        // arguments: 80, FF, FF is blue 128, green 255, red 255. The two values with the top bit
        // set are not colours but name an entry of the system palette.
        QTest::newRow("light yellow") << uint(0x0080FFFF) << kLightYellowRgb;
        QTest::newRow("cyan") << uint(0x00FFFF00) << kCyanRgb;
        QTest::newRow("blue") << uint(0x00FF0000) << kBlueRgb;
        QTest::newRow("grey") << uint(0x00C0C0C0) << kGreyRgb;
        QTest::newRow("system window") << uint(0x80000005) << SystemWindow();
        QTest::newRow("system window text") << uint(0x80000008) << SystemWindowText();
    }
    void colourValues() {
        QFETCH(uint, value);
        QFETCH(QColor, colour);
        QCOMPARE(ToQColor(value, QApplication::palette()), colour);
    }

    // The Japanese gothic font stands in for the one asked for, and draws narrow katakana at
    // half the width of wide ones; the notice gets a Times-metric serif.
    void fonts() {
        const QFont form = FormFont();
        const QString asked = ToQString(kFormFontFamily);
        // Either the family asked for or one of the substitutes registered for it is accepted, so
        // the test passes with or without the original font.
        QVERIFY(form.family() == asked ||
                QFont::substitutes(asked).contains(form.family(), Qt::CaseInsensitive));
        // At 96 dpi this is 9.75 * 96 / 72 = 13 pixels, the size checked further down.
        QCOMPARE(form.pointSizeF(), 9.75);
        // A QFont just states a request. The raw font is the one that really draws Japanese text,
        // so its name and its characters are what counts.
        const QRawFont raw = QRawFont::fromFont(form, QFontDatabase::Japanese);
        QVERIFY(raw.isValid());
        QVERIFY2(raw.familyName().contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
                     raw.familyName().contains(QStringLiteral("ゴシック")),
                 qPrintable(raw.familyName()));
        // Samples of narrow and wide kana, kanji and wide punctuation. A character the font lacks
        // would be drawn from another font, with other widths.
        for (char32_t c : {U'ｼ', U'ﾐ', U'ｰ', U'ﾎ', U'ﾞ', U'シ', U'ア', U'円', U'％', U'）', U'！',
                           U'借', U'ヶ', U'ｹ'}) {
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString::number(c, 16)));
        }
        const QFontMetrics metrics(form);
        const int narrow = metrics.horizontalAdvance(QStringLiteral("ｼﾐｭﾚｰｼｮﾝ"));
        const int wide = metrics.horizontalAdvance(QStringLiteral("シミュレーション"));
        // Both strings have eight characters. At 13 pixels a wide one takes 13 and a narrow one
        // ideally 6.5, which may be rounded to 6 or 7. Doubled, that is 96 or 112 against 104, so
        // a difference of 8 is allowed.
        QVERIFY2(qAbs(2 * narrow - wide) <= 8,
                 qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
        QCOMPARE(QFontInfo(form).pixelSize(), 13);
        // The footer's serif: the one asked for where it is installed, else its first stand-in,
        // which the set-up installs.
        const QString serif = ToQString(kNoticeFontFamily);
        QCOMPARE(QFontInfo(NoticeFont()).family(),
                 QFontDatabase::hasFamily(serif) ? serif : QStringLiteral("Liberation Serif"));
    }

    void icon() {
        const QIcon icon = window_->windowIcon();
        QVERIFY(!icon.isNull());
        // Lists the sizes the icon really holds. Asking for a pixmap alone would not show a
        // missing 16-pixel image, because Qt scales a larger one down.
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
        const QImage small = icon.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(small.pixelColor(0, 0).alpha(), 0);  // transparent background
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
