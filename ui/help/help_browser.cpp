// The help viewer's page view.
// SPDX-License-Identifier: MIT

#include "help_browser.h"

#include <QHelpEngineCore>
#include <QTextDocument>

namespace tavrelo {

namespace {

// Shown instead of a page that the help file cannot give: damaged, or missing from it.
QString PageProblemHtml(const QString& page) {
    return QStringLiteral(
               "<h2>このページを表示できません</h2>"
               "<p>ヘルプファイルの中のページ「%1」が壊れているか見つからないため、表示できません。</p>"
               "<p>Tavrelo をインストールし直してください。計算はヘルプなしでもできます。</p>")
        .arg(page.toHtmlEscaped());
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenExternalLinks(true); }

void HelpBrowser::setHelpEngine(const QHelpEngineCore* engine) { engine_ = engine; }

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (engine_ && name.scheme() == QLatin1String("qthelp")) {
        const QByteArray data = engine_->fileData(name);
        if (type == QTextDocument::HtmlResource && data.isEmpty()) return PageProblemHtml(name.fileName());
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }
    return QTextBrowser::loadResource(type, name);
}

}  // namespace tavrelo
