// The stamp-duty table for loan contracts on both sides of each bound.
// SPDX-License-Identifier: MIT
#include "stamp_duty.h"

#include <gtest/gtest.h>

#include <ios>

namespace tavrelo {
namespace {

struct StampCase {
    double amount;
    std::int64_t duty;
};

class StampDutyTest : public testing::TestWithParam<StampCase> {};

TEST_P(StampDutyTest, TableForLoanContracts) {
    EXPECT_EQ(StampDuty(GetParam().amount), GetParam().duty) << std::fixed << GetParam().amount;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, StampDutyTest,
    testing::Values(StampCase{0, 0}, StampCase{9'999.99, 0}, StampCase{10'000, 200},
                    StampCase{100'000, 200}, StampCase{100'000.99, 200}, StampCase{100'001, 400},
                    StampCase{500'000, 400}, StampCase{500'001, 1'000},
                    StampCase{1'000'000, 1'000}, StampCase{1'000'001, 2'000},
                    StampCase{5'000'000, 2'000}, StampCase{5'000'001, 10'000},
                    StampCase{10'000'000, 10'000}, StampCase{10'000'001, 20'000},
                    StampCase{50'000'000, 20'000}, StampCase{50'000'001, 60'000},
                    StampCase{100'000'000, 60'000}, StampCase{100'000'001, 100'000},
                    StampCase{500'000'000, 100'000}, StampCase{500'000'001, 200'000},
                    StampCase{999'990'000, 200'000}));

}  // namespace
}  // namespace tavrelo
