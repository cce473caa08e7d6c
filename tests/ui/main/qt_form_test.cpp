// The form operations over a small widget tree: reaching controls by name, exact texts,
// selections counted in characters, message boxes, and line ends.
// SPDX-License-Identifier: MIT

#include <QVBoxLayout>

#include "input_box.h"
#include "ui_test_support.h"

using namespace tavrelo;
using namespace tavrelo::testing;

// Runs QtForm against a small tree of real widgets. init() builds the tree afresh before each test
// function and data row and cleanup() destroys it, so no text, list item or selection carries
// over. Most tests put their own QtForm over root_, write through it by object name, and check the
// result on the widgets themselves or read it back through the form. The line-end test calls
// MessageBoxText() alone, and the message box test leaves a BoxCloser to answer the modal box.
class QtFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> root_;
    // Borrowed pointers: root_ owns these widgets through the parents the layouts give them, so
    // they dangle from cleanup() until the next init().
    InputBox* box_ = nullptr;
    QComboBox* list_ = nullptr;
    QLabel* label0_ = nullptr;
    QLabel* label1_ = nullptr;

private slots:
    void init() {
        root_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(root_.get());
        auto* inner = new QWidget;  // controls are found below the root at any depth
        auto* innerLayout = new QVBoxLayout(inner);
        box_ = new InputBox;
        box_->setObjectName("txtAmount");
        // textIsShownExactly depends on this limit of four: its rows lie below, at and above it.
        box_->setLengthLimit(4);
        list_ = new QComboBox;
        list_->setObjectName("cboKind");
        label0_ = new QLabel("0");
        // A caption is addressed as a base name and an index, so SetCaption("lblPay", 1, ...) has
        // to arrive at lblPay_1.
        label0_->setObjectName("lblPay_0");
        label1_ = new QLabel("0");
        label1_->setObjectName("lblPay_1");
        innerLayout->addWidget(box_);
        innerLayout->addWidget(label0_);
        innerLayout->addWidget(label1_);
        // Joins inner and all it holds to root_; until here nothing owns them.
        layout->addWidget(inner);
        layout->addWidget(list_);
    }
    void cleanup() { root_.reset(); }

    void reachesControlsByName() {
        QtForm form(root_.get());
        form.SetText("txtAmount", "800");
        QCOMPARE(box_->text(), QStringLiteral("800"));
        QCOMPARE(form.Text("txtAmount"), std::string("800"));
        form.AddListItem("cboKind", "二番目", 0);
        // Inserting at 0 again pushes 二番目 down to 1, and 最後 then goes in at 2, the end of the
        // list. Plain appending would leave 二番目 first.
        form.AddListItem("cboKind", "最初", 0);
        form.AddListItem("cboKind", "最後", 2);
        QCOMPARE(list_->itemText(0), QStringLiteral("最初"));
        QCOMPARE(list_->itemText(1), QStringLiteral("二番目"));
        QCOMPARE(list_->itemText(2), QStringLiteral("最後"));
        form.SetListIndex("cboKind", 2);
        QCOMPARE(form.ListIndex("cboKind"), 2);
        form.SetCaption("lblPay", 1, "27,969");
        QCOMPARE(label1_->text(), QStringLiteral("27,969"));
        QCOMPARE(label0_->text(), QStringLiteral("0"));
        QCOMPARE(ResultLabelName("lblPayMon", 2), QStringLiteral("lblPayMon_2"));
    }

    // Covers names that do not exist and names of the wrong kind of control. Reads give an empty
    // string or -1, and writes are dropped without a crash.
    void unknownNamesChangeNothing() {
        QtForm form(root_.get());
        QCOMPARE(form.Text("txtMissing"), std::string());
        QCOMPARE(form.Text("cboKind"), std::string());  // not a text box
        QCOMPARE(form.ListIndex("txtAmount"), -1);      // not a list
        form.SetText("lblPay_0", "x");
        form.SetCaption("lblPay", 7, "x");
        form.SetCaption("txtAmount", 0, "x");
        form.SetFocus("nothing");
        // The setters return nothing to check, so the proof is that these controls still hold what
        // init() gave them.
        QCOMPARE(label0_->text(), QStringLiteral("0"));
        QCOMPARE(box_->text(), QString());
    }

    // What the program writes is shown exactly, even beyond the typing limit.
    void textIsShownExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("within the limit") << "12";
        QTest::newRow("at the limit") << "1234";
        QTest::newRow("beyond the limit") << "0.0001";
        // Five characters, one over the limit, though fifteen bytes in UTF-8.
        QTest::newRow("wide characters") << "１２３４５";
        QTest::newRow("empty") << "";
    }
    void textIsShownExactly() {
        QFETCH(QString, text);
        QtForm form(root_.get());
        // An earlier text makes the empty row meaningful: it passes only if the box is really
        // cleared.
        form.SetText("txtAmount", "9");
        form.SetText("txtAmount", text.toStdString());
        QCOMPARE(box_->text(), text);
        QCOMPARE(form.Text("txtAmount"), text.toStdString());
        box_->setFocus();
        // Moves the cursor to the end without selecting, so the key adds a character and replaces
        // none.
        box_->end(false);
        QTest::keyClicks(box_, QStringLiteral("5"));
        // Writing past the limit must not lift it for typing. "0.0001" stays at 6 characters and
        // "1234" at 4, while "12" grows to 3 and the empty text to 1.
        QCOMPARE(box_->text().size(), text.size() >= 4 ? text.size() : text.size() + 1);
    }

    // Start and length count whole characters, while QString counts UTF-16 units, of which a
    // character outside the BMP takes two. The rows with 𠀋 tell the two counts apart.
    void selectionCountsCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        QTest::newRow("whole text") << "2.375" << 0 << 5 << "2.375";
        QTest::newRow("middle") << "12345" << 1 << 2 << "23";
        QTest::newRow("wide characters") << "１２３" << 1 << 2 << "２３";
        // The units are 2 + 1 + 2, so start 1 and length 2 in characters become start 2 and length
        // 3 in units.
        QTest::newRow("character outside the BMP") << "𠀋1𠀋" << 1 << 2 << "1𠀋";
        // Character 2 is unit 3, the "2". Taken as a unit, start 2 would select the "1".
        QTest::newRow("after a character outside the BMP") << "𠀋12" << 2 << 1 << "2";
        QTest::newRow("length past the end") << "800" << 0 << 9 << "800";
        QTest::newRow("nothing") << "800" << 1 << 0 << "";
    }
    void selectionCountsCharacters() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        QtForm form(root_.get());
        form.SetText("txtAmount", text.toStdString());
        form.SetSelStart("txtAmount", start);
        // The start alone selects nothing; the length set afterwards extends from it, so the two
        // calls go in this order.
        QVERIFY(!box_->hasSelectedText());
        form.SetSelLength("txtAmount", length);
        QCOMPARE(box_->selectedText(), selected);
    }

    void messageBoxLineEnds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("LF CR") << "a\n\rb"
                               << "a\nb";
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb";
        QTest::newRow("LF") << "a\nb"
                            << "a\nb";
        QTest::newRow("CR") << "a\rb"
                            << "a\nb";
        // Read from the left this is two LF CR pairs, hence two line ends. Replacing CR LF first
        // would take the middle two characters and leave three.
        QTest::newRow("empty line between LF CR") << "a\n\r\n\rb"
                                                  << "a\n\nb";
        // Two equal characters are two line ends and are not joined into a pair.
        QTest::newRow("two LF") << "a\n\nb"
                                << "a\n\nb";
        QTest::newRow("none") << "借入額"
                              << "借入額";
    }
    void messageBoxLineEnds() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(MessageBoxText(text.toStdString()), shown);
    }

    void messageBoxes_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("rootShown");
        QTest::newRow("48, over the shown window") << 48 << int(QMessageBox::Warning) << true;
        QTest::newRow("64, over the shown window") << 64 << int(QMessageBox::Information) << true;
        // A window not yet shown must not become the box's parent; the last check of
        // messageBoxes() turns on this column.
        QTest::newRow("64, before the window is shown")
            << 64 << int(QMessageBox::Information) << false;
    }
    void messageBoxes() {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(bool, rootShown);
        if (rootShown) {
            root_->show();
            QVERIFY(QTest::qWaitForWindowExposed(root_.get()));
        }
        QtForm form(root_.get());
        // Has to be in place before ShowMessage(), since the box is modal and nobody else is there
        // to close it.
        BoxCloser closer(root_.get());
        form.ShowMessage("一行目\n\r二行目", static_cast<MessageStyle>(style), "題名");
        // QCOMPARE leaves the function when it fails, so seen[0] is not read if no box came up.
        QCOMPARE(closer.seen.size(), 1u);
        const SeenBox& box = closer.seen[0];
        QCOMPARE(box.title, QStringLiteral("題名"));
        QCOMPARE(box.text, QStringLiteral("一行目\n二行目"));
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.okButton);
        QVERIFY(box.modal);
        QCOMPARE(box.parent, rootShown ? root_.get() : nullptr);
    }
};

QTEST_MAIN(QtFormTest)
#include "qt_form_test.moc"
