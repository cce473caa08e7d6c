// Fees as a percentage of an amount: exact in decimal where binary floating point falls a hair
// short, and the same yen whether the percentage comes as its digits or in thousandths.
// SPDX-License-Identifier: MIT
#include "percentage_fee.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tavrelo {
namespace {

struct PercentCase {
    std::int64_t base;
    const char* percent;
    std::int64_t yen;
};

class PercentOfTest : public testing::TestWithParam<PercentCase> {};

// The percentage of a balance worked out in decimal: the products that are whole yen (which
// binary floating point puts a hair below) come out whole.
TEST_P(PercentOfTest, ExactInDecimal) {
    EXPECT_EQ(PercentOf(GetParam().base, GetParam().percent), GetParam().yen)
        << GetParam().base << " × " << GetParam().percent << " %";
}

INSTANTIATE_TEST_SUITE_P(
    Fees, PercentOfTest,
    testing::Values(PercentCase{25'000'000, "2.3", 575'000}, PercentCase{45'000'000, "2.3", 1'035'000},
                    PercentCase{1'320'000, "0.7", 9'240}, PercentCase{25'304'369, "2.2", 556'696},
                    PercentCase{25'304'369, "2.20000", 556'696}, PercentCase{999, ".5", 4},
                    PercentCase{30'000'000, "0.055", 16'500}, PercentCase{30'000'001, "0.055", 16'500},
                    PercentCase{999'990'000, "100", 999'990'000}, PercentCase{999'990'000, "99.9999999999", 999'989'999},
                    PercentCase{123'456'789, "0", 0}, PercentCase{0, "2.2", 0}));

// Every whole-万円 balance from 100万 to 9,999万 at 2.3 %: 23 / 1,000 of it, exactly.
TEST(PercentOfTest, EveryWholeManYenBalanceAt2Point3) {
    int wrong = 0;
    for (std::int64_t man = 100; man <= 9'999; ++man) {
        const std::int64_t base = man * 10'000;
        if (PercentOf(base, "2.3") != base * 23 / 1'000) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// A percentage given in thousandths (the comparison's offers) gives the yen its digits give
// (the plan's boxes): the table of PercentOfTest again, each percentage at most three decimals.
TEST(MilliPercentOfTest, AgreesWithTheDigits) {
    const PercentCase cases[] = {{25'000'000, "2.3", 575'000},  {1'320'000, "0.7", 9'240},
                                 {25'304'369, "2.2", 556'696},  {999, "0.5", 4},
                                 {30'000'001, "0.055", 16'500}, {999'999'999, "100", 999'999'999},
                                 {123'456'789, "0", 0},         {0, "2.2", 0}};
    for (const PercentCase& c : cases) {
        const std::string digits = c.percent;
        const std::size_t point = digits.find('.');
        std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
        fraction.resize(3, '0');
        const std::int64_t milli = std::stoll(digits.substr(0, point)) * 1000 + std::stoll(fraction);
        EXPECT_EQ(MilliPercentOf(c.base, milli), c.yen) << c.base << " × " << c.percent << " %";
        EXPECT_EQ(PercentOf(c.base, c.percent), c.yen) << c.base << " × " << c.percent << " %";
    }
}

}  // namespace
}  // namespace tavrelo
