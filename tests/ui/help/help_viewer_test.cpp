// The help viewer: where it finds the help file, the state each of its two entry points opens
// it in, narrowing the keyword index, reuse of the one window, and a help file that is missing
// or cannot be read.
// SPDX-License-Identifier: MIT
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QtTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "help_file.h"
#include "help_viewer.h"
#include "small_disk.h"

using namespace tavrelo;
using tavrelo::testing::FileSizeLimit;
using tavrelo::testing::SmallDisk;

namespace {

// The path comes from the environment, so an unset variable gives an empty string. initTestCase
// checks it with isFile() and fails there, which makes QtTest skip the other tests.
QString HelpFile() { return qEnvironmentVariable("TAVRELO_TEST_HELP_FILE"); }
QString HelpFolder() { return QFileInfo(HelpFile()).absolutePath(); }

// Searches the whole widget tree below the viewer for a child with both this object name and this
// type; a mismatch in either gives null. The warning names the child, which helps because several
// callers use the result at once without testing it.
template <typename T>
T* Child(QWidget& viewer, const char* name) {
    T* child = viewer.findChild<T*>(QString::fromLatin1(name));
    if (!child) qWarning("no child %s", name);
    return child;
}

// Types `text` one character at a time, as an input method commits Japanese text.
void Type(QWidget* box, const QString& text) {
    // Each character is a commit event of its own, so the box's text changes step by step and the
    // narrowing runs on every partial text: "残り返済合" makes five changes. sendEvent delivers
    // directly, so the box has handled them all on return.
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(box, &commit);
    }
}

// Reads the rows of the model, not of the view, so a narrowed index shows up here as fewer rows.
QStringList VisibleKeywords(QHelpIndexWidget* index) {
    QStringList keywords;
    for (int row = 0; row < index->model()->rowCount(); ++row)
        keywords << index->model()->index(row, 0).data().toString();
    return keywords;
}

// The contents and the index are built in the background after the file is opened.
bool WaitForIndex(QHelpIndexWidget* index) {
    // qWaitFor keeps the event loop running while it polls and returns false after 10 seconds. One
    // row is taken as the sign that the index has arrived.
    return QTest::qWaitFor([index] { return index->model()->rowCount() > 0; }, 10000);
}
bool WaitForContents(QHelpContentWidget* contents) {
    return QTest::qWaitFor([contents] { return contents->model()->rowCount() > 0; }, 10000);
}

// The collection files in a folder.
QStringList Collections(const QString& folder) {
    return QDir(folder).entryList({"*.qhc"}, QDir::Files);
}

// Tells a collection file that was replaced from one that was merely opened again, as a new file
// has another inode number. A path that cannot be examined gives 0.
ino_t Inode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Makes the data of `page` in a copy of the help file something that is not a page.
bool DamagePage(const QString& helpFile, const QString& page) {
    bool done = false;
    {
        // The inner block ends the lives of `query` and `db` before removeDatabase below; Qt warns
        // about a connection that is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
        db.setDatabaseName(helpFile);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(
                "UPDATE FileDataTable SET Data = ? WHERE Id IN "
                "(SELECT FileId FROM FileNameTable WHERE Name = ?)");
            // A length of 4096 bytes, then what is no zlib stream.
            query.addBindValue(QByteArray::fromHex("00001000") + "damaged");
            // The values bind by position: the first placeholder takes the new data, the second
            // the page's name.
            query.addBindValue(page);
            // Success means that exactly one row changed. A page name the file does not hold
            // updates no row and gives false, so a test cannot go on with an undamaged file.
            done = query.exec() && query.numRowsAffected() == 1;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("damage");
    return done;
}

// Run as a child: opens the viewer on the help file in argv[2], says "ready", and waits to be
// killed.
int HoldViewer(int argc, char** argv) {
    QApplication app(argc, argv);
    // argv[2] is used as a folder to search, not as the path of the file itself: the parent test
    // passes HelpFolder().
    HelpViewer viewer({QString::fromLocal8Bit(argv[2])});
    viewer.showContents();
    // The other wording reaches the parent as a line that differs from "ready", so a failed load
    // shows at once instead of as a timeout.
    std::printf(viewer.isHelpLoaded() ? "ready\n" : "not loaded\n");
    // Standard output is a pipe here and therefore buffered. Without the flush the line would stay
    // in the buffer while exec() runs, and the parent would wait in vain.
    std::fflush(stdout);
    return app.exec();
}

}  // namespace

// Each test builds its own viewers, so what they share is the process environment: XDG_CACHE_HOME
// decides where the collection file goes. initTestCase points it at cacheHome_, and a test that
// changes it must put it back before it can fail. Slots ending in _data supply the rows for the
// slot of the same name.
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
    void keepsOneCollectionInTheCacheFolderAcrossRuns();
    void leavesNothingInTheTemporaryFolderWhenKilled();
    void saysWhichFolderCannotBeUsed_data();
    void saysWhichFolderCannotBeUsed();
    void saysWhichPageIsDamaged();

private:
    QTemporaryDir cacheHome_;  // the user's cache folder for this run
};

void HelpViewerTest::initTestCase() {
    QVERIFY(cacheHome_.isValid());
    // Must come before the first viewer is made, so that the collection file is written to the
    // test's folder and not to the cache of whoever runs the tests.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
    QVERIFY2(QFileInfo(HelpFile()).isFile(), qPrintable(HelpFile()));
}

void HelpViewerTest::looksNextToTheProgramThenInTheDataFolder() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList folders = HelpFolders();
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders.at(0), programDir);
    // Compared as QDir rather than as text, so that a path holding ".." equals its cleaned form.
    QCOMPARE(QDir(folders.at(1)), QDir(programDir + "/../share/tavrelo"));
    // The working folder must not be searched, unless it happens to be the program's own folder.
    QVERIFY(!folders.contains(QDir::currentPath()) || QDir::currentPath() == programDir);
}

void HelpViewerTest::findsTheFileInTheFirstFolderThatHasIt_data() {
    QTest::addColumn<QStringList>("holding");  // which of the folders "a", "b" hold a help file
    QTest::addColumn<QString>("expected");     // the folder it is taken from; empty for none
    QTest::newRow("first only") << QStringList{"a"} << "a";
    QTest::newRow("second only") << QStringList{"b"} << "b";
    QTest::newRow("both") << QStringList{"a", "b"} << "a";
    QTest::newRow("neither") << QStringList{} << "";
}

void HelpViewerTest::findsTheFileInTheFirstFolderThatHasIt() {
    QFETCH(QStringList, holding);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("a") && QDir(root.path()).mkpath("b"));
    for (const QString& folder : holding)
        QVERIFY(QFile::copy(HelpFile(), root.filePath(folder + "/mervalo.hlp")));
    // A folder named like the file must not be taken for it.
    QVERIFY(QDir(root.path()).mkpath("b/mervalo.hlp") || holding.contains("b"));

    // In the rows "first only" and "neither", b holds a folder named mervalo.hlp. For "neither"
    // that is the only thing of this name, so the search must come back with an empty path.
    const QString found = FindHelpFile({root.filePath("a"), root.filePath("b")});
    QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected + "/mervalo.hlp"));
}

void HelpViewerTest::contentsOpenAtTheTableOfContents() {
    HelpViewer viewer({HelpFolder()});
    QVERIFY(viewer.isHelpLoaded());
    // The viewer is given only the folder, so the file named by the environment variable must
    // carry the name the viewer looks for.
    QCOMPARE(viewer.helpFilePath(), QFileInfo(HelpFile()).absoluteFilePath());
    viewer.showContents();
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
    // The pages are children of the single start page entry, so the count is taken below `root`
    // and not at the top level.
    QVERIFY(contents->model()->rowCount(root) >= 9);
    // Expanding and selecting may follow some time after the rows arrive, hence the retrying
    // checks.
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
    // Here the window first appears with the index tab in front, so the tree is filled while its
    // own tab is hidden. The width must still be right once showContents brings it forward.
    if (keywordsFirst) viewer.showKeywordSearch();
    auto* contents = Child<QHelpContentWidget>(viewer, "helpContents");
    QVERIFY(contents);
    QVERIFY(WaitForContents(contents));
    viewer.showContents();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTRY_VERIFY(contents->isExpanded(contents->model()->index(0, 0)));
    // QTreeView makes sizeHintForColumn protected, while it is public in QAbstractItemView; the
    // cast to the base class makes the call possible.
    const auto* view = static_cast<const QAbstractItemView*>(contents);
    QTRY_VERIFY2(view->sizeHintForColumn(0) <= contents->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(view->sizeHintForColumn(0))
                                .arg(contents->viewport()->width())));
    const QFontMetrics metrics(contents->font());
    // indexBelow follows the rows as displayed, including the children of expanded entries, and
    // returns an invalid index after the last one. The check that the root is expanded must
    // therefore come first, or the loop would see the root alone.
    for (QModelIndex item = contents->model()->index(0, 0); item.isValid();
         item = contents->indexBelow(item)) {
        const QRect shown = contents->visualRect(item);
        const int needed = metrics.horizontalAdvance(item.data().toString());
        // Two conditions, because a row starts after its indentation: its right edge must lie
        // inside the viewport, and its own width must hold the title. In a viewport 200 wide, a
        // row starting at 40 with width 160 ends at 199 and fits a title of up to 160.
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
    viewer.showKeywordSearch();
    // A widget has the application's focus only while its window is active, so the focus check
    // below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QCOMPARE(tabs->currentWidget(), Child<QWidget>(viewer, "tabHelpIndex"));
    QVERIFY(keywordBox->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), keywordBox);
    // The full list is back, so the leftover text no longer narrows the index.
    QVERIFY(VisibleKeywords(index).size() >= 30);
    // A page is shown beside the index even though no keyword has been chosen yet.
    QVERIFY(!Child<QTextBrowser>(viewer, "helpPage")->source().isEmpty());
}

void HelpViewerTest::typingPartOfAKeywordNarrowsTheIndex_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("mustKeep");
    QTest::newRow("middle of a word")
        << "返済" << QStringList{"ボーナス返済額", "残り返済合計", "返済額軽減"};
    QTest::newRow("whole keyword") << "期間短縮" << QStringList{"期間短縮"};
    QTest::newRow("latin, any case") << "tab" << QStringList{"Tab キー"};
    // With no keyword to keep, this row rests on the check of each shown entry: anything still
    // listed would have to contain the typed text.
    QTest::newRow("matches nothing") << "存在しない言葉" << QStringList{};
}

void HelpViewerTest::typingPartOfAKeywordNarrowsTheIndex() {
    QFETCH(QString, typed);
    QFETCH(QStringList, mustKeep);
    HelpViewer viewer({HelpFolder()});
    viewer.showKeywordSearch();
    auto* index = Child<QHelpIndexWidget>(viewer, "helpIndex");
    QVERIFY(WaitForIndex(index));
    // Taken before typing, as the measure both for the narrowed list and for the full list that
    // must return when the box is cleared.
    const int all = index->model()->rowCount();

    Type(Child<QLineEdit>(viewer, "txtKeyword"), typed);
    const QStringList shown = VisibleKeywords(index);
    QVERIFY(shown.size() < all);
    for (const QString& keyword : shown)
        QVERIFY2(keyword.contains(typed, Qt::CaseInsensitive), qPrintable(keyword));
    for (const QString& keyword : mustKeep) QVERIFY2(shown.contains(keyword), qPrintable(keyword));
    // While anything is listed, one entry must be current, so that there is an entry for Enter to
    // act on.
    if (!shown.isEmpty()) QVERIFY(index->currentIndex().isValid());

    Child<QLineEdit>(viewer, "txtKeyword")->clear();
    QCOMPARE(index->model()->rowCount(), all);
}

void HelpViewerTest::enterInTheKeywordBoxOpensTheKeywordsPage() {
    HelpViewer viewer({HelpFolder()});
    viewer.showKeywordSearch();
    auto* index = Child<QHelpIndexWidget>(viewer, "helpIndex");
    QVERIFY(WaitForIndex(index));
    auto* keywordBox = Child<QLineEdit>(viewer, "txtKeyword");
    // The last character of "残り返済合計" is left out on purpose: Enter must open the page of the
    // matching entry without the whole keyword being typed.
    Type(keywordBox, "残り返済合");
    QTest::keyClick(keywordBox, Qt::Key_Return);
    auto* page = Child<QTextBrowser>(viewer, "helpPage");
    QTRY_COMPARE(page->source().fileName(), QStringLiteral("patterns.html"));
    // The keyword leads to a place within the page, so the fragment must survive as well as the
    // file name.
    QCOMPARE(page->source().fragment(), QStringLiteral("table"));
    QVERIFY(page->toPlainText().contains("いくらお得？"));
}

void HelpViewerTest::choosingAnEntryInTheContentsOpensItsPage() {
    HelpViewer viewer({HelpFolder()});
    viewer.showContents();
    auto* contents = Child<QHelpContentWidget>(viewer, "helpContents");
    QVERIFY(WaitForContents(contents));
    const QModelIndex root = contents->model()->index(0, 0);
    QModelIndex messages;
    for (int row = 0; row < contents->model()->rowCount(root); ++row) {
        const QModelIndex item = contents->model()->index(row, 0, root);
        if (item.data().toString() == "メッセージと対処のしかた") messages = item;
    }
    QVERIFY(messages.isValid());
    // Emits the view's own signal instead of imitating the mouse, since whether one click or two
    // activates an entry depends on the platform's style.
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
    // The viewer has a parent, which deletes it at the end of the test, yet it must be a window of
    // its own and not be embedded in the owner.
    QVERIFY(viewer->isWindow());
    viewer->showContents();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const auto countViewers = [] {
        int viewers = 0;
        // topLevelWidgets lists hidden windows too, so visibility is tested as well; each match
        // adds 1 to the count.
        for (QWidget* window : QApplication::topLevelWidgets())
            viewers += qobject_cast<HelpViewer*>(window) && window->isVisible();
        return viewers;
    };
    QCOMPARE(countViewers(), 1);

    viewer->showKeywordSearch();
    QCOMPARE(countViewers(), 1);
    QVERIFY(QTest::qWaitForWindowActive(viewer));

    // Closed by the user, then asked for again: the same window comes back.
    viewer->close();
    // Closing must only hide the viewer. The same pointer is used again below, which would be
    // invalid if closing deleted it.
    QVERIFY(!viewer->isVisible());
    viewer->showContents();
    QVERIFY(viewer->isVisible());
    QCOMPARE(countViewers(), 1);
    QCOMPARE(Child<QTabWidget>(*viewer, "helpTabs")->currentWidget(),
             Child<QWidget>(*viewer, "tabHelpContents"));

    // Minimised: it is brought back on the screen.
    viewer->showMinimized();
    viewer->showKeywordSearch();
    QVERIFY(!viewer->isMinimized());
}

void HelpViewerTest::keepsItsCollectionFileAwayFromTheHelpFile() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(HelpFile(), folder.filePath("mervalo.hlp")));
    {
        HelpViewer viewer({folder.path()});
        QVERIFY(viewer.isHelpLoaded());
        viewer.showContents();
        // Checked once while the viewer is open and again after it is destroyed, so that a file
        // lying there only for a time is noticed as well.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"mervalo.hlp"});
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"mervalo.hlp"});
}

void HelpViewerTest::saysSoWhenTheHelpFileCannotBeUsed_data() {
    QTest::addColumn<QByteArray>("content");  // what "mervalo.hlp" holds; null for no file
    QTest::addColumn<QString>("says");
    // A null QByteArray means that no file is written, while QByteArray("") is empty but not null
    // and produces a file of zero bytes. The two rows expect different messages.
    QTest::newRow("missing") << QByteArray() << "が見つかりません";
    QTest::newRow("empty file") << QByteArray("") << "を開けませんでした";
    QTest::newRow("not a help file")
        << QByteArray("これはヘルプではありません") << "を開けませんでした";
}

void HelpViewerTest::saysSoWhenTheHelpFileCannotBeUsed() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    QTemporaryDir folder;
    if (!content.isNull()) {
        QFile file(folder.filePath("mervalo.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    HelpViewer viewer({folder.path()});
    QVERIFY(!viewer.isHelpLoaded());
    // Going back and forth between the two entry points must not replace the message with an empty
    // page.
    viewer.showContents();
    viewer.showKeywordSearch();
    viewer.showContents();
    QVERIFY(viewer.isVisible());
    const QString text = Child<QTextBrowser>(viewer, "helpPage")->toPlainText();
    QVERIFY2(text.contains("ヘルプファイル「") && text.contains(says), qPrintable(text));
    QVERIFY2(text.contains("インストールし直してください"), qPrintable(text));
    // When the file is missing, the message must also name the folder that was searched.
    if (content.isNull()) QVERIFY2(text.contains(folder.path()), qPrintable(text));
}

void HelpViewerTest::keepsOneCollectionInTheCacheFolderAcrossRuns() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Guards the user's real cache: the steps below overwrite the collection in this folder.
    QVERIFY(folder.startsWith(cacheHome_.path()));
    QTemporaryDir helpA, helpB;
    QVERIFY(QFile::copy(HelpFile(), helpA.filePath("mervalo.hlp")));
    QVERIFY(QFile::copy(HelpFile(), helpB.filePath("mervalo.hlp")));
    // Each call builds a viewer and destroys it on return, which stands for one run of the
    // program.
    const auto open = [](const QString& helpFolder) {
        HelpViewer viewer({helpFolder});
        viewer.showContents();
        return viewer.isHelpLoaded() &&
               Child<QTextBrowser>(viewer, "helpPage")->toPlainText().contains("Tavrelo ヘルプ");
    };
    const QString collection = QDir(folder).filePath("mervalo.qhc");

    QVERIFY(open(helpA.path()));
    QCOMPARE(Collections(folder), QStringList{"mervalo.qhc"});
    const ino_t first = Inode(collection);
    // The next run takes the same collection as it is.
    QVERIFY(open(helpA.path()));
    QCOMPARE(Inode(collection), first);
    // Another help file, then the first one changed: rebuilt each time, still one per user.
    QVERIFY(open(helpB.path()));
    const ino_t second = Inode(collection);
    QVERIFY(second != first);
    // The path of the help file stays the same and only its content changes, so comparing paths
    // would not be enough to notice it. The damaged page is not the start page, so `open` still
    // finds its heading.
    QVERIFY(DamagePage(helpB.filePath("mervalo.hlp"), "keyboard.html"));
    QVERIFY(open(helpB.path()));
    QVERIFY(Inode(collection) != second);
    QCOMPARE(Collections(folder), QStringList{"mervalo.qhc"});
    // A collection that is not one is replaced as well.
    QFile broken(collection);
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a collection");
    broken.close();
    QVERIFY(open(helpA.path()));
    QCOMPARE(Collections(folder), QStringList{"mervalo.qhc"});
}

// Killed with SIGTERM while the viewer is open, the program leaves nothing in the temporary
// folder, and one collection in the cache folder.
void HelpViewerTest::leavesNothingInTheTemporaryFolderWhenKilled() {
    QTemporaryDir temporary, cache, runtime;
    // Qt expects the runtime folder to be open to its owner alone, which is mode 0700.
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());  // a desktop session always has one
    environment.insert("TMPDIR", temporary.path());
    environment.insert("XDG_CACHE_HOME", cache.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The second run starts with the collection that the killed first run left behind, and must
    // load from it or replace it without adding another.
    for (int run = 1; run <= 2; ++run) {
        QProcess child;
        child.setProcessEnvironment(environment);
        // Starts this same test program again; main sees the option and runs HoldViewer instead of
        // the tests.
        child.start(QCoreApplication::applicationFilePath(), {"--hold-viewer", HelpFolder()});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
        // By default SIGTERM ends a process without running destructors, so a temporary file that
        // is removed only in a destructor would be found below.
        child.terminate();  // SIGTERM
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
    // The cache location ends in the application's name, which Qt takes from the program file when
    // none is set; renaming the test program changes this folder.
    QCOMPARE(Collections(cache.filePath("help_viewer_test")), QStringList{"mervalo.qhc"});
}

void HelpViewerTest::saysWhichFolderCannotBeUsed_data() {
    // In `says`, %1 stands for the cache home (the cache folder's parent).
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("says");
    QTest::newRow("cache folder a file") << "folder is a file" << "フォルダではなくファイル";
    QTest::newRow("a file on the way") << "parent is a file" << "フォルダではなくファイル";
    QTest::newRow("read-only") << "read-only" << "書き込む権限がありません";
    QTest::newRow("read-only parent") << "read-only parent" << "「%1」に書き込む権限がないため、フォルダを作れません";
    QTest::newRow("read-only disk") << "read-only disk" << "「%1」は読み取り専用のディスクにあります";
    QTest::newRow("full disk") << "0 KiB free" << "のあるディスクの空き容量が足りません";
    QTest::newRow("8 KiB free") << "8 KiB free" << "のあるディスクの空き容量が足りません";
    QTest::newRow("24 KiB free") << "24 KiB free" << "のあるディスクの空き容量が足りません";
    QTest::newRow("60 KiB free") << "60 KiB free" << "のあるディスクの空き容量が足りません";
    QTest::newRow("file-size limit") << "file-size limit" << "ファイルの大きさの上限";
}

void HelpViewerTest::saysWhichFolderCannotBeUsed() {
    QFETCH(QString, how);
    QFETCH(QString, says);
    QTemporaryDir home;
    // Only root may mount: a disk of the test's own, full or read-only.
    std::optional<SmallDisk> disk;
    if (how.endsWith(" KiB free") || how == "read-only disk") {
        disk.emplace(64 * 1024, how == "read-only disk");
        if (!disk->mounted()) QSKIP("a tmpfs cannot be mounted here (that takes root)");
        // The number is taken from the row's text: "24 KiB free" gives 24, and 24 * 1024 = 24576
        // bytes are asked for.
        if (how != "read-only disk") QVERIFY(disk->leave(how.section(' ', 0, 0).toInt() * 1024));
    }
    const QString cacheHome = disk                        ? disk->path()
                              : how == "parent is a file" ? home.filePath("cache")
                              : how == "read-only parent" ? home.filePath("locked/cache")
                                                          : home.path();
    // The folder the viewer will want to use. In several cases it must not exist yet, so each
    // branch below creates only what its case needs.
    const QString folder = cacheHome + "/help_viewer_test";
    if (how == "folder is a file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (how == "parent is a file") {
        QFile file(cacheHome);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (how == "read-only") {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Permission bits do not hold root back, so the case cannot be set up for such a user. The
        // skip comes before XDG_CACHE_HOME is changed and leaves nothing to restore.
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            QSKIP("this user may write in a read-only folder");
    } else if (how == "read-only parent") {
        QVERIFY(QDir().mkpath(cacheHome));
        QVERIFY(QFile::setPermissions(cacheHome, QFile::ReadOwner | QFile::ExeOwner));
        if (::access(QFile::encodeName(cacheHome).constData(), W_OK) == 0)
            QSKIP("this user may write in a read-only folder");
    }
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    std::optional<HelpViewer> viewer;
    if (how == "file-size limit") {
        // The limit is scoped to the construction of the viewer, where the collection is built.
        // `viewer` is an optional declared outside so that it outlives this block.
        const FileSizeLimit limit(16 * 1024);
        viewer.emplace(QStringList{HelpFolder()});
    } else {
        viewer.emplace(QStringList{HelpFolder()});
    }
    // Restored before the next QVERIFY, because a failing check returns from the function at once
    // and later tests would then use the wrong cache folder.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
    // Write access is given back so that QTemporaryDir can delete what lies inside. A path that
    // does not exist merely makes the call return false, which is ignored.
    for (const QString& made : {folder, cacheHome})
        QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!viewer->isHelpLoaded());
    viewer->showContents();
    const QString text = Child<QTextBrowser>(*viewer, "helpPage")->toPlainText();
    QVERIFY2(text.contains("作業用フォルダ「" + folder + "」を使えません"), qPrintable(text));
    // Only some rows hold %1, and QString::arg prints a warning for a text without a place marker,
    // so it is called just for those.
    QVERIFY2(text.contains(says.contains("%1") ? says.arg(cacheHome) : says), qPrintable(text));
    QVERIFY2(text.contains("もう一度開いてください"), qPrintable(text));
    // The help file itself is fine in these cases, so the advice to install again must not appear,
    // nor the system's raw English error text.
    QVERIFY2(!text.contains("インストールし直して"), qPrintable(text));
    QVERIFY2(!text.contains("No such file"), qPrintable(text));
}

// A page whose data in the help file is damaged says so, naming the page, instead of
// showing nothing; the other pages still show.
void HelpViewerTest::saysWhichPageIsDamaged() {
    QTemporaryDir folder;
    QVERIFY(QFile::copy(HelpFile(), folder.filePath("mervalo.hlp")));
    // A copy takes over the permissions of its source, so a read-only original would give a copy
    // that DamagePage cannot write to.
    QVERIFY(QFile::setPermissions(folder.filePath("mervalo.hlp"),
                                  QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(DamagePage(folder.filePath("mervalo.hlp"), "messages.html"));
    HelpViewer viewer({folder.path()});
    QVERIFY(viewer.isHelpLoaded());
    viewer.showContents();
    auto* page = Child<QTextBrowser>(viewer, "helpPage");
    QVERIFY(page->toPlainText().contains("Tavrelo ヘルプ"));
    // Kept as the base for the addresses below, so that a bare name such as "messages.html"
    // resolves to a page of the same help file.
    const QUrl home = page->source();
    page->setSource(home.resolved(QUrl("messages.html")));
    const QString text = page->toPlainText();
    QVERIFY2(text.contains("ページ「messages.html」が壊れている"), qPrintable(text));
    QVERIFY(!text.contains("現在のローンより低い金利"));
    QVERIFY2(text.contains("インストールし直してください"), qPrintable(text));
    // A link to a page the file does not hold at all.
    page->setSource(home.resolved(QUrl("nowhere.html")));
    QVERIFY2(page->toPlainText().contains("ページ「nowhere.html」が壊れているか見つからない"),
             qPrintable(page->toPlainText()));
    // A sound page must still open after two failures in a row.
    page->setSource(home.resolved(QUrl("inputs.html")));
    QVERIFY(page->toPlainText().contains("入力項目と入力できる範囲"));
}

int main(int argc, char** argv) {
    // Decided before anything else: HoldViewer makes its own QApplication, of which a process may
    // have only one, and QtTest does not know this option.
    if (argc == 3 && qstrcmp(argv[1], "--hold-viewer") == 0) return HoldViewer(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    HelpViewerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "help_viewer_test.moc"
