// Both patterns side by side, with the summary line, the balance at refinancing and the costs.
// SPDX-License-Identifier: MIT
#include "results_panel.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kept_text_label.h"
#include "line_breaks.h"
#include "measured_label.h"
#include "plan_palette.h"
#include "qt_text.h"

namespace tavrelo::plan {
namespace {

constexpr const char* kLineNames[kResultLineCount] = {
    "Monthly", "Bonus", "Term", "Total", "Saving", "Costs", "NetSaving", "BreakEven",
};
constexpr const char* kColumnNames[3] = {"Current", "Reduce", "Shorten"};

QString ColumnTitle(int column) {
    return column == 0 ? QStringLiteral("現状") : ToQString(PatternTitle(column == 1 ? PlanPattern::ReducePayment : PlanPattern::ShortenTerm));
}

QLabel* TextLabel(QWidget* parent, const QString& name) {
    auto* label = new KeptTextLabel(parent);
    label->setObjectName(name);
    return label;
}

// The panel is given the width of its figures, and its wrapped lines take that width.
QLabel* SentenceLine(QWidget* parent, const QString& name) {
    auto* label = new SentenceLabel(parent);
    label->setObjectName(name);
    return label;
}

const QString kOutOfDate = QStringLiteral("最新ではありません");

const char* const kHeading = "heading";

// What a screen reader reads first is the figure with its row and column
// (「残り返済期間を短縮：諸費用 675,284円」), made up when it asks, so that a new calculation
// does not send a change for every figure; whether it is out of date is its description.
class FigureInterface : public QAccessibleWidget {
public:
    explicit FigureInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name)
            return label->property(kHeading).toString() + QLatin1Char(' ') + label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* FigureFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel") && object->property(kHeading).isValid())
        return new FigureInterface(static_cast<QLabel*>(object));
    return nullptr;
}

void Describe(QLabel* cell, bool outOfDate) {
    const QString description = outOfDate ? kOutOfDate : QString();
    if (cell->accessibleDescription() != description) cell->setAccessibleDescription(description);
}

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(FigureFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("planResults"));
    setAccessibleName(QStringLiteral("結果"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    summary_ = SentenceLine(this, QStringLiteral("lblSummary"));
    QFont strong = summary_->font();
    strong.setBold(true);
    strong.setPointSizeF(strong.pointSizeF() * 1.15);
    summary_->setFont(strong);
    layout->addWidget(summary_);

    stale_ = SentenceLine(this, QStringLiteral("lblOutOfDate"));
    const QString stale = QStringLiteral("入力に誤りがあるため、下の結果は最新ではありません。印のついた欄を直すと計算し直します。");
    stale_->setText(report::WrappedForDisplay(stale));
    stale_->setAccessibleName(stale);
    stale_->hide();
    layout->addWidget(stale_);

    figures_ = new QFrame(this);
    figures_->setObjectName(QStringLiteral("frmFigures"));
    figures_->setAccessibleName(QStringLiteral("二つのパターンの比較"));
    auto* grid = new QGridLayout(figures_);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    for (int column = 0; column < 3; ++column) {
        auto* title = new KeptTextLabel(ColumnTitle(column), figures_);
        title->setObjectName(QStringLiteral("lblTitle") + QLatin1String(kColumnNames[column]));
        title->setFont(bold);
        title->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid->addWidget(title, 0, column + 1);
    }
    for (int line = 0; line < kResultLineCount; ++line) {
        const QString caption = ResultLineCaption(static_cast<ResultLine>(line));
        auto* heading = new KeptTextLabel(caption, figures_);
        heading->setObjectName(QStringLiteral("lblCaption") + QLatin1String(kLineNames[line]));
        grid->addWidget(heading, line + 1, 0);
        for (int column = 0; column < 3; ++column) {
            // Every figure changes and moves at each recalculation: each is laid out once.
            auto* cell = new KeptTextLabel(figures_);
            cell->setProperty(kHeading, ColumnTitle(column) + QStringLiteral("：") + caption);
            cell->setObjectName(QStringLiteral("lbl%1_%2").arg(QLatin1String(kLineNames[line]),
                                                               QLatin1String(kColumnNames[column])));
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const ResultLine kind = static_cast<ResultLine>(line);
            if (kind == ResultLine::NetSaving || kind == ResultLine::BreakEven) cell->setFont(bold);
            grid->addWidget(cell, line + 1, column + 1);
            cells_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)] = cell;
        }
    }
    grid->setColumnStretch(4, 1);
    layout->addWidget(figures_);

    shortenNote_ = SentenceLine(this, QStringLiteral("lblShortenNote"));
    shortenNote_->hide();
    layout->addWidget(shortenNote_);
    // What the break-even month means: what is still owed is counted, not only the payments.
    breakEvenNote_ = SentenceLine(this, QStringLiteral("lblBreakEvenNote"));
    breakEvenNote_->setText(QStringLiteral("損益分岐の月以降は、売却などで完済しても借り換えたほうが得です"
                                           "（返済額の差に残高の差を加えた額が諸費用を上回ります）。"));
    breakEvenNote_->setAccessibleName(breakEvenNote_->text());
    breakEvenNote_->hide();
    layout->addWidget(breakEvenNote_);
    balance_ = TextLabel(this, QStringLiteral("lblBalance"));
    layout->addWidget(balance_);
    costs_ = SentenceLine(this, QStringLiteral("lblCostLines"));
    layout->addWidget(costs_);
    // The results are copied whole, the figures as a table and the sentences as text, rather
    // than selected label by label: a label that can be selected lays its text out as a
    // document, which made each recalculation half as slow again.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addCopy = [this](const char* name, const QString& caption, QString (ResultsPanel::*text)() const) {
        auto* copy = new QAction(caption, this);
        copy->setObjectName(QLatin1String(name));
        connect(copy, &QAction::triggered, this, [this, text] { QGuiApplication::clipboard()->setText((this->*text)()); });
        addAction(copy);
    };
    addCopy("actFiguresCopy", QStringLiteral("表をコピー(&C)"), &ResultsPanel::figuresText);
    addCopy("actSentencesCopy", QStringLiteral("文をコピー(&T)"), &ResultsPanel::sentencesText);
    // Until the first results, nothing is there to be out of date: no banner, no italics.
    describeFigures();
}

int ResultsPanel::figuresWidth() const { return figures_->minimumSizeHint().width(); }

int ResultsPanel::heightNeeded(int width) const {
    // The figures and the balance take one line each whatever they say: measured once. The
    // wrapped lines are measured at `width` each time, as their texts change.
    const int fixed = fixedHeight_ > 0 ? fixedHeight_
                                       : figures_->sizeHint().height() + balance_->sizeHint().height() +
                                             2 * layout()->spacing();
    // Kept once the figures have texts (empty labels can measure shorter).
    if (!balance_->text().isEmpty()) fixedHeight_ = fixed;
    int height = fixed;
    for (QLabel* part : {summary_, stale_, shortenNote_, costs_})
        if (!part->isHidden()) height += part->heightForWidth(width) + layout()->spacing();
    return height;
}

QString ResultsPanel::figuresText() const {
    static const QRegularExpression amount(QStringLiteral("^(-?[0-9,]+)円(（損）)?$"));
    QStringList lines;
    QStringList cells{QString()};
    for (int column = 0; column < 3; ++column) cells << ColumnTitle(column);
    lines << cells.join(QLatin1Char('\t'));
    for (int line = 0; line < kResultLineCount; ++line) {
        cells = {ResultLineCaption(static_cast<ResultLine>(line))};
        for (QLabel* cell : cells_[static_cast<std::size_t>(line)]) {
            const QRegularExpressionMatch yen = amount.match(cell->text());
            cells << (yen.hasMatch() ? yen.captured(1).remove(QLatin1Char(',')) : cell->text());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ResultsPanel::sentencesText() const {
    QStringList lines;
    for (QLabel* part : {stale_, summary_, shortenNote_, breakEvenNote_, balance_, costs_}) {
        if (part->isHidden()) continue;
        // The names hold the texts without the marks that keep their parts on one line.
        const QString text = part->accessibleName().isEmpty() ? part->text() : part->accessibleName();
        if (!text.isEmpty()) lines << text;
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QLabel* ResultsPanel::figure(ResultLine line, int column) const {
    return cells_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
}

void ResultsPanel::setPlan(const Plan& plan) {
    for (int line = 0; line < kResultLineCount; ++line) {
        for (int column = 0; column < 3; ++column) {
            QLabel* cell = cells_[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
            const QString text = ResultLineText(plan, static_cast<ResultLine>(line), column);
            cell->setText(text);
        }
    }
    netSavings_ = {plan.Pattern(PlanPattern::ReducePayment).netSaving, plan.Pattern(PlanPattern::ShortenTerm).netSaving};
    // The one line a screen reader hears when the results change: its name changes once, the
    // figures' names quietly.
    const QString summary = SummaryText(plan);
    summary_->setText(report::WrappedForDisplay(summary));
    if (summary_->accessibleName() != summary) summary_->setAccessibleName(summary);
    const PatternPlan& shorten = plan.Pattern(PlanPattern::ShortenTerm);
    shortenNote_->setVisible(!shorten.shortens);
    const QString note = QStringLiteral("新しい金利では「%1」でも返済期間が短くなりません。").arg(ToQString(PatternTitle(PlanPattern::ShortenTerm)));
    shortenNote_->setText(report::WrappedForDisplay(note));
    shortenNote_->setAccessibleName(note);
    breakEvenNote_->setVisible(plan.Pattern(PlanPattern::ReducePayment).breakEven || shorten.breakEven);
    balance_->setText(QStringLiteral("借り換え時の残高：%1").arg(FlooredYen(plan.balance)));
    // Each cost with its amount kept on one line: 「保証料の戻り 0円」, never 「保／証料」.
    QStringList parts;
    QStringList shown;
    for (const CostLine& cost : CostLines(plan.costs)) {
        const QString part = cost.caption + QStringLiteral(" ") + Yen(cost.yen);
        parts << part;
        shown << report::KeptTogether(part);
    }
    const QString costs = QStringLiteral("諸費用の内訳：%1　合計 %2").arg(parts.join(QStringLiteral("、")), Yen(plan.costs.Net()));
    costs_->setText(QStringLiteral("諸費用の内訳：%1　%2")
                        .arg(shown.join(QStringLiteral("、")), report::KeptTogether(QStringLiteral("合計 ") + Yen(plan.costs.Net()))));
    costs_->setAccessibleName(costs);
    colourLosses();
    describeFigures();
}

void ResultsPanel::colourLosses() {
    for (int pattern = 0; pattern < 2; ++pattern) {
        QLabel* cell = figure(ResultLine::NetSaving, pattern + 1);
        QPalette palette = this->palette();
        if (netSavings_[static_cast<std::size_t>(pattern)] < 0) {
            palette.setColor(QPalette::Active, QPalette::WindowText, AlertColor(palette));
            palette.setColor(QPalette::Inactive, QPalette::WindowText, AlertColor(palette));
        }
        cell->setPalette(palette);
    }
    QPalette alert = palette();
    alert.setColor(QPalette::WindowText, AlertColor(alert));
    stale_->setPalette(alert);
}

void ResultsPanel::setOutOfDate(bool outOfDate) {
    outOfDate_ = outOfDate;
    stale_->setVisible(outOfDate);
    summary_->setVisible(!outOfDate);
    // Out of date is said by the line above and shown in italics, never by greying the figures
    // below a readable contrast. The fonts change only when the state does.
    if (italic_ == outOfDate) {
        describeFigures();
        return;
    }
    italic_ = outOfDate;
    for (QLabel* label : figures_->findChildren<QLabel*>()) {
        QFont font = label->font();
        font.setItalic(outOfDate);
        label->setFont(font);
    }
    for (QLabel* label : {balance_, costs_, shortenNote_}) {
        QFont font = label->font();
        font.setItalic(outOfDate);
        label->setFont(font);
    }
    describeFigures();
}

void ResultsPanel::describeFigures() {
    for (const auto& line : cells_)
        for (QLabel* cell : line) Describe(cell, outOfDate_);
    if (balance_->accessibleName() != balance_->text()) balance_->setAccessibleName(balance_->text());
    for (QLabel* line : {balance_, costs_}) Describe(line, outOfDate_);
}

void ResultsPanel::changeEvent(QEvent* event) {
    // The loss colour follows a new desktop palette.
    if (event->type() == QEvent::PaletteChange) colourLosses();
    QWidget::changeEvent(event);
}

}  // namespace tavrelo::plan
