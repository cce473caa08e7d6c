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
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(true);
    const auto fit = [view] {
        view->resizeColumnsToContents();
        // Every column keeps its figures whole: the face scrolls sideways before a figure of
        // the last column, which takes the room left, is cut to 「…」.
        // The columns before it have just been sized to their contents.
        const int last = view->model()->columnCount() - 1;
        if (last < 0) return;
        int width = 2 * view->frameWidth() + view->verticalHeader()->sizeHint().width();
        for (int column = 0; column < last; ++column) width += view->columnWidth(column);
        width += std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(last),
                          view->horizontalHeader()->sectionSizeHint(last));
        view->setMinimumWidth(width);
    };
    // New figures in the same rows can be wider than the old (a loss with its 「（損）」, the
    // italics of out-of-date figures): the columns follow them too, not only a new table.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, fit);
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view, fit);
}

}  // namespace tavrelo::comparison
