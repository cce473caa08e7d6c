// The main window's commands that need Qt Help or Qt Print Support, kept in a library of their
// own that is loaded on first use, so that start-up neither loads nor links those modules.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tavrelo {

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // The Print command: the client area of `window` on the default printer; a message box
    // titled `title` tells the user when that cannot be done.
    virtual void printWindow(QWidget* window, const QString& title) = 0;

    // A new help viewer, a window of its own owned by `parent`, in the font of `parent`.
    virtual QWidget* makeHelpViewer(QWidget* parent) = 0;
    // The viewer at its table of contents, or at its keyword index with the focus in the
    // keyword box; `viewer` is one that makeHelpViewer made.
    virtual void showHelpContents(QWidget* viewer) = 0;
    virtual void showHelpKeywordSearch(QWidget* viewer) = 0;
};

// The library's file name and the name of the function in it that gives its services.
inline constexpr char kWindowServicesLibrary[] = "libtavrelo-window-services.so";
inline constexpr char kWindowServicesEntry[] = "tavrelo_window_services";

// Where the library is looked for, in order: the program's own folder (the build tree), then
// the package's private library folder relative to the program in <prefix>/bin.
QStringList WindowServicesFolders(const QString& programFolder);

struct LoadedServices {
    WindowServices* services = nullptr;  // lives as long as the process
    QString problem;                     // otherwise what went wrong, in Japanese
};

// The services of a library already in the process (a program or test that links it), or
// else of the first library found in `folders`.
LoadedServices LoadWindowServices(const QStringList& folders);

// The same for this program, loaded once and kept.
LoadedServices ProgramWindowServices();

}  // namespace tavrelo
