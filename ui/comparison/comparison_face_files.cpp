// The comparison face's files and exports: the comparison opened from and saved to JSON, the
// CSV and PDF files, printing, the file dialogs, and the state kept between runs.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

#include "comparison_report.h"
#include "csv_file.h"
#include "document_access.h"
#include "plan_settings.h"
#include "plan_title.h"
#include "read_file.h"
#include "save_file.h"
#include "window_printer.h"
#include "settings_form.h"

namespace tavrelo::comparison {
namespace {

constexpr qint64 kMaxFileBytes = 1 << 20;

}  // namespace

QString ComparisonFace::openFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto failure = [&shown](const QString& what) {
        return QStringLiteral("ファイル「%1」を開けませんでした。%2\n画面の比較はそのままです。").arg(shown, what);
    };
    // Only a regular file is read (a named pipe would keep the window waiting for a writer).
    QByteArray bytes;
    const QString cause = ReadRegularFile(path, kMaxFileBytes, bytes);
    if (!cause.isEmpty()) return failure(cause);
    // A file saved by an editor that starts UTF-8 with a byte-order mark is read without it.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const DocumentReading reading =
        ReadDocumentFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.input) {
        // The message names the box or cell as the window labels it, or the part of the window
        // (「開いたファイル」 for the file as a whole), never a key of the file.
        return failure(QString::fromStdString(reading.message));
    }
    setForm(FormOf(*reading.input));
    saveFolder_ = QFileInfo(path).absolutePath();
    return {};
}

QString ComparisonFace::saveFile(const QString& path) const {
    if (!reading_.input) return QStringLiteral("入力に誤りがあるため保存できません。誤りを直してから保存してください。");
    const std::string document = WriteDocument(*reading_.input);
    return SaveBytes(path, QByteArray::fromStdString(document));
}

// Gives an empty array when there is no valid input; saveCsv tests for that itself, so it writes
// no empty file in that case.
QByteArray ComparisonFace::csvBytes() const {
    if (!reading_.input) return {};
    return QByteArray::fromStdString(ComparisonScheduleCsv(*reading_.input));
}

QString ComparisonFace::saveCsv(const QString& path) const {
    if (!reading_.input) return QStringLiteral("入力に誤りがあるため保存できません。誤りを直してから保存してください。");
    return SaveBytes(path, csvBytes());
}

QString ComparisonFace::savePdf(const QString& path) const {
    if (!reading_.input) return QStringLiteral("入力に誤りがあるため保存できません。誤りを直してから保存してください。");
    return SaveThrough(path, [this](QIODevice& device, QString& detail) {
        QPdfWriter writer(&device);
        writer.setTitle(kPlanTitle);
        writer.setCreator(QStringLiteral("Tavrelo"));
        writer.setResolution(300);
        detail = PaintComparisonReport(writer, *reading_.input, result_);
        return detail.isEmpty();
    });
}

// Returns an empty path when the dialog is cancelled. A chosen file's folder is kept at once, even
// if opening or saving the file then fails.
QString ComparisonFace::askForFile(const QString& title, const QString& filter, const QString& suffix, bool save) {
    QFileDialog dialog(this, title, plan::SaveFolder(saveFolder_), filter);
    dialog.setObjectName(save ? QStringLiteral("dlgCmpSave") : QStringLiteral("dlgCmpOpen"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Keeps the dialog's question before an existing file is replaced; the save methods here ask
    // nothing themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    saveFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void ComparisonFace::reportSave(const QString& error, const QString& path) {
    if (error.isEmpty()) {
        emit status(QStringLiteral("「%1」に保存しました。").arg(QDir::toNativeSeparators(path)));
        return;
    }
    QMessageBox::warning(this, kPlanTitle, error);
}

void ComparisonFace::openFileAs() {
    const QString path = askForFile(QStringLiteral("比較を開く"), QStringLiteral("比較のファイル (*.json)"), QStringLiteral("json"), false);
    if (path.isEmpty()) return;
    const QString error = openFile(path);
    if (!error.isEmpty()) QMessageBox::warning(this, kPlanTitle, error);
    else emit status(QStringLiteral("「%1」を開きました。").arg(QDir::toNativeSeparators(path)));
}

void ComparisonFace::saveFileAs() {
    // Settling comes before the test: both the test and the bytes written take their input from
    // reading_.
    recalculation_->settle();
    if (!reading_.input) return;
    const QString path = askForFile(QStringLiteral("比較を保存"), QStringLiteral("比較のファイル (*.json)"), QStringLiteral("json"), true);
    if (!path.isEmpty()) reportSave(saveFile(path), path);
}

void ComparisonFace::saveCsvAs() {
    recalculation_->settle();
    if (!reading_.input) return;
    const QString path = askForFile(QStringLiteral("CSVに保存"), QStringLiteral("CSV ファイル (*.csv)"), QStringLiteral("csv"), true);
    if (!path.isEmpty()) reportSave(saveCsv(path), path);
}

void ComparisonFace::savePdfAs() {
    recalculation_->settle();
    if (!reading_.input) return;
    const QString path = askForFile(QStringLiteral("PDFに保存"), QStringLiteral("PDF ファイル (*.pdf)"), QStringLiteral("pdf"), true);
    if (!path.isEmpty()) reportSave(savePdf(path), path);
}

void ComparisonFace::print() {
    recalculation_->settle();
    if (!reading_.input) return;
    // Asked off the window's thread within a bound, as the plan's own Print: a print server
    // that never answers gives a message, not a frozen window.
    const std::optional<QPrinterInfo> answer = AnsweredDefaultPrinter(this, kPlanTitle);
    if (!answer) return;
    QPrinter printer(*answer, QPrinter::HighResolution);
    printer.setDocName(kPlanTitle);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgCmpPrint"));
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString error = PaintComparisonReport(printer, *reading_.input, result_);
    if (!error.isEmpty()) QMessageBox::warning(this, kPlanTitle, QStringLiteral("印刷できませんでした。") + error);
}

void ComparisonFace::showHelp() { emit helpRequested(QStringLiteral("plan_compare.html")); }

void ComparisonFace::restoreExample() { setForm(ExampleForm()); }

void ComparisonFace::remember(QSettings& settings, bool shown) const {
    // A comparison that could not be restored is not written over while the example shown in
    // its place is untouched: a later version, or a mended file, may still read it.
    if (unrestored_ && form() == *unrestored_) return;
    SaveFormState(settings, form(), shown, saveFolder_);
}

bool ComparisonFace::restore(QSettings& settings, bool* shown) {
    const FormState state = LoadFormState(settings);
    restoreNotice_ = state.notice;
    pendingNotice_ = state.notice;
    unrestored_.reset();
    if (!state.form) {
        if (!state.notice.isEmpty()) unrestored_ = form();
        return false;
    }
    if (shown) *shown = state.shown;
    if (!state.folder.isEmpty()) saveFolder_ = state.folder;
    setForm(*state.form);
    return true;
}

}  // namespace tavrelo::comparison
