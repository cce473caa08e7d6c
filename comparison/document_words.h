// The words a comparison document names a loan's kind and its review rule with, read and
// written alike, and how a check message lists them.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "comparison_input.h"

namespace tavrelo::document {

inline constexpr std::string_view kCurrentKinds =
    "\"fixed\"（固定金利）、\"variable\"（変動金利）か \"fixed_period\"（固定期間中。fixed_until まで今の金利、その後は after_rate）";
inline constexpr std::string_view kOfferKinds =
    "\"fixed\"（全期間固定）、\"variable\"（変動金利）か \"fixed_period\"（固定期間選択）";
inline constexpr std::string_view kRules =
    "\"five_year\"（5 年ごとに見直し、上げ幅は 1.25 倍まで）か \"recompute\"（金利が変わるたびに計算し直す）";

inline constexpr std::array<std::string_view, 3> kCurrentKindWords = {"fixed", "variable", "fixed_period"};
inline constexpr std::array<std::string_view, 3> kOfferKindWords = {"fixed", "variable", "fixed_period"};
inline constexpr std::array<std::string_view, 2> kPrepaymentKindWords = {"shorten", "lower"};
inline constexpr std::array<std::string_view, 2> kRuleWords = {"five_year", "recompute"};
// The costs an offer may borrow, in CostItem's order: the document's own keys for them.
inline constexpr std::array<std::string_view, kCostItems> kCostWords = {"handling", "guarantee", "registration",
                                                                        "stamp", "early"};
// The cost a document's word names; none for any other word.
constexpr std::optional<CostItem> CostItemOfWord(std::string_view word) {
    for (std::size_t i = 0; i < kCostWords.size(); ++i)
        if (kCostWords[i] == word) return static_cast<CostItem>(i);
    return std::nullopt;
}
// The words of the costs `borrowed` holds, in CostItem's order.
inline std::vector<std::string_view> BorrowedWords(BorrowedCosts borrowed) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < kCostWords.size(); ++i)
        if (borrowed.Has(static_cast<CostItem>(i))) words.push_back(kCostWords[i]);
    return words;
}
inline constexpr std::string_view kBorrowed =
    "true（諸費用をすべて新しい借入に含める）、false（すべて現金で払う）か、借入に含める費用の名前の一覧"
    "（例 [\"guarantee\", \"handling\"]。名前は \"handling\"（事務手数料）、\"guarantee\"（保証料）、"
    "\"registration\"（登記などの費用）、\"stamp\"（印紙税）、\"early\"（繰上返済手数料）で、"
    "それぞれ 1 回まで）";

// An early repayment's amount given as the cash an offer costs.
inline constexpr std::string_view kCashWord = "cash";

inline std::string_view KindWord(RateKind kind) { return kOfferKindWords[static_cast<std::size_t>(kind)]; }
inline std::string_view PrepaymentKindWord(PrepaymentKind kind) {
    return kPrepaymentKindWords[kind == PrepaymentKind::Shorten ? 0 : 1];
}

inline ReviewRuleKind RuleOf(int word) { return word == 0 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute; }

inline std::string_view RuleWord(ReviewRuleKind rule) { return kRuleWords[rule == ReviewRuleKind::FiveYear ? 0 : 1]; }

}  // namespace tavrelo::document
