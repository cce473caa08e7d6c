// Both patterns side by side: the summary line, the figures of the current loan and of each
// pattern, the balance at refinancing and the costs; marked out of date while a check fails.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>

#include "plan.h"
#include "plan_wording.h"

class QLabel;

namespace tavrelo::plan {

class ResultsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPanel(QWidget* parent = nullptr);

    void setPlan(const Plan& plan);
    // While a check fails the figures stay greyed under a line saying they are out of date.
    void setOutOfDate(bool outOfDate);

    // The width the side-by-side figures need, and the height all the lines need at `width`
    // (the wrapped ones on as many lines as they take): what a window that does not follow
    // heights for widths is told to leave.
    int figuresWidth() const;
    int heightNeeded(int width) const;

    // The label that shows `line` in `column` (0 current loan, 1 reduce, 2 shorten).
    QLabel* figure(ResultLine line, int column) const;
    // The figures as a spreadsheet pastes them: the column titles, then a line for each row
    // with its caption and its figures, amounts as plain numbers (no 円, no separators).
    QString figuresText() const;
    // The lines of text shown above and below the figures, as plain text.
    QString sentencesText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void colourLosses();
    void describeFigures();

    QLabel* summary_ = nullptr;
    QLabel* stale_ = nullptr;
    QWidget* figures_ = nullptr;
    std::array<std::array<QLabel*, 3>, kResultLineCount> cells_{};
    QLabel* balance_ = nullptr;
    QLabel* costs_ = nullptr;
    QLabel* shortenNote_ = nullptr;
    QLabel* breakEvenNote_ = nullptr;
    std::array<std::int64_t, 2> netSavings_{};
    bool outOfDate_ = true;
    mutable int fixedHeight_ = 0;
    bool italic_ = false;
};

}  // namespace tavrelo::plan
