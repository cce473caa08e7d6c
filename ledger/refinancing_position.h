// Where refinancing stands month by month against keeping the current loan, from the two
// loans' ledgers: were both repaid after month t, what refinancing has gained by then (the
// payments saved, less the cash paid, plus whatever else it gains or costs) plus what the
// current loan would still owe less what the new one owes; and the break-even month, from
// which that stays at or above zero to the end. The plan's schedule and the comparison both
// reckon with these.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "loan_ledger.h"

namespace tavrelo {

// The position after a month: what refinancing has gained so far, plus what the current loan
// still owes, less what the new loan owes.
constexpr std::int64_t PositionAfter(std::int64_t gained, std::int64_t currentOwed, std::int64_t newOwed) {
    return gained + currentOwed - newOwed;
}

// The break-even month of positions given month by month from t = 0.
class BreakEven {
public:
    // start: the position before any month (the cash paid at the start, as a loss).
    explicit BreakEven(std::int64_t start = 0) : last_(start) {}
    void Add(std::int64_t position) {
        if (position < 0) lastBelow_ = months_;
        last_ = position;
        ++months_;
    }
    // The month t from which every position given stayed at or above zero; none when the last
    // one is below zero, or none was given.
    std::optional<std::size_t> Month() const {
        if (months_ == 0 || last_ < 0) return std::nullopt;
        return lastBelow_ ? *lastBelow_ + 1 : 0;
    }
    std::int64_t Last() const { return last_; }  // the final position (the start when none was given)

private:
    std::optional<std::size_t> lastBelow_;
    std::size_t months_ = 0;
    std::int64_t last_ = 0;
};

// The positions of refinancing from the current loan's rows to the new loan's, over the longer
// of the two (a loan after its last month pays and owes nothing), with `cash` paid at the
// start. gains(t) is what else refinancing gains after month t (a tax credit, less cash paid
// then), each(t, position) is given every position; the result holds the break-even month and
// the final position, the advantage (−cash when neither loan has a month).
template <typename Gains, typename Each>
BreakEven RefinancingPositions(std::span<const LedgerMonth> current, std::span<const LedgerMonth> next,
                               std::int64_t cash, Gains&& gains, Each&& each) {
    const std::size_t months = std::max(current.size(), next.size());
    std::int64_t gained = -cash;
    BreakEven breakEven(gained);
    for (std::size_t t = 0; t < months; ++t) {
        std::int64_t currentOwed = 0;
        std::int64_t newOwed = 0;
        if (t < current.size()) {
            gained += current[t].Payment();
            currentOwed = current[t].Owed();
        }
        if (t < next.size()) {
            gained -= next[t].Payment();
            newOwed = next[t].Owed();
        }
        gained += gains(t);
        const std::int64_t position = PositionAfter(gained, currentOwed, newOwed);
        breakEven.Add(position);
        each(t, position);
    }
    return breakEven;
}

}  // namespace tavrelo
