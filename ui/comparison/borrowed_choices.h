// Which of an offer's costs it borrows, as the offers' table offers it: a short list of the
// usual choices (none, all, the guarantee alone, …), and the offer's own when it is another.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "comparison_input.h"

namespace tavrelo::comparison {

// The costs borrowed in words: 「なし（すべて現金）」, 「すべて」, 「保証料だけ」, 「事務手数料・保証料」.
QString BorrowedName(BorrowedCosts borrowed);

// The choices for an offer that borrows `current`: the usual ones, then `current` when it is
// none of them (an opened document may borrow any of the costs).
QStringList BorrowedChoices(BorrowedCosts current);
int BorrowedChoiceIndex(BorrowedCosts current);
BorrowedCosts BorrowedChoiceAt(BorrowedCosts current, int index);

}  // namespace tavrelo::comparison
