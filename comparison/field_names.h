// What the comparison's boxes and table columns are called, as the window labels them and its
// messages name them: 「残高」, the offers' 「金利」 (its title with the unit 「％」 after it),
// by the document's field each gives. Written once, so a caption and a message cannot differ.
// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavrelo {

struct FieldName {
    std::string_view key;   // the document's path ("current.balance") or a row's field ("rate")
    std::string_view name;  // 「借入限度額」
    std::string_view unit = {};  // what a column's title shows after the name: 「％」 in 「金利（％）」
};

// The boxes of the current loan, its costs, the tax credit and the borrower, by path.
std::span<const FieldName> BoxNames();
// The columns of an offer's row and of an early repayment's, by field.
std::span<const FieldName> OfferColumnNames();
std::span<const FieldName> PrepaymentColumnNames();

// The name of `key` in `names`; empty when none has it.
std::string_view NameOf(std::span<const FieldName> names, std::string_view key);
// A column's title: its name, and its unit in brackets (「金利（％）」).
std::string ColumnTitle(std::span<const FieldName> names, std::string_view key);

// The title of the columns where a fee's unit (円 or ％) is chosen.
inline constexpr std::string_view kUnitColumnName = "単位";

}  // namespace tavrelo
