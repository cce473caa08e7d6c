// The comparison face's failing check shown where it is: the box marked and its message under
// it, or the offer's or scenario's cell marked and the message under its table.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

#include "form_message_row.h"
#include "offers_model.h"
#include "plan_box.h"
#include "plan_palette.h"
#include "document_warnings.h"
#include "scenarios_model.h"

namespace tavrelo::comparison {
namespace {

const char* const kFailingProperty = "failing";

// The field path's offer and scenario numbers: "offers[2].rate" gives 2 and "rate".
bool SplitPath(const QString& path, const QString& list, int& index, QString& rest) {
    static const QRegularExpression pattern(QStringLiteral("^(\\w+)\\[(\\d+)\\](?:\\.(.*))?$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch() || match.captured(1) != list) return false;
    index = match.captured(2).toInt();
    rest = match.captured(3);
    return true;
}

// A message below a box is a row of its form while it is shown, and out of the form while it
// is not (ShowFormMessageRow says why).
void ShowMessageRow(QLabel* label, bool shown) {
    auto* caption = qobject_cast<QWidget*>(label->property("captionOfRow").value<QObject*>());
    auto* form = caption ? qobject_cast<QFormLayout*>(caption->parentWidget()->layout()) : nullptr;
    ShowFormMessageRow(form, caption, label, shown);
}

}  // namespace

void ComparisonFace::markBox(QLineEdit* box, bool failing) {
    if (box->property(kFailingProperty).toBool() == failing) return;
    box->setProperty(kFailingProperty, failing);
    plan::ShowFailingMark(box, failing);
    if (!failing) box->setAccessibleDescription(QString());
}

void ComparisonFace::showFailure(const QString& field, const QString& message) {
    clearFailure();
    failingField_ = field;
    const QColor alert = AlertColor(palette());
    const QIcon mark = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const auto show = [alert](QLabel* label, const QString& text) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, alert);
        label->setPalette(palette);
        label->setText(text);
        label->setAccessibleName(text);
        ShowMessageRow(label, true);
    };
    int index = -1;
    QString rest;
    if (QLineEdit* box = boxes_.value(field)) {
        markBox(box, true);
        box->setAccessibleDescription(message);
        show(messages_.value(field), message);
        return;
    }
    if (field == QStringLiteral("current.kind") || field == QStringLiteral("current.rule") || field == QStringLiteral("current")) {
        show(messages_.value(QStringLiteral("current.rate")), message);
        return;
    }
    if (field.startsWith(QStringLiteral("borrower"))) {
        show(messages_.value(QStringLiteral("borrower.birth")), message);
        return;
    }
    if (field.startsWith(QStringLiteral("tax"))) {
        show(messages_.value(QStringLiteral("tax.move_in")), message);
        return;
    }
    if (SplitPath(field, QStringLiteral("offers"), index, rest) || field == QStringLiteral("offers")) {
        int column = OfferName;
        for (int c = 0; c < OfferColumnCount; ++c)
            if (!rest.isEmpty() && rest.section(QRegularExpression(QStringLiteral("[.\\[]")), 0, 0) ==
                                       QLatin1String(OfferColumnField(c)))
                column = c;
        if (index >= 0) offers_->setFailure(index, column, message, alert, mark);
        show(offersMessage_, message);
        return;
    }
    if (SplitPath(field, QStringLiteral("prepayments"), index, rest) || field == QStringLiteral("prepayments")) {
        showPrepaymentFailure(index, rest, message, alert, mark);
        return;
    }
    if (SplitPath(field, QStringLiteral("scenarios"), index, rest) || field == QStringLiteral("scenarios")) {
        if (index >= 0) {
            scenarios_->setFailure(index, message, alert, mark);
            int change = -1;
            QString after;
            if (SplitPath(rest, QStringLiteral("changes"), change, after)) {
                if (changes_->scenario() != index) scenariosView_->setCurrentIndex(scenarios_->index(index, 0));
                changes_->setFailure(change, message, alert, mark);
            }
        }
        show(scenariosMessage_, message);
        return;
    }
    show(messages_.value(QStringLiteral("refinance")), message);
}

void ComparisonFace::showWarnings() {
    QHash<int, QHash<int, QString>> rows;
    if (reading_.input) {
        const QList<QList<int>>& changeRows = reading_.changeRows;  // the document leaves out blank rows
        for (const DocumentWarning& warning : DocumentWarnings(*reading_.input)) {
            if (warning.scenario < 0 || warning.scenario >= changeRows.size()) continue;
            const QList<int>& shown = changeRows[warning.scenario];
            if (warning.change < 0 || warning.change >= shown.size()) continue;
            rows[warning.scenario][shown[warning.change]] = QString::fromStdString(warning.message);
        }
    }
    changes_->setWarnings(rows, style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

void ComparisonFace::clearFailure() {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) markBox(it.value(), false);
    for (QLabel* label : messages_) {
        label->clear();
        ShowMessageRow(label, false);
    }
    for (QLabel* label : {offersMessage_, scenariosMessage_}) {
        label->clear();
        label->hide();
    }
    offers_->clearFailure();
    clearPrepaymentFailure();
    scenarios_->clearFailure();
    changes_->clearFailure();
    failingField_.clear();
}

}  // namespace tavrelo::comparison
