// The help viewer: contents, keyword index and pages of the help file.
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QAction;
class QHelpEngine;
class QHelpLink;
class QLineEdit;
class QSplitter;
class QTabWidget;

namespace tavrelo {

class HelpBrowser;

// The help viewer: a window of its own, beside the main window, that shows the help file with
// its table of contents, its keyword index (narrowed as the user types part of a keyword) and
// the page view. It stays open until the user closes it; opening it again brings it forward.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Looks for the help file in HelpFolders().
    explicit HelpViewer(QWidget* parent = nullptr);
    // Looks for the help file in `folders`, in order.
    explicit HelpViewer(const QStringList& folders, QWidget* parent = nullptr);
    ~HelpViewer() override;

    // Opens the viewer at the table of contents.
    void showContents();
    // Opens the viewer at the keyword index, with an empty keyword box that has the focus.
    void showKeywordSearch();
    // Opens the viewer at one page of the help file ("plan.html", "plan.html#costs"), with the
    // table of contents beside it; at the contents when the help file is missing.
    void showPage(const QString& page);
    // The page on view; empty before any.
    QUrl currentPage() const;

    // Whether the help file was found and opened; if not, the page view says why.
    bool isHelpLoaded() const { return engine_ != nullptr; }
    // The help file in use; empty when none was found.
    QString helpFilePath() const { return helpFile_; }

private:
    void buildWindow();
    void openHelpFile(const QStringList& folders);
    void showProblem(const QString& text);
    void connectEngine();
    void showHomeIfEmpty();
    void openKeyword(const QList<QHelpLink>& documents, const QString& keyword);
    void selectPageInContents(const QUrl& page);
    void fitContentsPane();
    void bringToFront();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString helpFile_;
    QUrl homePage_;
    QString collectionFolder_;
    QHelpEngine* engine_ = nullptr;

    QAction* homeAction_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* contentsTab_ = nullptr;
    QWidget* indexTab_ = nullptr;
    QLineEdit* keywordBox_ = nullptr;
    HelpBrowser* page_ = nullptr;
};

}  // namespace tavrelo
