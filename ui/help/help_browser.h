// The help viewer's page view.
// SPDX-License-Identifier: MIT

#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

namespace tavrelo {

// The page view of the help viewer: reads pages, style sheets and images out of the help file.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Pages come from `engine` from now on; none before. The engine must outlive the browser.
    void setHelpEngine(const QHelpEngineCore* engine);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const QHelpEngineCore* engine_ = nullptr;
};

}  // namespace tavrelo
