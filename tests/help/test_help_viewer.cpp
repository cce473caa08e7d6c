// The help viewer: where it finds the help file, the state each of its two entry points opens
// it in, narrowing the keyword index, reuse of the one window, and a help file that is missing
// or cannot be read.
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "help_file.h"
#include "help_viewer.h"

namespace {

// Read from the environment on each call and empty when the variable is not set, which
// initTestCase turns into a failure before a viewer is built.
QString HelpFile() { return qEnvironmentVariable("TAVRELO_TEST_HELP_FILE"); }
QString HelpFolder() { return QFileInfo(HelpFile()).absolutePath(); }

// Matches on both the type and the object name, at any depth below the viewer. The result is null
// when nothing fits, so the warning names the missing child before a caller's check fails.
template <typename T>
T* Child(QWidget& viewer, const char* name) {
    T* child = viewer.findChild<T*>(QString::fromLatin1(name));
    if (!child) qWarning("no child %s", name);
    return child;
}

// Types `text` one character at a time, as an input method commits Japanese text.
void Type(QWidget* box, const QString& text) {
    // Steps through UTF-16 units, so a character outside the basic plane would arrive as two half
    // commits; the texts typed here have none. sendEvent delivers at once, so the box has handled
    // the last commit when the function returns.
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(box, &commit);
    }
}

// Reads the model and not the painted rows, so entries scrolled out of sight count too, while
// those the filter has removed do not.
QStringList VisibleKeywords(QHelpIndexWidget* index) {
    QStringList keywords;
    for (int row = 0; row < index->model()->rowCount(); ++row)
        keywords << index->model()->index(row, 0).data().toString();
    return keywords;
}

// The contents and the index are built in the background after the file is opened.
bool WaitForIndex(QHelpIndexWidget* index) {
    // qWaitFor keeps the event loop running, which the background result needs in order to arrive;
    // a plain sleep would not do. It gives false after ten seconds, so callers wrap it in QVERIFY.
    return QTest::qWaitFor([index] { return index->model()->rowCount() > 0; }, 10000);
}
bool WaitForContents(QHelpContentWidget* contents) {
    return QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }, 10000);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first, and a slot
// ending in _data supplies the rows for the test of the same name. Tests that need a viewer build
// their own, so no window state passes from one to the next.
class HelpViewerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void looksNextToTheProgramThenInTheDataFolder();
    void findsTheFileInTheFirstFolderThatHasIt_data();
    void findsTheFileInTheFirstFolderThatHasIt();
    void contentsOpenAtTheTableOfContents();
    void contentsShowEveryTitleInFull_data();
    void contentsShowEveryTitleInFull();
    void keywordSearchOpensAtAnEmptyFocusedKeywordBox();
    void typingPartOfAKeywordNarrowsTheIndex_data();
    void typingPartOfAKeywordNarrowsTheIndex();
    void enterInTheKeywordBoxOpensTheKeywordsPage();
    void choosingAnEntryInTheContentsOpensItsPage();
    void aSecondCallReusesTheWindow();
    void keepsItsCollectionFileAwayFromTheHelpFile();
    void saysSoWhenTheHelpFileCannotBeUsed_data();
    void saysSoWhenTheHelpFileCannotBeUsed();
    void screenshot();
};

// A failure here makes Qt Test skip the remaining tests, so a wrong path is reported once and not
// as a string of unrelated failures.
void HelpViewerTest::initTestCase() {
    QVERIFY2(QFileInfo(HelpFile()).isFile(), qPrintable(HelpFile()));
}

void HelpViewerTest::looksNextToTheProgramThenInTheDataFolder() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList folders = HelpFolders();
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders.at(0), programDir);
    // Compared as QDir values and not as strings, so a difference such as a trailing slash does
    // not decide the result.
    QCOMPARE(QDir(folders.at(1)), QDir(programDir + "/../share/tavrelo"));
    // The folder the user happens to start from must not be searched. The second half lets the
    // test pass when it is run from the program's own folder, where the two are the same.
    QVERIFY(!folders.contains(QDir::currentPath()) || QDir::currentPath() == programDir);
}

void HelpViewerTest::findsTheFileInTheFirstFolderThatHasIt_data() {
    QTest::addColumn<QStringList>("holding");  // which of the folders "a", "b" hold a help file
    QTest::addColumn<QString>("expected");     // the folder it is taken from; empty for none
    QTest::newRow("first only") << QStringList{"a"} << "a";
    QTest::newRow("second only") << QStringList{"b"} << "b";
    // With a file in both folders the order of the list passed to FindHelpFile decides, so "a"
    // wins.
    QTest::newRow("both") << QStringList{"a", "b"} << "a";
    QTest::newRow("neither") << QStringList{} << "";
}

void HelpViewerTest::findsTheFileInTheFirstFolderThatHasIt() {
    QFETCH(QStringList, holding);
    QFETCH(QString, expected);
    QTemporaryDir root;
    // Both folders exist in every row, so the rows differ in where the file is and not in which
    // folders can be read.
    QVERIFY(QDir(root.path()).mkpath("a") && QDir(root.path()).mkpath("b"));
    for (const QString& folder : holding)
        QVERIFY(QFile::copy(HelpFile(), root.filePath(folder + "/mervalo.hlp")));
    // A folder named like the file must not be taken for it.
    QVERIFY(QDir(root.path()).mkpath("b/mervalo.hlp") || holding.contains("b"));

    // The row "neither" is the one that settles the folder case: "b" then holds a directory called
    // mervalo.hlp and the result must still be empty. In "first only" the same directory exists,
    // but "a" has already answered.
    const QString found = FindHelpFile({root.filePath("a"), root.filePath("b")});
    QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected + "/mervalo.hlp"));
}

void HelpViewerTest::contentsOpenAtTheTableOfContents() {
    HelpViewer viewer({HelpFolder()});
    // Checked straight after construction with no waiting: whether the file could be opened is
    // known by then, although the contents and index models fill later.
    QVERIFY(viewer.IsHelpLoaded());
    QCOMPARE(viewer.HelpFilePath(), QFileInfo(HelpFile()).absoluteFilePath());
    viewer.ShowContents();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));

    auto* tabs = Child<QTabWidget>(viewer, "helpTabs");
    auto* contents = Child<QHelpContentWidget>(viewer, "helpContents");
    auto* page = Child<QTextBrowser>(viewer, "helpPage");
    QVERIFY(tabs && contents && page);
    QCOMPARE(tabs->currentWidget(), Child<QWidget>(viewer, "tabHelpContents"));
    QVERIFY(contents->isVisible());
    QCOMPARE(page->source().fileName(), QStringLiteral("index.html"));
    QVERIFY(page->toPlainText().contains("Tavrelo ヘルプ"));

    // The tree lists the pages under the start page, opened, with the start page selected.
    QVERIFY(WaitForContents(contents));
    const QModelIndex root = contents->model()->index(0, 0);
    QVERIFY(contents->model()->rowCount(root) >= 9);
    // Opening and selecting the start page can only follow once the model has rows, so both are
    // polled and not read once.
    QTRY_VERIFY(contents->isExpanded(root));
    QTRY_COMPARE(contents->currentIndex(), root);
}

// However the viewer is opened, the contents pane is wide enough for its longest title: no
// title is cut short.
void HelpViewerTest::contentsShowEveryTitleInFull_data() {
    QTest::addColumn<bool>("keywordsFirst");
    QTest::newRow("contents") << false;
    QTest::newRow("keyword search, then contents") << true;
}
void HelpViewerTest::contentsShowEveryTitleInFull() {
    QFETCH(bool, keywordsFirst);
    HelpViewer viewer({HelpFolder()});
    // In this row the window is first shown on the keyword tab, so the tree fills while its own
    // tab is hidden, and its width must still come out right afterwards.
    if (keywordsFirst) viewer.ShowKeywordSearch();
    auto* contents = Child<QHelpContentWidget>(viewer, "helpContents");
    QVERIFY(contents);
    QVERIFY(WaitForContents(contents));
    // Called only after the tree is filled, so in the plain row the contents arrive while the
    // window has not been shown at all.
    viewer.ShowContents();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTRY_VERIFY(contents->isExpanded(contents->model()->index(0, 0)));
    // QTreeView makes sizeHintForColumn protected, while QAbstractItemView has it public. The call
    // is virtual, so the tree's own calculation still runs.
    const auto* view = static_cast<const QAbstractItemView*>(contents);
    QTRY_VERIFY2(view->sizeHintForColumn(0) <= contents->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(view->sizeHintForColumn(0))
                                .arg(contents->viewport()->width())));
    const QFontMetrics metrics(contents->font());
    // indexBelow moves through the rows as laid out and passes over the children of a closed item.
    // The wait for the root to be expanded is what makes this loop reach the page titles.
    for (QModelIndex item = contents->model()->index(0, 0); item.isValid();
         item = contents->indexBelow(item)) {
        // The rectangle starts after the indentation, so a title must both end inside the viewport
        // and have room for its full text width.
        const QRect shown = contents->visualRect(item);
        const int needed = metrics.horizontalAdvance(item.data().toString());
        QVERIFY2(shown.right() <= contents->viewport()->width() && shown.width() >= needed,
                 qPrintable(item.data().toString()));
    }
}

void HelpViewerTest::keywordSearchOpensAtAnEmptyFocusedKeywordBox() {
    HelpViewer viewer({HelpFolder()});
    auto* keywordBox = Child<QLineEdit>(viewer, "txtKeyword");
    auto* tabs = Child<QTabWidget>(viewer, "helpTabs");
    auto* index = Child<QHelpIndexWidget>(viewer, "helpIndex");
    QVERIFY(keywordBox && tabs && index);
    QVERIFY(WaitForIndex(index));

    // Left over from an earlier search: the command starts afresh all the same.
    keywordBox->setText("ボーナス");
    viewer.ShowKeywordSearch();
    // Waits for an active window and not just an exposed one, because focusWidget() is null until
    // the application has an active window.
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QCOMPARE(tabs->currentWidget(), Child<QWidget>(viewer, "tabHelpIndex"));
    QVERIFY(keywordBox->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), keywordBox);
    // The leftover word would keep just the keywords containing it, so a long list shows that the
    // filter was lifted along with the text.
    QVERIFY(VisibleKeywords(index).size() >= 30);
    QVERIFY(!Child<QTextBrowser>(viewer, "helpPage")->source().isEmpty());
}

void HelpViewerTest::typingPartOfAKeywordNarrowsTheIndex_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("mustKeep");
    // The typed part may stand anywhere: it is inside ボーナス返済額 and 残り返済合計, but at the start of
    // 返済額軽減.
    QTest::newRow("middle of a word")
        << "返済" << QStringList{"ボーナス返済額", "残り返済合計", "返済額軽減"};
    QTest::newRow("whole keyword") << "期間短縮" << QStringList{"期間短縮"};
    QTest::newRow("latin, any case") << "tab" << QStringList{"Tab キー"};
    QTest::newRow("matches nothing") << "存在しない言葉" << QStringList{};
}

void HelpViewerTest::typingPartOfAKeywordNarrowsTheIndex() {
    QFETCH(QString, typed);
    QFETCH(QStringList, mustKeep);
    HelpViewer viewer({HelpFolder()});
    viewer.ShowKeywordSearch();
    auto* index = Child<QHelpIndexWidget>(viewer, "helpIndex");
    QVERIFY(WaitForIndex(index));
    // Has to be taken after the index is filled and before typing, since it is the baseline for
    // both the narrowed and the restored list.
    const int all = index->model()->rowCount();

    Type(Child<QLineEdit>(viewer, "txtKeyword"), typed);
    // Read without waiting, so the filter has to take effect while the text is being changed. A
    // delayed filter would fail here.
    const QStringList shown = VisibleKeywords(index);
    QVERIFY(shown.size() < all);
    for (const QString& keyword : shown)
        QVERIFY2(keyword.contains(typed, Qt::CaseInsensitive), qPrintable(keyword));
    for (const QString& keyword : mustKeep) QVERIFY2(shown.contains(keyword), qPrintable(keyword));
    // A narrowed list must have a current entry, so that Enter has something to open. With no
    // match there is no row to select, and the check is left out.
    if (!shown.isEmpty()) QVERIFY(index->currentIndex().isValid());

    Child<QLineEdit>(viewer, "txtKeyword")->clear();
    QCOMPARE(index->model()->rowCount(), all);
}

void HelpViewerTest::enterInTheKeywordBoxOpensTheKeywordsPage() {
    HelpViewer viewer({HelpFolder()});
    viewer.ShowKeywordSearch();
    auto* index = Child<QHelpIndexWidget>(viewer, "helpIndex");
    QVERIFY(WaitForIndex(index));
    auto* keywordBox = Child<QLineEdit>(viewer, "txtKeyword");
    // One character short of 残り返済合計, so Enter has to open the entry the narrowed index offers and
    // cannot depend on an exact match.
    Type(keywordBox, "残り返済合");
    QTest::keyClick(keywordBox, Qt::Key_Return);
    auto* page = Child<QTextBrowser>(viewer, "helpPage");
    QTRY_COMPARE(page->source().fileName(), QStringLiteral("patterns.html"));
    // The keyword leads to a place within the page, so the anchor must survive as well as the file
    // name.
    QCOMPARE(page->source().fragment(), QStringLiteral("table"));
    QVERIFY(page->toPlainText().contains("いくらお得？"));
}

void HelpViewerTest::choosingAnEntryInTheContentsOpensItsPage() {
    HelpViewer viewer({HelpFolder()});
    viewer.ShowContents();
    auto* contents = Child<QHelpContentWidget>(viewer, "helpContents");
    QVERIFY(WaitForContents(contents));
    const QModelIndex root = contents->model()->index(0, 0);
    // Stays invalid unless a title matches, so a renamed page fails at the check below and not
    // later as a page that never opens.
    QModelIndex messages;
    for (int row = 0; row < contents->model()->rowCount(root); ++row) {
        const QModelIndex item = contents->model()->index(row, 0, root);
        if (item.data().toString() == "メッセージと対処のしかた") messages = item;
    }
    QVERIFY(messages.isValid());
    // Emitting the signal stands in for the user's choice and avoids depending on whether the
    // platform activates items by one click or two.
    emit contents->activated(messages);
    auto* page = Child<QTextBrowser>(viewer, "helpPage");
    QTRY_COMPARE(page->source().fileName(), QStringLiteral("messages.html"));
    QVERIFY(page->toPlainText().contains("現在のローンより低い金利に対してのみ計算可能です"));
    // Going back returns to the start page.
    page->backward();
    QCOMPARE(page->source().fileName(), QStringLiteral("index.html"));
}

void HelpViewerTest::aSecondCallReusesTheWindow() {
    QWidget owner;
    auto* viewer = new HelpViewer({HelpFolder()}, &owner);
    // A widget with a parent is normally embedded in it; the viewer must remain a separate window
    // even though the owner will delete it.
    QVERIFY(viewer->isWindow());
    viewer->ShowContents();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // Counts visible viewers only: the owner fails the cast, and a closed viewer that still exists
    // adds 0. A second window opened by mistake would make the count 2.
    const auto countViewers = [] {
        int viewers = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            viewers += qobject_cast<HelpViewer*>(window) && window->isVisible();
        return viewers;
    };
    QCOMPARE(countViewers(), 1);

    viewer->ShowKeywordSearch();
    QCOMPARE(countViewers(), 1);
    QVERIFY(QTest::qWaitForWindowActive(viewer));

    // Closed by the user, then asked for again: the same window comes back.
    viewer->close();
    // The pointer is used again after this, so closing must hide the viewer and not delete it.
    QVERIFY(!viewer->isVisible());
    viewer->ShowContents();
    QVERIFY(viewer->isVisible());
    QCOMPARE(countViewers(), 1);
    // The keyword tab was current when the window was closed, so this also shows that the command
    // selects its tab again on reopening.
    QCOMPARE(Child<QTabWidget>(*viewer, "helpTabs")->currentWidget(),
             Child<QWidget>(*viewer, "tabHelpContents"));

    // Minimised: it is brought back on the screen.
    viewer->showMinimized();
    viewer->ShowKeywordSearch();
    QVERIFY(!viewer->isMinimized());
}

void HelpViewerTest::keepsItsCollectionFileAwayFromTheHelpFile() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(HelpFile(), folder.filePath("mervalo.hlp")));
    {
        // The inner block destroys the viewer before the last check, so the folder is looked at
        // once while the help is in use and once after the viewer has cleaned up.
        HelpViewer viewer({folder.path()});
        QVERIFY(viewer.IsHelpLoaded());
        viewer.ShowContents();
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"mervalo.hlp"});
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"mervalo.hlp"});
}

void HelpViewerTest::saysSoWhenTheHelpFileCannotBeUsed_data() {
    QTest::addColumn<QByteArray>("content");  // what "mervalo.hlp" holds; null for no file
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QByteArray() << "が見つかりません";
    // QByteArray("") is empty but not null, so a file of zero bytes is written. QByteArray() in
    // the row above is null, and no file is made.
    QTest::newRow("empty file") << QByteArray("") << "を開けませんでした";
    QTest::newRow("not a help file")
        << QByteArray("これはヘルプではありません") << "を開けませんでした";
}

void HelpViewerTest::saysSoWhenTheHelpFileCannotBeUsed() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    QTemporaryDir folder;
    if (!content.isNull()) {
        // The file object ends with this block, which flushes and closes it before the viewer
        // tries to read it.
        QFile file(folder.filePath("mervalo.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    HelpViewer viewer({folder.path()});
    QVERIFY(!viewer.IsHelpLoaded());
    viewer.ShowContents();
    // Going back and forth between the two entry points must not replace the message with an empty
    // page.
    viewer.ShowKeywordSearch();
    viewer.ShowContents();
    QVERIFY(viewer.isVisible());
    const QString text = Child<QTextBrowser>(viewer, "helpPage")->toPlainText();
    QVERIFY2(text.contains("ヘルプファイル「") && text.contains(says), qPrintable(text));
    QVERIFY2(text.contains("インストールし直してください"), qPrintable(text));
    // Only a missing file needs the searched folder named, so that the user can see where it was
    // expected.
    if (content.isNull()) QVERIFY2(text.contains(folder.path()), qPrintable(text));
}

// Writes a picture of the viewer showing a real page when TAVRELO_HELP_SCREENSHOT names a file.
void HelpViewerTest::screenshot() {
    const QString out = qEnvironmentVariable("TAVRELO_HELP_SCREENSHOT");
    if (out.isEmpty()) QSKIP("TAVRELO_HELP_SCREENSHOT not set");
    HelpViewer viewer({HelpFolder()});
    viewer.resize(900, 600);
    viewer.ShowKeywordSearch();
    auto* index = Child<QHelpIndexWidget>(viewer, "helpIndex");
    QVERIFY(WaitForIndex(index));
    auto* keywordBox = Child<QLineEdit>(viewer, "txtKeyword");
    Type(keywordBox, "残り");
    QTest::keyClick(keywordBox, Qt::Key_Down);
    QTest::keyClick(keywordBox, Qt::Key_Return);
    // The page that opens depends on the index order, so there is no known address to poll for; a
    // fixed pause gives it time to be drawn.
    QTest::qWait(200);
    QVERIFY(viewer.grab().save(out));
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(HelpViewerTest)
#include "test_help_viewer.moc"
