// The choices of the costs an offer borrows, for the offers' table.
// SPDX-License-Identifier: MIT
#include "borrowed_choices.h"

#include <array>
#include <initializer_list>

namespace tavrelo::comparison {

namespace {

BorrowedCosts Of(std::initializer_list<CostItem> items) {
    BorrowedCosts borrowed;
    for (CostItem item : items) borrowed.Set(item, true);
    return borrowed;
}

// What lenders most often let be borrowed, nothing and everything first.
const std::array<BorrowedCosts, 7>& Usual() {
    static const std::array<BorrowedCosts, 7> usual = {
        BorrowedCosts::None(),
        BorrowedCosts::All(),
        Of({CostItem::Guarantee}),
        Of({CostItem::Handling}),
        Of({CostItem::Handling, CostItem::Guarantee}),
        Of({CostItem::Handling, CostItem::Guarantee, CostItem::Registration}),
        Of({CostItem::Handling, CostItem::Guarantee, CostItem::Registration, CostItem::Stamp}),
    };
    return usual;
}

int UsualIndex(BorrowedCosts borrowed) {
    for (std::size_t i = 0; i < Usual().size(); ++i) {
        if (Usual()[i] == borrowed) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

QString BorrowedName(BorrowedCosts borrowed) {
    if (!borrowed.Any()) return QStringLiteral("なし（すべて現金）");
    if (borrowed.IsAll()) return QStringLiteral("すべて");
    static const std::array<QString, kCostItems> names = {QStringLiteral("事務手数料"), QStringLiteral("保証料"),
                                                          QStringLiteral("登記費用"), QStringLiteral("印紙税"),
                                                          QStringLiteral("繰上返済手数料")};
    QStringList named;
    for (int i = 0; i < kCostItems; ++i) {
        if (borrowed.Has(static_cast<CostItem>(i))) named << names[static_cast<std::size_t>(i)];
    }
    return named.size() == 1 ? named.front() + QStringLiteral("だけ") : named.join(QStringLiteral("・"));
}

QStringList BorrowedChoices(BorrowedCosts current) {
    QStringList choices;
    for (BorrowedCosts usual : Usual()) choices << BorrowedName(usual);
    if (UsualIndex(current) < 0) choices << BorrowedName(current);
    return choices;
}

int BorrowedChoiceIndex(BorrowedCosts current) {
    const int usual = UsualIndex(current);
    return usual >= 0 ? usual : static_cast<int>(Usual().size());
}

BorrowedCosts BorrowedChoiceAt(BorrowedCosts current, int index) {
    if (index >= 0 && index < static_cast<int>(Usual().size())) return Usual()[static_cast<std::size_t>(index)];
    return current;
}

}  // namespace tavrelo::comparison
