// How the comparison face's controls are made.
// SPDX-License-Identifier: MIT
#include "face_widgets.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>

#include "kept_text_delegate.h"

namespace tavrelo::comparison {
namespace {

// A results table's column titles on up to two lines, so that a long title (「最も高い毎月返済額」)
// does not make its column of short figures twice as wide as they are.
class TitleHeader : public QHeaderView {
public:
    explicit TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
        setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
        setTextElideMode(Qt::ElideNone);  // a title is wrapped, never cut to 「…」
    }

    // The section's width with its title on one line.
    int oneLineWidth(int logicalIndex) const { return QHeaderView::sectionSizeFromContents(logicalIndex).width(); }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const QSize oneLine = QHeaderView::sectionSizeFromContents(logicalIndex);
        const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        const QFontMetrics metrics = fontMetrics();
        const int full = metrics.horizontalAdvance(title);
        // The narrowest width, from half the title's up, at which it takes two lines at most.
        // The heights of one and of two lines as the metrics lay them out.
        const QRect room(0, 0, 1 << 16, 1 << 16);
        const int one = metrics.boundingRect(room, 0, QStringLiteral("X")).height();
        const int two = metrics.boundingRect(room, 0, QStringLiteral("X\nX")).height();
        int width = (full + 1) / 2;
        const int step = std::max(1, metrics.averageCharWidth() / 2);
        while (width < full && metrics.boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap, title).height() > two)
            width += step;
        width = std::min(width, full);
        return {oneLine.width() - full + width, oneLine.height() + two - one};
    }
};

}  // namespace

QString Plain(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = Named(new QPushButton(caption, parent), QString::fromLatin1(name), Plain(caption));
    button->setAutoDefault(false);
    return button;
}

QTableView* Table(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* view = Named(new QTableView(parent), QString::fromLatin1(name), accessibleName);
    // Each new comparison repaints every cell in view.
    view->setItemDelegate(new KeptTextDelegate(view));
    view->setWordWrap(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    view->setTabKeyNavigation(false);
    return view;
}

void FitColumnsToFigures(QTableView* view, int lines) {
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().lineSpacing() * lines + 8);
    auto* titles = new TitleHeader(view);
    view->setHorizontalHeader(titles);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(false);
    // As wide as its columns, never wider: the face places the table, and scrolls sideways as a
    // whole, rather than the table scrolling inside itself or cutting a figure to 「…」.
    view->setSizePolicy(QSizePolicy::Fixed, view->sizePolicy().verticalPolicy());
    // Nor is room kept under the rows for a scroll bar that is never needed.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const auto fit = [view, titles] {
        QHeaderView* columns = view->horizontalHeader();
        int width = 2 * view->frameWidth();
        if (!view->verticalHeader()->isHidden())
            width += std::max(view->verticalHeader()->minimumWidth(), view->verticalHeader()->sizeHint().width());
        for (int column = 0; column < columns->count(); ++column) {
            // Every row measured, not only those the table shows yet (as the table's own fit).
            int figures = 0;
            for (int row = 0; row < view->model()->rowCount(); ++row)
                figures = std::max(figures, view->sizeHintForIndex(view->model()->index(row, column)).width() +
                                                (view->showGrid() ? 1 : 0));
            // The title on two lines only where that spares more than two characters' width.
            const int oneLine = titles->oneLineWidth(column);
            const int wanted = std::max(figures, oneLine <= figures + 2 * titles->fontMetrics().height()
                                                     ? oneLine
                                                     : columns->sectionSizeHint(column));
            // Unchanged widths are left alone: the face is laid out again only when one changes.
            if (columns->sectionSize(column) != wanted) columns->resizeSection(column, wanted);
            width += wanted;
        }
        if (view->width() != width || view->minimumWidth() != width) view->setFixedWidth(width);
    };
    // New figures in the same rows can be wider than the old (a loss with its 「（損）」, the
    // italics of out-of-date figures): the columns follow them too, not only a new table.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, fit);
    // (The models change their titles with their figures, before dataChanged: a title needs no
    // fit of its own.)
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view, fit);
}

}  // namespace tavrelo::comparison
