// The built help file: its pages, its table of contents, its keyword index, the message texts
// it explains, and that every link in it leads somewhere.
// SPDX-License-Identifier: MIT
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "check_messages.h"

namespace {

// Registers the built help file, whose path comes from an environment variable, in a temporary
// help collection and checks its content through Qt's help engine. The set-up slot runs first and
// fills the engine and the namespace that the other tests share; if it fails, QtTest runs none of
// them. Page addresses are built from that namespace, and the raw HTML behind them is searched for
// titles, phrases, messages and anchors. The table of contents and the keyword index are filled in
// the background, so the tests that need them first wait for the models.
QString HelpFile() { return qEnvironmentVariable("TAVRELO_TEST_HELP_FILE"); }

// The engine looks files up by address without a fragment, so the fragment is removed from a copy
// and the caller can still check it. A page that is not in the help file gives an empty string,
// which the link and keyword tests take as missing.
QString PageText(const QHelpEngineCore& engine, const QUrl& page) {
    QUrl file = page;
    file.setFragment({});
    return QString::fromUtf8(engine.fileData(file));
}

}  // namespace

// QtTest calls the private slots in the order of their declaration, and a slot ending in _data
// fills the table of rows for the test of the same name. Moving a slot can matter: the anchor test
// relies on the keyword count before it having waited for the index.
class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsEveryPage_data();
    void holdsEveryPage();
    void contentsListEveryPage();
    void hasAtLeastThirtyKeywords();
    void keywordLeadsToItsPage_data();
    void keywordLeadsToItsPage();
    void everyKeywordLeadsToAnAnchorThatExists();
    void explainsEveryMessage_data();
    void explainsEveryMessage();
    void everyLinkBetweenPagesResolves();

private:
    QUrl Page(const QString& name) const {
        return QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(namespace_, name));
    }
    QStringList AllPages() const;

    // Declared before the engine so that it is destroyed after it: the engine lets go of its
    // collection file before the directory is deleted.
    QTemporaryDir collectionDir_;
    std::unique_ptr<QHelpEngine> engine_;
    QString namespace_;
};

void HelpFileTest::initTestCase() {
    QVERIFY2(QFileInfo(HelpFile()).isFile(), qPrintable(HelpFile()));
    QCOMPARE(QFileInfo(HelpFile()).fileName(), QStringLiteral("mervalo.hlp"));
    // Read straight from the file, so no engine is needed yet. An empty result means that it is
    // not a readable help file.
    namespace_ = QHelpEngineCore::namespaceName(HelpFile());
    QVERIFY(!namespace_.isEmpty());
    QVERIFY(collectionDir_.isValid());
    engine_ = std::make_unique<QHelpEngine>(collectionDir_.filePath("test.qhc"));
    // Registering writes to the collection, so this has to be set before the engine is set up.
    engine_->setReadOnly(false);
    QVERIFY(engine_->setupData());
    QVERIFY2(engine_->registerDocumentation(HelpFile()), qPrintable(engine_->error()));
}

void HelpFileTest::holdsEveryPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("start") << "index.html"
                           << "Tavrelo ヘルプ";
    QTest::newRow("refinancing") << "refinance.html"
                                 << "借り換えとは";
    QTest::newRow("inputs") << "inputs.html"
                            << "入力項目と入力できる範囲";
    QTest::newRow("patterns") << "patterns.html"
                              << "シミュレーションのパターンと計算結果の見方";
    QTest::newRow("calculation") << "calculation.html"
                                 << "計算のしかた";
    QTest::newRow("example") << "example.html"
                             << "計算例";
    QTest::newRow("messages") << "messages.html"
                              << "メッセージと対処のしかた";
    QTest::newRow("commands") << "commands.html"
                              << "メニューとボタン";
    QTest::newRow("keyboard") << "keyboard.html"
                              << "キーボードでの操作";
    QTest::newRow("viewer") << "viewer.html"
                            << "ヘルプの使い方";
    QTest::newRow("plan window") << "plan.html"
                                 << "借り換えプランの画面";
    QTest::newRow("plan costs") << "plan_costs.html"
                                << "諸費用の入力";
    QTest::newRow("plan exports") << "plan_export.html"
                                  << "CSV・PDFへの保存と印刷";
    QTest::newRow("comparing offers") << "plan_compare.html"
                                      << "借り換え先を比べる";
}

// Looks for the exact markup, so an added attribute or a blank inside the title or heading fails
// even if the page looks the same.
void HelpFileTest::holdsEveryPage() {
    QFETCH(QString, page);
    QFETCH(QString, title);
    const QString text = PageText(*engine_, Page(page));
    QVERIFY2(text.contains(QStringLiteral("<title>%1</title>").arg(title)), qPrintable(page));
    QVERIFY(text.contains(QStringLiteral("<h1>%1</h1>").arg(title)));
    QVERIFY(text.contains(QStringLiteral("charset=\"utf-8\"")));
    // The page view only applies a style sheet whose link names its type.
    QVERIFY(text.contains(
        QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">")));
    // A line break between two Japanese characters shows as a stray blank.
    const QRegularExpression brokenLine(
        QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}、。「」（）]\\n\\s*[^<\\s]"));
    // A line that ends in a Japanese character passes when the next one starts with a tag, and
    // fails when it starts with text, Japanese or not. The captured characters go into the failure
    // message to help find the place.
    const QRegularExpressionMatch broken = brokenLine.match(text);
    QVERIFY2(!broken.hasMatch(), qPrintable(page + ": " + broken.captured()));
}

void HelpFileTest::contentsListEveryPage() {
    QHelpContentModel* model = engine_->contentModel();
    // The contents may be ready already, still in progress or not begun. Waiting happens only in
    // the last two cases, for at most ten seconds; the second row count accepts contents that
    // arrived without the spy seeing the signal.
    if (model->isCreatingContents() || model->rowCount() == 0) {
        QSignalSpy created(model, &QHelpContentModel::contentsCreated);
        QVERIFY(created.wait(10000) || model->rowCount() > 0);
    }
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex root = model->index(0, 0);
    QCOMPARE(model->contentItemAt(root)->url(), Page("index.html"));
    QStringList listed;
    // Only the direct children of the root are read, so a page nested deeper would count as not
    // listed.
    for (int row = 0; row < model->rowCount(root); ++row)
        listed << model->contentItemAt(model->index(row, 0, root))->url().fileName();
    QStringList expected = AllPages();
    // The start page is the root itself, not one of its children.
    expected.removeOne("index.html");
    // Sorting both sides makes the order of the contents irrelevant. Duplicates stay in, so a page
    // listed twice fails.
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

void HelpFileTest::hasAtLeastThirtyKeywords() {
    QHelpIndexModel* model = engine_->indexModel();
    // Waits as contentsListEveryPage() does, here for the keyword index.
    if (model->isCreatingIndex() || model->rowCount() == 0) {
        QSignalSpy created(model, &QHelpIndexModel::indexCreated);
        QVERIFY(created.wait(10000) || model->rowCount() > 0);
    }
    QVERIFY2(model->rowCount() >= 30, qPrintable(QString::number(model->rowCount())));
}

void HelpFileTest::keywordLeadsToItsPage_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("page");
    // A phrase that has to appear somewhere in the page's HTML, to show that the page really
    // covers the keyword.
    QTest::addColumn<QString>("mentions");
    QTest::newRow("amount borrowed") << "借入額"
                                     << "inputs.html"
                                     << "100 から 9999 まで";
    QTest::newRow("bonus") << "ボーナス"
                           << "inputs.html"
                           << "ちょうど半分";
    QTest::newRow("rate") << "金利"
                          << "inputs.html"
                          << "1 から 10 まで";
    QTest::newRow("term") << "返済期間"
                          << "inputs.html"
                          << "10 から 50 まで";
    QTest::newRow("shorten term") << "期間短縮"
                                  << "patterns.html"
                                  << "残り返済期間を短縮！";
    QTest::newRow("reduce payment") << "返済額軽減"
                                    << "patterns.html"
                                    << "毎回の返済額を軽減！";
    QTest::newRow("total remaining") << "残り返済合計"
                                     << "patterns.html"
                                     << "残り返済合計";
    QTest::newRow("rounding") << "切り捨て"
                              << "calculation.html"
                              << "切り捨て";
    QTest::newRow("printing") << "印刷"
                              << "commands.html"
                              << "印刷できるプリンタがありません";
    QTest::newRow("tab key") << "Tab キー"
                             << "keyboard.html"
                             << "Shift+Tab";
    QTest::newRow("f1 key") << "F1 キー"
                            << "keyboard.html"
                            << "F1";
    QTest::newRow("handling fee") << "事務手数料"
                                  << "plan_costs.html"
                                  << "2.2％";
    QTest::newRow("guarantee fee") << "保証料"
                                   << "plan_costs.html"
                                   << "円か％";
    QTest::newRow("break-even") << "損益分岐"
                                << "plan.html"
                                << "諸費用を回収できません";
    QTest::newRow("schedule") << "返済予定表"
                              << "plan.html"
                              << "Ctrl+C";
    QTest::newRow("csv") << "CSV"
                         << "plan_export.html"
                         << "BOM 付きの UTF-8";
    QTest::newRow("pdf") << "PDF"
                         << "plan_export.html"
                         << "A4";
}

void HelpFileTest::keywordLeadsToItsPage() {
    QFETCH(QString, keyword);
    QFETCH(QString, page);
    QFETCH(QString, mentions);
    const QList<QHelpLink> documents = engine_->documentsForKeyword(keyword);
    // Exactly one target: a keyword defined in two places fails, even if one of them is the
    // expected page.
    QCOMPARE(documents.size(), 1);
    // The file name leaves out the fragment, so a keyword may point to any section of the page.
    QCOMPARE(documents.first().url.fileName(), page);
    QVERIFY(PageText(*engine_, documents.first().url).contains(mentions));
}

void HelpFileTest::everyKeywordLeadsToAnAnchorThatExists() {
    QHelpIndexModel* model = engine_->indexModel();
    // Does not wait for the index itself; run alone, it can find the index still empty and is then
    // skipped rather than failed.
    if (model->rowCount() == 0) QSKIP("index not built");
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString keyword = model->data(model->index(row, 0), Qt::DisplayRole).toString();
        const QList<QHelpLink> documents = engine_->documentsForKeyword(keyword);
        QVERIFY2(!documents.isEmpty(), qPrintable(keyword));
        for (const QHelpLink& document : documents) {
            const QString text = PageText(*engine_, document.url);
            QVERIFY2(!text.isEmpty(), qPrintable(document.url.toString()));
            // A keyword for a whole page has no fragment and needs only the page. An anchor counts
            // when written as name="…"; an id attribute alone is not found.
            if (document.url.hasFragment())
                QVERIFY2(text.contains(QStringLiteral("name=\"%1\"").arg(document.url.fragment())),
                         qPrintable(document.url.toString()));
        }
    }
}

void HelpFileTest::explainsEveryMessage_data() {
    QTest::addColumn<QString>("message");
    for (std::size_t i = 0; i < tavrelo::kCheckCount; ++i) {
        // The checks are numbered from 1, the loop from 0: i = 0 is check 1, and the row name uses
        // the same number.
        const auto check = static_cast<tavrelo::Check>(i + 1);
        // The page shows the contract-year message for one example year; its start is fixed.
        const std::string message = check == tavrelo::Check::LoanYear
                                        ? std::string(tavrelo::kLoanYearMessageStart)
                                        : tavrelo::ExpectedFailure(check, 2002).message;
        QTest::addRow("check %zu", i + 1) << QString::fromStdString(message);
    }
    QTest::newRow("no printer") << "印刷できるプリンタがありません";
    QTest::newRow("printing failed") << "印刷できませんでした";
}

void HelpFileTest::explainsEveryMessage() {
    QFETCH(QString, message);
    const QString text = PageText(*engine_, Page("messages.html"));
    // The message has to follow the opening tag directly, but the closing tag is not compared, so
    // the start of a message is enough. The text is compared with the raw HTML, without any
    // escaping.
    QVERIFY2(text.contains(QStringLiteral("<span class=\"msg\">") + message), qPrintable(message));
}

QStringList HelpFileTest::AllPages() const {
    QStringList pages;
    // The empty filter name leaves the files unfiltered. Folders are dropped, which fits Page(),
    // as it puts each name directly under "doc".
    for (const QUrl& file : engine_->files(namespace_, QString(), QStringLiteral("html")))
        pages << file.fileName();
    return pages;
}

void HelpFileTest::everyLinkBetweenPagesResolves() {
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    const QStringList pages = AllPages();
    // Without a minimum, an empty page list would let the loop pass without checking a link.
    QVERIFY(pages.size() >= 10);
    for (const QString& page : pages) {
        const QUrl base = Page(page);
        const QString text = PageText(*engine_, base);
        // Matches every href, the style sheet's as well, so that file has to be in the help file
        // too.
        for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
            // Resolved as a viewer would: from plan.html, "#costs" stays on plan.html and
            // "inputs.html" replaces the file name. An address outside the help file yields no
            // data and fails.
            const QUrl target = base.resolved(QUrl(match.captured(1)));
            const QString targetText = PageText(*engine_, target);
            QVERIFY2(!targetText.isEmpty(), qPrintable(page + " -> " + target.toString()));
            if (target.hasFragment())
                QVERIFY2(targetText.contains(QStringLiteral("name=\"%1\"").arg(target.fragment())),
                         qPrintable(page + " -> " + target.toString()));
        }
    }
}

QTEST_MAIN(HelpFileTest)
#include "help_file_test.moc"
