// The note the face shows once, when the homeowner starts typing their own loan over the
// example: which of the example's values are still in place, and a button that clears them.
// SPDX-License-Identifier: MIT
#include "comparison_face.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "face_widgets.h"
#include "offers_model.h"

namespace tavrelo::comparison {

QWidget* ComparisonFace::buildExampleNote() {
    auto* note = Named(new QFrame(this), QStringLiteral("pnlCmpExample"), QStringLiteral("例の値について"));
    note->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(note);
    exampleText_ = Named(new QLabel(note), QStringLiteral("lblCmpExample"), QString());
    exampleText_->setWordWrap(true);
    exampleText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(exampleText_, 1);
    auto* clear = Named(new QPushButton(QStringLiteral("例の値を消す"), note), QStringLiteral("cmdCmpClearExample"),
                        QStringLiteral("例の値を消す"));
    clear->setToolTip(QStringLiteral("例のまま残っている値を消します。入力した値はそのままです。"));
    connect(clear, &QPushButton::clicked, this, &ComparisonFace::clearExample);
    auto* keep = Named(new QPushButton(QStringLiteral("このまま使う"), note), QStringLiteral("cmdCmpKeepExample"),
                       QStringLiteral("例の値をこのまま使う"));
    connect(keep, &QPushButton::clicked, note, &QWidget::hide);
    layout->addWidget(clear);
    layout->addWidget(keep);
    focusChain_ << clear << keep;
    note->hide();
    exampleNote_ = note;
    return note;
}

void ComparisonFace::noteExampleLeft() {
    if (exampleNoted_) {
        // Once said, the note only follows what is left, and goes when nothing is.
        if (exampleNote_->isVisible()) showExampleLeft(ExampleValuesLeft(form()));
        return;
    }
    const QStringList left = ExampleValuesLeft(form());
    if (left.isEmpty()) return;
    exampleNoted_ = true;
    showExampleLeft(left);
}

void ComparisonFace::showExampleLeft(const QStringList& left) {
    if (left.isEmpty()) {
        exampleNote_->hide();
        return;
    }
    const QString text = QStringLiteral("例の値がまだ入っています：%1。ご自分の値に直すか、「例の値を消す」で消してください。")
                             .arg(left.join(QStringLiteral("、")));
    exampleText_->setText(text);
    exampleText_->setAccessibleName(text);
    exampleNote_->show();
}

void ComparisonFace::clearExample() {
    setForm(WithoutExampleValues(form()));
    exampleNote_->hide();
    // On to the first box the example's value has left empty.
    for (QWidget* widget : focusChain_) {
        auto* box = qobject_cast<QLineEdit*>(widget);
        if (box && box->isEnabled() && box->text().isEmpty() && box->placeholderText().isEmpty()) {
            box->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

}  // namespace tavrelo::comparison
