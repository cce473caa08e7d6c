// Tests of reading, writing back and checking the inputs.
// SPDX-License-Identifier: MIT

#include "sim_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "check_messages.h"
#include "worked_example.h"

namespace tavrelo {
namespace {

constexpr int kYear = 2002;

struct CheckCase {
    const char* name;
    std::function<void(SimInput&)> change;
    std::optional<InputFailure> expected;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

std::optional<InputFailure> Fails(Check check) { return ExpectedFailure(check, kYear); }

class CheckSimInputTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckSimInputTest, FirstFailingCheck) {
    SimInput in = WorkedExample();
    GetParam().change(in);
    EXPECT_EQ(CheckSimInput(in, kYear), GetParam().expected);
}

const std::optional<InputFailure> kPasses;

INSTANTIATE_TEST_SUITE_P(
    Bounds, CheckSimInputTest,
    testing::Values(
        CheckCase{"WorkedExample", [](SimInput&) {}, kPasses},
        CheckCase{"DebtLow", [](SimInput& i) { i.Debt = 99.9; }, Fails(Check::Debt)},
        CheckCase{"DebtZero", [](SimInput& i) { i.Debt = 0; }, Fails(Check::Debt)},
        CheckCase{"DebtMin", [](SimInput& i) { i.Debt = 100, i.DebtBns = 50; }, kPasses},
        CheckCase{"DebtMax", [](SimInput& i) { i.Debt = 9999; }, kPasses},
        CheckCase{"DebtHigh", [](SimInput& i) { i.Debt = 9999.01; }, Fails(Check::Debt)},
        CheckCase{"BonusNegative", [](SimInput& i) { i.DebtBns = -5; }, Fails(Check::DebtBns)},
        CheckCase{"BonusZero", [](SimInput& i) { i.DebtBns = 0; }, kPasses},
        CheckCase{"BonusHalf", [](SimInput& i) { i.DebtBns = 400; }, kPasses},
        CheckCase{"BonusOverHalf", [](SimInput& i) { i.DebtBns = 401; }, Fails(Check::DebtBns)},
        CheckCase{"BonusOddHalf", [](SimInput& i) { i.Debt = 801, i.DebtBns = 400.5; }, kPasses},
        CheckCase{"KinriLow", [](SimInput& i) { i.Kinri = 0.9; }, Fails(Check::Kinri)},
        CheckCase{"KinriMin", [](SimInput& i) { i.Kinri = 1, i.Kinri2 = 1; },
                  Fails(Check::LowerRate)},
        CheckCase{"KinriMinPasses", [](SimInput& i) { i.Kinri = 1.001, i.Kinri2 = 1; }, kPasses},
        CheckCase{"KinriMax", [](SimInput& i) { i.Kinri = 10; }, kPasses},
        CheckCase{"KinriHigh", [](SimInput& i) { i.Kinri = 10.1; }, Fails(Check::Kinri)},
        CheckCase{"TermShort", [](SimInput& i) { i.PayTrm = 9; }, Fails(Check::PayTrm)},
        CheckCase{"TermMin", [](SimInput& i) { i.PayTrm = 10; }, kPasses},
        CheckCase{"TermMax", [](SimInput& i) { i.PayTrm = 50; }, kPasses},
        CheckCase{"TermLong", [](SimInput& i) { i.PayTrm = 51; }, Fails(Check::PayTrm)},
        CheckCase{"LoanYearOldest", [](SimInput& i) { i.LoanYYYY = 1952, i.PayTrm = 50; }, kPasses},
        CheckCase{"LoanYearTooOld", [](SimInput& i) { i.LoanYYYY = 1951; }, Fails(Check::LoanYear)},
        CheckCase{"LoanYearThisYear",
                  [](SimInput& i) { i.LoanYYYY = 2002, i.LoanMM = 1, i.KariYYYY = 2003; }, kPasses},
        CheckCase{"LoanYearFuture", [](SimInput& i) { i.LoanYYYY = 2003; }, Fails(Check::LoanYear)},
        CheckCase{"LoanMonthZero", [](SimInput& i) { i.LoanMM = 0; }, Fails(Check::LoanMonth)},
        CheckCase{"LoanMonthFirst", [](SimInput& i) { i.LoanMM = 1; }, kPasses},
        CheckCase{"LoanMonthLast", [](SimInput& i) { i.LoanMM = 12, i.LoanYYYY = 1991; }, kPasses},
        CheckCase{"LoanMonthThirteen", [](SimInput& i) { i.LoanMM = 13; }, Fails(Check::LoanMonth)},
        CheckCase{"KariMonthZero", [](SimInput& i) { i.KariMM = 0; }, Fails(Check::KariMonth)},
        CheckCase{"KariMonthFirst", [](SimInput& i) { i.KariMM = 1; }, kPasses},
        CheckCase{"KariMonthLast", [](SimInput& i) { i.KariMM = 12; }, kPasses},
        CheckCase{"KariMonthThirteen", [](SimInput& i) { i.KariMM = 13; }, Fails(Check::KariMonth)},
        CheckCase{"SixMonths", [](SimInput& i) { i.KariYYYY = 1993, i.KariMM = 2; },
                  Fails(Check::HalfYear)},
        CheckCase{"SevenMonths", [](SimInput& i) { i.KariYYYY = 1993, i.KariMM = 3; }, kPasses},
        CheckCase{"BeforeContract", [](SimInput& i) { i.KariYYYY = 1990; }, Fails(Check::HalfYear)},
        CheckCase{"Kinri2Low", [](SimInput& i) { i.Kinri2 = 0.9; }, Fails(Check::Kinri2)},
        CheckCase{"Kinri2Min", [](SimInput& i) { i.Kinri2 = 1; }, kPasses},
        CheckCase{"Kinri2Max", [](SimInput& i) { i.Kinri = 10, i.Kinri2 = 10; },
                  Fails(Check::LowerRate)},
        CheckCase{"Kinri2High", [](SimInput& i) { i.Kinri = 10, i.Kinri2 = 10.1; },
                  Fails(Check::Kinri2)},
        CheckCase{"Kinri2Equal", [](SimInput& i) { i.Kinri2 = 5.7; }, Fails(Check::LowerRate)},
        CheckCase{"Kinri2JustBelow", [](SimInput& i) { i.Kinri2 = 5.699; }, kPasses},
        CheckCase{"LastMonthOfTerm", [](SimInput& i) { i.KariYYYY = 2012; }, kPasses},
        CheckCase{"AfterTheTerm", [](SimInput& i) { i.KariYYYY = 2012, i.KariMM = 9; },
                  Fails(Check::PaidOff)},
        // Years a 16-bit month index cannot hold: the comparison stays the true one.
        CheckCase{"FarFutureRefinancing", [](SimInput& i) { i.KariYYYY = 9999; },
                  Fails(Check::PaidOff)},
        CheckCase{"SaturatedRefinancing", [](SimInput& i) { i.KariYYYY = 32767; },
                  Fails(Check::PaidOff)},
        CheckCase{"FarPastRefinancing", [](SimInput& i) { i.KariYYYY = -32768; },
                  Fails(Check::HalfYear)},
        CheckCase{"SaturatedLoanYear", [](SimInput& i) { i.LoanYYYY = 32767; },
                  Fails(Check::LoanYear)}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckSimInputTest, ReportsOnlyTheFirstFailureInTableOrder) {
    SimInput in;  // everything zero: every range check fails
    EXPECT_EQ(CheckSimInput(in, kYear), Fails(Check::Debt));
    in.Debt = 800;
    EXPECT_EQ(CheckSimInput(in, kYear)->field, InputField::Kinri);  // zero bonus is fine
    in.Kinri = 5.7;
    EXPECT_EQ(CheckSimInput(in, kYear)->field, InputField::PayTrm);
    in.PayTrm = 20;
    EXPECT_EQ(CheckSimInput(in, kYear)->field, InputField::LoanYYYY);
    in.LoanYYYY = 1992;
    EXPECT_EQ(CheckSimInput(in, kYear)->field, InputField::LoanMM);
    in.LoanMM = 8;
    EXPECT_EQ(CheckSimInput(in, kYear)->field, InputField::KariMM);
    in.KariMM = 8;
    EXPECT_EQ(CheckSimInput(in, kYear), Fails(Check::HalfYear));
    in.KariYYYY = 2002;
    EXPECT_EQ(CheckSimInput(in, kYear), Fails(Check::Kinri2));
    in.Kinri2 = 6;
    EXPECT_EQ(CheckSimInput(in, kYear), Fails(Check::LowerRate));
    in.Kinri2 = 2.375;
    EXPECT_EQ(CheckSimInput(in, kYear), std::nullopt);
}

TEST(CheckSimInputTest, ContractYearRangeFollowsTheCurrentYear) {
    SimInput in = WorkedExample();
    in.LoanYYYY = 1900;
    EXPECT_EQ(CheckSimInput(in, 2026)->message, "計算可能なローン契約の範囲は 1976～2026 です");
    in.LoanYYYY = 1976;
    in.KariYYYY = 1990;
    EXPECT_EQ(CheckSimInput(in, 2026), std::nullopt);
}

struct WriteBackCase {
    const char* name;
    InputField field;
    std::string typed;
    std::string written;
    friend void PrintTo(const WriteBackCase& c, std::ostream* os) { *os << c.name; }
};

class WriteBackTest : public testing::TestWithParam<WriteBackCase> {};

TEST_P(WriteBackTest, NormalisesTheText) {
    InputTexts texts = WorkedExampleTexts();
    const auto index = static_cast<std::size_t>(GetParam().field);
    texts[index] = GetParam().typed;
    EXPECT_EQ(NormalisedTexts(ReadSimInput(texts, 0))[index], GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WriteBackTest,
    testing::Values(WriteBackCase{"LeadingZero", InputField::Debt, "0800", "800"},
                    WriteBackCase{"TrailingZero", InputField::Kinri, "5.70", "5.7"},
                    WriteBackCase{"Letters", InputField::Debt, "abc", "0"},
                    WriteBackCase{"Empty", InputField::DebtBns, "", "0"},
                    WriteBackCase{"TrailingLetters", InputField::Debt, "800abc", "800"},
                    WriteBackCase{"Negative", InputField::DebtBns, "-5", "-5"},
                    WriteBackCase{"MonthAboveHalf", InputField::LoanMM, ".6", "1"},
                    WriteBackCase{"MonthHalf", InputField::KariMM, ".5", "0"},
                    WriteBackCase{"MonthOneAndHalf", InputField::KariMM, "1.5", "2"},
                    WriteBackCase{"YearFraction", InputField::LoanYYYY, "1992.4", "1992"},
                    WriteBackCase{"YearTooLarge", InputField::KariYYYY, "99999", "32767"},
                    WriteBackCase{"YearTooSmall", InputField::KariYYYY, "-99999", "-32768"},
                    WriteBackCase{"NegativeZeroRate", InputField::Kinri2, "-0", "0"},
                    WriteBackCase{"RateLeadingPoint", InputField::Kinri2, ".5", "0.5"},
                    WriteBackCase{"WideDigits", InputField::Debt, "３５００", "3500"},
                    WriteBackCase{"WideRate", InputField::Kinri2, "２．３７５", "2.375"},
                    WriteBackCase{"WideMonth", InputField::KariMM, "１２", "12"},
                    WriteBackCase{"WideMinus", InputField::DebtBns, "－５", "-5"}),
    [](const testing::TestParamInfo<WriteBackCase>& info) { return std::string(info.param.name); });

TEST(ReadSimInputTest, ReadsEveryFieldAndThePattern) {
    const SimInput in = ReadSimInput(WorkedExampleTexts(), ShortenTerm);
    const SimInput want = WorkedExample(ShortenTerm);
    EXPECT_EQ(in, want);
    EXPECT_EQ(in.SimType, ShortenTerm);
    EXPECT_EQ(NormalisedTexts(in), WorkedExampleTexts());
}

}  // namespace
}  // namespace tavrelo
