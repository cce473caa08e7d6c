// The plan window's exports: the CSV and PDF files, printing, the save dialog and the folder
// it opens in, and the message each save leaves.
// SPDX-License-Identifier: MIT
#include "plan_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>

#include "deferred_work.h"
#include "input_panel.h"
#include "plan_settings.h"
#include "plan_window_parts.h"
#include "save_file.h"
#include "schedule_csv.h"
#include "window_printer.h"

namespace tavrelo::plan {

ReportData PlanWindow::reportData() const {
    const Date today = today_();
    return {inputs_->inputs(), outcome_.plan, schedulePattern(), QDate(today.year, today.month, today.day)};
}

QString PlanWindow::saveCsv(const QString& path) {
    recalculation_->settle();
    if (outcome_.failure) return QStringLiteral("入力に誤りがあるため、保存できません。");
    const std::string csv = ScheduleCsvFile(outcome_);
    return SaveBytes(path, QByteArray::fromStdString(csv));
}

QString PlanWindow::savePdf(const QString& path) {
    recalculation_->settle();
    if (outcome_.failure) return QStringLiteral("入力に誤りがあるため、保存できません。");
    const ReportData data = reportData();
    return SaveThrough(path, [&data](QIODevice& device, QString& detail) {
        QPdfWriter writer(&device);
        writer.setTitle(kPlanTitle);
        writer.setCreator(kPlanTitle);
        writer.setResolution(300);
        detail = PaintReport(writer, data);
        return detail.isEmpty();
    });
}

QString PlanWindow::askForSaveFile(const QString& title, const QString& filter, const QString& suffix) {
    const QString folder = saveFolder();
    const Date today = today_();
    const QString name = QStringLiteral("借り換えプラン_%1%2%3.%4")
                             .arg(today.year)
                             .arg(today.month, 2, 10, QLatin1Char('0'))
                             .arg(today.day, 2, 10, QLatin1Char('0'))
                             .arg(suffix);
    QFileDialog dialog(this, title, folder + QLatin1Char('/') + name, filter);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // The dialog asks before it lets an existing file be replaced (its default, kept on).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    saveFolder_ = QFileInfo(path).absolutePath();
    return path;
}

QString PlanWindow::saveFolder() const { return SaveFolder(saveFolder_); }

void PlanWindow::reportSaveResult(const QString& error, const QString& path) {
    if (error.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("「%1」に保存しました。").arg(QDir::toNativeSeparators(path)), 8000);
        return;
    }
    QMessageBox::warning(this, kPlanTitle, error);
}

void PlanWindow::saveCsvAs() {
    if (forwardToFace(&PlanFace::saveCsvAs)) return;
    recalculation_->settle();
    if (outcome_.failure) return;
    const QString path = askForSaveFile(QStringLiteral("CSVに保存"), QStringLiteral("CSV ファイル (*.csv)"),
                                        QStringLiteral("csv"));
    if (!path.isEmpty()) reportSaveResult(saveCsv(path), path);
}

void PlanWindow::savePdfAs() {
    if (forwardToFace(&PlanFace::savePdfAs)) return;
    recalculation_->settle();
    if (outcome_.failure) return;
    const QString path = askForSaveFile(QStringLiteral("PDFに保存"), QStringLiteral("PDF ファイル (*.pdf)"),
                                        QStringLiteral("pdf"));
    if (!path.isEmpty()) reportSaveResult(savePdf(path), path);
}

void PlanWindow::print() {
    if (forwardToFace(&PlanFace::print)) return;
    recalculation_->settle();
    if (outcome_.failure) return;
    // The print system is asked off the GUI thread, within a bound: a print server that never
    // answers gives a message, not a frozen window. No printer leaves printing to a file.
    const std::optional<QPrinterInfo> answer = AnsweredDefaultPrinter(this, kPlanTitle);
    if (!answer) return;
    QPrinter printer(*answer, QPrinter::HighResolution);
    printer.setDocName(kPlanTitle);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted) return;
    const QString error = PaintReport(printer, reportData());
    if (!error.isEmpty())
        QMessageBox::warning(this, kPlanTitle, QStringLiteral("印刷できませんでした。") + error);
}

}  // namespace tavrelo::plan
