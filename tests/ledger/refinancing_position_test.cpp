// The position of refinancing month by month over two ledgers and the break-even month it
// gives: loans of different lengths, cash at the start, other gains in a month, hand-reckoned.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "refinancing_position.h"

namespace tavrelo {
namespace {

struct BreakEvenCase {
    const char* name;
    std::vector<std::int64_t> positions;
    std::optional<std::size_t> month;
};

TEST(BreakEven, IsTheMonthAfterTheLastOneBelowZeroWhenTheEndIsNotALoss) {
    const BreakEvenCase cases[] = {
        {"no month", {}, std::nullopt},
        {"a loss throughout", {-5, -1}, std::nullopt},
        {"ahead at once", {3, 4}, 0},
        {"zero is even", {0}, 0},
        {"a recovery", {-1, -2, 0, 5}, 2},
        {"a dip after being ahead counts", {-1, 2, -1, 3}, 3},
        {"ahead, then a loss at the end", {1, -1}, std::nullopt},
    };
    for (const BreakEvenCase& c : cases) {
        SCOPED_TRACE(c.name);
        BreakEven breakEven;
        for (std::int64_t position : c.positions) breakEven.Add(position);
        EXPECT_EQ(breakEven.Month(), c.month);
        if (!c.positions.empty()) {
            EXPECT_EQ(breakEven.Last(), c.positions.back());
        }
    }
}

LedgerMonth Paid(std::int64_t payment, std::int64_t owed) {
    LedgerMonth month;
    month.monthlyPayment = payment;
    month.balance = owed;
    return month;
}

struct PositionCase {
    std::int64_t cash;
    std::vector<std::int64_t> positions;
    std::optional<std::size_t> breakEven;
};

TEST(RefinancingPositions, CountPaymentsSavedOwedLessAndOtherGainsOverTheLongerLoan) {
    // The current loan pays 100 a month for three months (owing 200, 100, 0 after them); the
    // new one pays 90 then 120 and is repaid after two; refinancing gains 7 more in month 1.
    // By hand, position t = −cash + Σ(current − new payments) + gains + owed current − owed new:
    //   t0: −cash + 10 + 200 − 120 = 90 − cash
    //   t1: −cash + 10 − 20 + 7 + 100 − 0 = 97 − cash
    //   t2: −cash + 10 − 20 + 7 + 100 + 0 = 97 − cash (the new loan pays and owes nothing)
    const std::vector<LedgerMonth> current = {Paid(100, 200), Paid(100, 100), Paid(100, 0)};
    const std::vector<LedgerMonth> next = {Paid(90, 120), Paid(120, 0)};
    const PositionCase cases[] = {
        {50, {40, 47, 47}, 0},
        {95, {-5, 2, 2}, 1},
        {100, {-10, -3, -3}, std::nullopt},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.cash);
        std::vector<std::int64_t> seen;
        const BreakEven breakEven = RefinancingPositions(
            current, next, c.cash, [](std::size_t t) -> std::int64_t { return t == 1 ? 7 : 0; },
            [&](std::size_t t, std::int64_t position) {
                EXPECT_EQ(t, seen.size());
                seen.push_back(position);
            });
        EXPECT_EQ(seen, c.positions);
        EXPECT_EQ(breakEven.Month(), c.breakEven);
        EXPECT_EQ(breakEven.Last(), c.positions.back());
    }
    // The other way round, the current loan the shorter: the new loan's payments after it ends
    // count against refinancing.
    const BreakEven reversed = RefinancingPositions(
        next, current, 0, [](std::size_t) { return std::int64_t{0}; }, [](std::size_t, std::int64_t) {});
    // t0: −10 + 120 − 200 = −90; t1: 10 + 0 − 100 = −90; t2: −90 + 0 − 0 = −90.
    EXPECT_EQ(reversed.Last(), -90);
    EXPECT_EQ(reversed.Month(), std::nullopt);
}

TEST(RefinancingPositions, WithNoMonthTheAdvantageIsTheCashPaidAndThereIsNoBreakEven) {
    const BreakEven breakEven = RefinancingPositions(
        {}, {}, 30, [](std::size_t) { return std::int64_t{0}; }, [](std::size_t, std::int64_t) { FAIL(); });
    EXPECT_EQ(breakEven.Last(), -30);
    EXPECT_EQ(breakEven.Month(), std::nullopt);
}

}  // namespace
}  // namespace tavrelo
