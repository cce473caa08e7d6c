// Printing a window's client area at its physical size.
// SPDX-License-Identifier: MIT

#pragma once

#include <QPrinterInfo>
#include <QSizeF>
#include <chrono>
#include <optional>

class QPrinter;
class QString;
class QWidget;

namespace tavrelo {

// The part of a window that is printed: a main window's central widget (no frame, no menu
// bar), or the widget itself when it has no central widget.
QWidget* ClientArea(QWidget* window);

// The physical size, in inches, of an area laid out in pixels of 15 twips (96 to the inch).
QSizeF PhysicalSizeInches(QSizeF pixels);

// Prints a picture of `area` with its current contents on one page of `printer`, drawn as
// text and lines at the printer's resolution, at the area's physical size, at the top left
// of the printable part of the page; without the text cursor or a focus frame. Returns false
// when the printer could not be started.
bool PrintWidgetImage(QWidget* area, QPrinter* printer);

// Prints the client area of `window` on `printer`.
bool PrintClientArea(QWidget* window, QPrinter* printer);

// How long Print waits for the print system to name the default printer.
inline constexpr std::chrono::milliseconds kPrinterAnswerBound{5000};

// The default printer (null when there is none), looked up off the GUI thread while the
// windows keep repainting; nothing when the print system has not answered within `bound`.
// A lookup still unanswered from an earlier call is waited for again, not started anew.
std::optional<QPrinterInfo> DefaultPrinterWithin(std::chrono::milliseconds bound);

// The default printer for a Print command (null when there is none), looked up as
// DefaultPrinterWithin(kPrinterAnswerBound) does; when the print system has not answered by
// then, a message box titled `title` over `window` says so and nothing is returned. Every
// window's Print goes through here, so none freezes on a print server that never answers.
std::optional<QPrinterInfo> AnsweredDefaultPrinter(QWidget* window, const QString& title);

// The Print command: prints the client area of `window` on the default printer, without a
// dialog. With no printer to print on, a print system that does not answer within
// kPrinterAnswerBound, or when printing cannot start, a message box titled `title` tells the
// user so.
void PrintWindow(QWidget* window, const QString& title);

}  // namespace tavrelo
