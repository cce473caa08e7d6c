// Tests of the simulation and its result table.
// SPDX-License-Identifier: MIT

#include "sim_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "six_decimals.h"
#include "worked_example.h"

namespace tavrelo {
namespace {

TEST(CalcSimValuesTest, WorkedExampleIntermediates) {
    const SimValues v = CalcSimValues(WorkedExample());
    ExpectSixDecimals(v.MonPay, 27969.284178, "MonPay");
    ExpectSixDecimals(v.BnsPay, 168878.554171, "BnsPay");
    EXPECT_EQ(v.RestMon, 121);
    EXPECT_EQ(v.RestBns, 21);
    ExpectSixDecimals(v.RestDebtMon, 2569570.750281, "RestDebtMon");
    ExpectSixDecimals(v.RestDebtBns, 2641288.976883, "RestDebtBns");
    ExpectSixDecimals(v.NewMonPay, 23901.228832, "NewMonPay");
    ExpectSixDecimals(v.NewBnsPay, 142850.950346, "NewBnsPay");
    ExpectSixDecimals(v.RestDebtMon + v.RestDebtBns, 5210859.727164, "merged balance");
    ExpectSixDecimals(v.MonPay + v.BnsPay / 6, 56115.709873, "monthly equivalent");
    EXPECT_EQ(v.NewTrm, 103);
}

// The fifteen texts, row by row, each row as columns 0, 1, 2.
using Table = std::array<std::array<std::string, 3>, 5>;

struct TableCase {
    const char* name;
    std::function<void(SimInput&)> change;
    std::int16_t simType;
    Table texts;
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class CalcSimResultTest : public testing::TestWithParam<TableCase> {};

TEST_P(CalcSimResultTest, FifteenTexts) {
    SimInput in = WorkedExample(GetParam().simType);
    GetParam().change(in);
    const SimResult result = CalcSimResult(in);
    const char* rows[] = {"PayMon", "PayBns", "PayTrmYer", "PayTrmMon", "PayAll"};
    for (std::size_t row = 0; row < 5; ++row) {
        EXPECT_EQ(result.texts[row], GetParam().texts[row]) << rows[row];
    }
}

auto NoChange = [](SimInput&) {};

INSTANTIATE_TEST_SUITE_P(Examples, CalcSimResultTest,
                         testing::Values(TableCase{"WorkedReduce",
                                                   NoChange,
                                                   ReducePayment,
                                                   {{{"27,969", "23,901", "4,068"},
                                                     {"168,878", "142,850", "26,028"},
                                                     {"10", "10", "0"},
                                                     {"1", "1", "0"},
                                                     {"6,930,687", "5,891,871", "1,038,816"}}}},
                                         TableCase{"WorkedShorten",
                                                   NoChange,
                                                   ShortenTerm,
                                                   {{{"27,969", "27,969", "0"},
                                                     {"168,878", "168,878", "0"},
                                                     {"10", "8", "1"},
                                                     {"1", "7", "6"},
                                                     {"6,930,687", "5,751,733", "1,178,954"}}}},
                                         TableCase{"NoBonusReduce",
                                                   [](SimInput& i) { i.DebtBns = 0; },
                                                   ReducePayment,
                                                   {{{"55,938", "47,802", "8,136"},
                                                     {"0", "0", "0"},
                                                     {"10", "10", "0"},
                                                     {"1", "1", "0"},
                                                     {"6,768,498", "5,784,042", "984,456"}}}},
                                         TableCase{"NoBonusShorten",
                                                   [](SimInput& i) { i.DebtBns = 0; },
                                                   ShortenTerm,
                                                   {{{"55,938", "55,938", "0"},
                                                     {"0", "0", "0"},
                                                     {"10", "8", "1"},
                                                     {"1", "6", "7"},
                                                     {"6,768,498", "5,705,676", "1,062,822"}}}},
                                         TableCase{"LastMonthShorten",
                                                   [](SimInput& i) { i.KariYYYY = 2012; },
                                                   ShortenTerm,
                                                   {{{"27,969", "27,969", "0"},
                                                     {"168,878", "168,878", "0"},
                                                     {"0", "0", "0"},
                                                     {"1", "4", "-3"},
                                                     {"196,847", "111,876", "84,971"}}}},
                                         TableCase{"JustLowerRateShorten",
                                                   [](SimInput& i) {
                                                       i.KariYYYY = 2002, i.KariMM = 1,
                                                       i.Kinri2 = 5.699;
                                                   },
                                                   ShortenTerm,
                                                   {{{"27,969", "27,969", "0"},
                                                     {"168,878", "168,878", "0"},
                                                     {"10", "10", "0"},
                                                     {"8", "10", "-2"},
                                                     {"7,295,348", "7,182,408", "112,940"}}}},
                                         // Any pattern index other than 0 shortens the term.
                                         TableCase{"OtherIndexShortens",
                                                   NoChange,
                                                   -1,
                                                   {{{"27,969", "27,969", "0"},
                                                     {"168,878", "168,878", "0"},
                                                     {"10", "8", "1"},
                                                     {"1", "7", "6"},
                                                     {"6,930,687", "5,751,733", "1,178,954"}}}}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                             return std::string(info.param.name);
                         });

struct CountCase {
    const char* name;
    std::int16_t kariYYYY;
    std::int16_t kariMM;
    std::int16_t restMon;
    std::int16_t restBns;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class RemainingCountsTest : public testing::TestWithParam<CountCase> {};

TEST_P(RemainingCountsTest, CountsPaymentsLeft) {
    SimInput in = WorkedExample();
    in.KariYYYY = GetParam().kariYYYY;
    in.KariMM = GetParam().kariMM;
    const SimValues v = CalcSimValues(in);
    EXPECT_EQ(v.RestMon, GetParam().restMon);
    EXPECT_EQ(v.RestBns, GetParam().restBns);
}

INSTANTIATE_TEST_SUITE_P(Refinancing, RemainingCountsTest,
                         testing::Values(CountCase{"Earliest", 1993, 3, 234, 39},
                                         CountCase{"ElevenBetween", 1993, 8, 229, 39},
                                         CountCase{"TwelveBetween", 1993, 9, 228, 38},
                                         CountCase{"WorkedExample", 2002, 8, 121, 21},
                                         CountCase{"LastMonth", 2012, 8, 1, 1}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CalcSimResultTest, EarliestRefinancingShowsNineteenYearsSixMonths) {
    SimInput in = WorkedExample();
    in.KariYYYY = 1993;
    in.KariMM = 3;
    const SimResult r = CalcSimResult(in);
    EXPECT_EQ(r.Text(ResultRow::PayTrmYer, 0), "19");
    EXPECT_EQ(r.Text(ResultRow::PayTrmMon, 0), "6");
}

}  // namespace
}  // namespace tavrelo
