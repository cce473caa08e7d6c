// The library loaded on first Print or Help: the printing of the window and the help viewer,
// with Qt Help's Japanese texts.
// SPDX-License-Identifier: MIT
#include <QWindow>

#include "help_viewer.h"
#include "qt_translations.h"
#include "window_printer.h"
#include "window_services.h"

namespace {

// Qt Help's own messages in Japanese, from the first help viewer on.
void InstallHelpTranslations() {
    static const bool installed = tavrelo::InstallQtCatalogue(QStringLiteral("qt_help_ja"));
    (void)installed;
}

class Services final : public tavrelo::WindowServices {
public:
    void printWindow(QWidget* window, const QString& title) override {
        tavrelo::PrintWindow(window, title);
    }

    QWidget* makeHelpViewer(QWidget* parent) override {
        InstallHelpTranslations();
        auto* viewer = new tavrelo::HelpViewer(parent);
        viewer->setFont(parent->font());  // its own texts in the window's Japanese font
        // A window beside its parent, not kept above it: a message box, modal to the parent
        // only, then leaves the help usable.
        viewer->winId();
        if (QWindow* handle = viewer->windowHandle()) handle->setTransientParent(nullptr);
        return viewer;
    }

    void showHelpContents(QWidget* viewer) override {
        static_cast<tavrelo::HelpViewer*>(viewer)->showContents();
    }

    void showHelpKeywordSearch(QWidget* viewer) override {
        static_cast<tavrelo::HelpViewer*>(viewer)->showKeywordSearch();
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) tavrelo::WindowServices*
tavrelo_window_services() {
    static Services services;
    return &services;
}
