// The help viewer: contents, keyword index and pages of the help file.
// SPDX-License-Identifier: MIT

#include "help_viewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "help_browser.h"
#include "help_collection.h"
#include "help_file.h"

namespace tavrelo {

namespace {

// Escaping comes first, or the inserted tags would be escaped too: "a<b", a line break and "c"
// become "a&lt;b<br>c".
QString ToHtml(const QString& text) { return text.toHtmlEscaped().replace('\n', "<br>"); }

QString NotFoundText(const QStringList& folders) {
    QString text =
        QStringLiteral("ヘルプファイル「%1」が見つかりません。\n\n次の場所を探しました。\n")
            .arg(QString::fromLatin1(kHelpFileName));
    for (const QString& folder : folders) text += QStringLiteral("・%1\n").arg(folder);
    text +=
        QStringLiteral("\nTavrelo をインストールし直してください。計算はヘルプなしでもできます。");
    return text;
}

QString CannotOpenText(const QString& file, const QString& detail) {
    QString text =
        QStringLiteral(
            "ヘルプファイル「%1」を開けませんでした。\n"
            "ファイルが壊れているか、ヘルプを読むための部品が足りないおそれがあります。\n"
            "Tavrelo をインストールし直してください。計算はヘルプなしでもできます。")
            .arg(file);
    // The detail is empty when the file fails before Qt Help has reported an error; the bracketed
    // line is then left out.
    if (!detail.isEmpty()) text += QStringLiteral("\n\n（詳しい情報：%1）").arg(detail);
    return text;
}

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : HelpViewer(HelpFolders(), parent) {}

HelpViewer::HelpViewer(const QStringList& folders, QWidget* parent)
    : QWidget(parent, Qt::Window), collectionFolder_(HelpCollectionFolder()) {
    // The window has to stand before the help file is opened, because even a failure is reported
    // through the page view and the tabs.
    buildWindow();
    openHelpFile(folders);
}

HelpViewer::~HelpViewer() {
    // The engine holds its collection file open: close it before its folder goes.
    page_->setHelpEngine(nullptr);
    // Null when the help could not be opened, which delete accepts. As a child of the viewer the
    // engine would otherwise live on until the QObject base is destroyed.
    delete engine_;
}

// Lays out the window with an empty contents tab and a keyword tab without its list; connectEngine
// adds those two widgets once there is an engine to supply them.
void HelpViewer::buildWindow() {
    setObjectName(QStringLiteral("HelpViewer"));
    setAccessibleName(QStringLiteral("Tavrelo ヘルプ"));
    setWindowTitle(QStringLiteral("Tavrelo ヘルプ"));
    resize(880, 600);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setAccessibleName(QStringLiteral("ページの移動"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    page_ = new HelpBrowser(this);
    page_->setObjectName(QStringLiteral("helpPage"));
    page_->setAccessibleName(QStringLiteral("ヘルプのページ"));

    QAction* back = toolBar->addAction(QStringLiteral("← 戻る"), page_, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("actHelpBack"));
    back->setShortcut(QKeySequence::Back);
    // Off until there is history to go back to; the page view's signal carries the bool that
    // switches the action.
    back->setEnabled(false);
    connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward = toolBar->addAction(QStringLiteral("進む →"), page_, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("actHelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    QAction* home = toolBar->addAction(QStringLiteral("ホーム"), this, [this] {
        // homePage_ is still empty while the window is being built, so it is read at the time of
        // the click and not captured.
        if (!homePage_.isEmpty()) page_->setSource(homePage_);
    });
    home->setObjectName(QStringLiteral("actHelpHome"));
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    // openHelpFile enables this once it has a home page.
    home->setEnabled(false);
    homeAction_ = home;

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    tabs_->setAccessibleName(QStringLiteral("目次とキーワード"));

    contentsTab_ = new QWidget(tabs_);
    contentsTab_->setObjectName(QStringLiteral("tabHelpContents"));
    contentsTab_->setAccessibleName(QStringLiteral("目次"));
    auto* contentsLayout = new QVBoxLayout(contentsTab_);
    contentsLayout->setContentsMargins(4, 4, 4, 4);
    tabs_->addTab(contentsTab_, QStringLiteral("目次(&C)"));

    indexTab_ = new QWidget(tabs_);
    indexTab_->setObjectName(QStringLiteral("tabHelpIndex"));
    indexTab_->setAccessibleName(QStringLiteral("キーワード"));
    auto* indexLayout = new QVBoxLayout(indexTab_);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    auto* keywordLabel =
        new QLabel(QStringLiteral("調べたい言葉を入力してください(&K):"), indexTab_);
    keywordLabel->setObjectName(QStringLiteral("lblKeyword"));
    keywordLabel->setAccessibleName(QStringLiteral("調べたい言葉"));
    keywordBox_ = new QLineEdit(indexTab_);
    keywordBox_->setObjectName(QStringLiteral("txtKeyword"));
    keywordBox_->setAccessibleName(QStringLiteral("キーワード"));
    keywordBox_->setClearButtonEnabled(true);
    keywordLabel->setBuddy(keywordBox_);
    indexLayout->addWidget(keywordLabel);
    indexLayout->addWidget(keywordBox_);
    tabs_->addTab(indexTab_, QStringLiteral("キーワード(&K)"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("helpSplitter"));
    splitter->setAccessibleName(QStringLiteral("ヘルプ"));
    splitter->addWidget(tabs_);
    splitter->addWidget(page_);
    // Only the page has a stretch factor, so it takes the extra width when the window grows. The
    // starting sizes add up to the window's 880 pixels.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 600});
    splitter_ = splitter;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    auto* findKeyword = new QShortcut(QKeySequence::Find, this);
    connect(findKeyword, &QShortcut::activated, this, [this] {
        // The tab is switched first so that the box is showing when it gets the focus; with its
        // text selected, typing replaces the last keyword.
        tabs_->setCurrentWidget(indexTab_);
        keywordBox_->setFocus();
        keywordBox_->selectAll();
    });
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

// Sets engine_ only after every step has succeeded. The other methods take a null engine_ to mean
// that there is no help, so each early return leaves a message on the page and the viewer still
// usable as a window.
void HelpViewer::openHelpFile(const QStringList& folders) {
    helpFile_ = FindHelpFile(folders);
    if (helpFile_.isEmpty()) {
        showProblem(NotFoundText(folders));
        return;
    }
    const QString helpNamespace = QHelpEngineCore::namespaceName(helpFile_);
    // An empty namespace means Qt Help could not read the file as a help file. No engine exists
    // yet to ask for details.
    if (helpNamespace.isEmpty()) {
        showProblem(CannotOpenText(helpFile_, {}));
        return;
    }
    // Qt Help keeps a collection file of its own; it lives in the user's cache folder, never
    // beside the help file, which may be read-only or shared.
    const HelpCollection collection = PrepareHelpCollection(helpFile_, collectionFolder_);
    if (collection.path.isEmpty()) {
        // A text in `problem` blames the folder and already says what to do; otherwise the help
        // file is at fault and `detail` holds Qt Help's account.
        showProblem(collection.problem.isEmpty() ? CannotOpenText(helpFile_, collection.detail)
                                                 : collection.problem);
        return;
    }
    auto* engine = new QHelpEngine(collection.path, this);
    // PrepareHelpCollection has already registered the help file, so nothing needs writing here.
    // The mode must be set before setupData opens the collection.
    engine->setReadOnly(true);
    if (!engine->setupData()) {
        // The error text is fetched before the engine holding it is deleted.
        showProblem(CannotOpenText(helpFile_, engine->error()));
        delete engine;
        return;
    }
    engine_ = engine;
    // The help file must keep its pages under the virtual folder "doc". This address is also the
    // base against which showPage resolves page names.
    homePage_ = QUrl(QStringLiteral("qthelp://%1/doc/index.html").arg(helpNamespace));
    homeAction_->setEnabled(true);
    // The page view needs the engine before the first setSource, as it reads qthelp addresses
    // through it.
    page_->setHelpEngine(engine_);
    connectEngine();
}

// Leaves the page's source empty and engine_ null, so showing the window later does not replace
// this text with the home page.
void HelpViewer::showProblem(const QString& text) {
    tabs_->setEnabled(false);
    page_->setHtml(QStringLiteral("<h2>ヘルプを表示できません</h2><p>%1</p>").arg(ToHtml(text)));
}

void HelpViewer::connectEngine() {
    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setAccessibleName(QStringLiteral("目次"));
    contentsTab_->layout()->addWidget(contents);
    connect(contents, &QHelpContentWidget::linkActivated, page_,
            [this](const QUrl& link) { page_->setSource(link); });
    // The tree is filled in the background, possibly after the first page was opened, so the page
    // already showing is selected here as well.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
        contents->expandAll();
        fitContentsPane();
        selectPageInContents(page_->source());
    });

    QHelpIndexWidget* index = engine_->indexWidget();
    index->setObjectName(QStringLiteral("helpIndex"));
    index->setAccessibleName(QStringLiteral("キーワードの一覧"));
    indexTab_->layout()->addWidget(index);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString& keyword) {
                // A single document is wrapped in a list so that both signals of the index end in
                // openKeyword.
                openKeyword({document}, keyword);
            });
    connect(index, &QHelpIndexWidget::documentsActivated, this, &HelpViewer::openKeyword);

    // Partial match: the list keeps every keyword that contains what has been typed.
    connect(keywordBox_, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    // Enter opens the entry that is current in the list, which the arrow keys can change through
    // eventFilter without the focus leaving the box.
    connect(keywordBox_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    // The index is built in the background; narrow it once it is there.
    connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, this, [this, index] {
        if (!keywordBox_->text().isEmpty()) index->filterIndices(keywordBox_->text());
    });
    keywordBox_->installEventFilter(this);

    // Fires for links, history and Home alike, so the tree follows the page however it was
    // reached.
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpViewer::selectPageInContents);
}

void HelpViewer::openKeyword(const QList<QHelpLink>& documents, const QString& keyword) {
    if (documents.isEmpty()) return;
    if (documents.size() == 1) {
        page_->setSource(documents.first().url);
        return;
    }
    // One keyword on several pages: let the user pick the page.
    QMenu choice(this);
    choice.setObjectName(QStringLiteral("mnuKeywordPages"));
    choice.setAccessibleName(keyword);
    for (const QHelpLink& document : documents) {
        // A page without a title is offered under the keyword itself, so no menu line is blank.
        QAction* action = choice.addAction(document.title.isEmpty() ? keyword : document.title);
        action->setData(document.url);
    }
    // exec waits for the choice and gives null when the menu is dismissed; the page then stays as
    // it is.
    if (QAction* picked = choice.exec(QCursor::pos())) page_->setSource(picked->data().toUrl());
}

// Called both when the contents are ready and when the window is shown, since either may come
// last.
void HelpViewer::fitContentsPane() {
    // Widen the left pane, if need be, until the longest title of the contents shows in full;
    // the pane's widths are known once the window is laid out on the screen.
    if (!engine_ || !isVisible()) return;
    QHelpContentWidget* contents = engine_->contentWidget();
    // QTreeView's own width of its column, indentation included (public through the base).
    const int titles = static_cast<const QAbstractItemView*>(contents)->sizeHintForColumn(0);
    const int missing = titles - contents->viewport()->width();
    // The pane is only ever widened: one the user has made wider than the titles need keeps its
    // width.
    if (missing <= 0) return;
    QList<int> sizes = splitter_->sizes();
    // The page gives up what the tree lacks, but not below zero, and the sum stays the same. With
    // sizes 280 and 600 and 70 missing they become 350 and 530; with a page of 50, the tree gains
    // just 50.
    const int page = std::max(0, sizes[1] - missing);
    sizes[0] += sizes[1] - page;
    sizes[1] = page;
    splitter_->setSizes(sizes);
}

void HelpViewer::selectPageInContents(const QUrl& page) {
    if (!engine_ || page.isEmpty()) return;
    QHelpContentWidget* contents = engine_->contentWidget();
    QUrl withoutFragment = page;
    // Contents are looked up by page, so "index.html#top" has to be sought as "index.html".
    withoutFragment.setFragment({});
    const QModelIndex item = contents->indexOf(withoutFragment);
    // A page absent from the contents leaves the selection alone. Making an item current does not
    // activate it, so the page is not loaded a second time.
    if (item.isValid()) contents->setCurrentIndex(item);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    // Up, Down, Page Up and Page Down in the keyword box move through the keyword list.
    if (engine_ && watched == keywordBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // The list gets an event of its own with the same key and modifiers. Returning true
            // keeps the original from the box, which would otherwise act on it too.
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
            QCoreApplication::sendEvent(engine_->indexWidget(), &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::showHomeIfEmpty() {
    // A page the user left open is kept; the source is empty only until the first page has been
    // opened.
    if (engine_ && page_->source().isEmpty()) page_->setSource(homePage_);
}

void HelpViewer::bringToFront() {
    // show() alone would leave a minimized window minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    // Comes last because fitContentsPane does nothing while the window is hidden.
    fitContentsPane();
}

void HelpViewer::showContents() {
    showHomeIfEmpty();
    tabs_->setCurrentWidget(contentsTab_);
    bringToFront();
    if (engine_) engine_->contentWidget()->setFocus();
}

void HelpViewer::showPage(const QString& page) {
    // Set before showContents, which would otherwise find no page and load the home page first. A
    // name such as "a.html" resolves beside index.html, to "doc/a.html" in the same namespace.
    if (engine_) page_->setSource(homePage_.resolved(QUrl(page)));
    showContents();
}

// Empty when no page has been opened, as is the case whenever the help file could not be used.
QUrl HelpViewer::currentPage() const { return page_->source(); }

void HelpViewer::showKeywordSearch() {
    showHomeIfEmpty();
    tabs_->setCurrentWidget(indexTab_);
    // Clearing the box also lifts the filter, through textChanged, so the search starts from the
    // full keyword list.
    keywordBox_->clear();
    bringToFront();
    keywordBox_->setFocus();
}

}  // namespace tavrelo
