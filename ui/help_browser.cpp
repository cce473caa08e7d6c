/*
 * Serves qthelp URLs from the help engine's stored files once an engine is set; until then, and
 * for other URLs, loading is left to QTextBrowser.
 */
#include "help_browser.h"

#include <QHelpEngineCore>
#include <QTextDocument>

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenExternalLinks(true); }

void HelpBrowser::SetHelpEngine(const QHelpEngineCore* engine) { engine_ = engine; }

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (engine_ && name.scheme() == QLatin1String("qthelp")) {
        const QByteArray data = engine_->fileData(name);
        // Text is decoded as UTF-8; images and the rest stay raw bytes.
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }
    return QTextBrowser::loadResource(type, name);
}
