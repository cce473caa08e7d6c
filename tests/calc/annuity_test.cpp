// Tests of the annuity arithmetic.
// SPDX-License-Identifier: MIT

#include "annuity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "six_decimals.h"

namespace tavrelo {
namespace {

TEST(CalcPaymentTest, KeepsTheRoundingTraceOfItsEvaluationOrder) {
    EXPECT_EQ(CalcPayment(0.5, 1000, 1), 1005.0000000000214);
}

TEST(CalcPaymentTest, WorkedExamplePayments) {
    ExpectSixDecimals(CalcPayment(5.7 / 12, 4000000, 240), 27969.284178);
    ExpectSixDecimals(CalcPayment(5.7 / 2, 4000000, 40), 168878.554171);
    EXPECT_EQ(CalcPayment(5.7 / 12, 4000000, 240), 27969.284177605707);
    EXPECT_EQ(CalcPayment(5.7 / 2, 4000000, 40), 168878.5541708579);
}

TEST(CalcPaymentTest, NoAmountNoPayment) { EXPECT_EQ(CalcPayment(2.85, 0, 40), 0); }

TEST(CalcBalanceTest, WorkedExampleBalances) {
    ExpectSixDecimals(CalcBalance(5.7 / 12, 27969.284177605707, 121), 2569570.750281);
    ExpectSixDecimals(CalcBalance(5.7 / 2, 168878.5541708579, 21), 2641288.976883);
}

TEST(CalcBalanceTest, NoPaymentsLeftNoBalance) {
    for (std::int16_t count : {0, -1, -32768}) {
        for (double rate : {0.1, 0.475, 5.0}) {
            EXPECT_EQ(CalcBalance(rate, 27969.28, count), 0) << count << ' ' << rate;
        }
    }
}

TEST(CalcBalancesTest, EveryCountBitForBitAsCalcBalance) {
    for (const double rate : {0.01 / 12, 2.375 / 12, 5.7 / 2, 20.0 / 2}) {
        const std::vector<double> balances = CalcBalances(rate, 27969.284177605707, 600);
        ASSERT_EQ(balances.size(), 601u);
        for (int count = 0; count <= 600; ++count) {
            ASSERT_EQ(balances[static_cast<std::size_t>(count)],
                      CalcBalance(rate, 27969.284177605707, static_cast<std::int16_t>(count)))
                << rate << ' ' << count;
        }
    }
    EXPECT_EQ(CalcBalances(0.475, 1000, 0), std::vector<double>{0});
}

TEST(CalcBalanceTest, UndoesCalcPayment) {
    const double payment = CalcPayment(0.2, 1e7, 300);
    EXPECT_NEAR(CalcBalance(0.2, payment, 300), 1e7, 1e-6);
}

TEST(CalcPayTrmTest, WorkedExampleTerm) {
    EXPECT_EQ(CalcPayTrm(2.375 / 12, 5210859.727164, 56115.709873), 103);
}

TEST(CalcPayTrmTest, RoundsUpAnyFraction) {
    // With a payment that repays the balance in exactly n periods the ratio of logarithms is
    // n up to rounding; a hair less payment needs one more period.
    const double rate = 0.25;
    const double balance = 3000000;
    const double exact = CalcPayment(rate, balance, 102);
    const std::int16_t periods = CalcPayTrm(rate, balance, exact);
    EXPECT_TRUE(periods == 102 || periods == 103) << periods;
    EXPECT_EQ(CalcPayTrm(rate, balance, exact * (1 - 1e-6)), 103);
    EXPECT_EQ(CalcPayTrm(rate, balance, exact * (1 + 1e-3)), 102);
}

TEST(CalcPayTrmTest, WholeRatioIsKept) {
    // payment = 2 × interest gives a = ln 2; with rate 100 % b = ln 2 too, so t = 1 exactly.
    EXPECT_EQ(CalcPayTrm(100, 1000, 2000), 1);
}

}  // namespace
}  // namespace tavrelo
