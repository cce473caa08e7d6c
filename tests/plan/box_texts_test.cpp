// Reading the plan's loan boxes whole: each kind of box against a table of texts, and the box
// a failure names.
// SPDX-License-Identifier: MIT
#include "box_texts.h"

#include <gtest/gtest.h>

#include <cctype>

namespace tavrelo {
namespace {

// Types texts into the loan boxes and expects ReadBoxTexts to return either a plain text or a
// failure that names the box. The cases start from one of two full sets of valid texts, for a loan
// given by its contract or by its statement, and replace a single box, so that a failure can be
// traced to that box. Further tests build small plans and costs by hand to check the earliest
// refinancing month, the largest refund and the sign of the net cost.
LoanTexts ContractTexts() { return {"3000", "0", "1.5", "35", "2016", "5", "2026", "6", "0.6"}; }
// The empty text stands in a box that may be left empty; otherwise the statement cases that expect
// success would fail on it.
LoanTexts StatementTexts() {
    return {"25304369", "0", "25", "0", "1.5", "", "2026", "6", "0.6"};
}

// An index means nothing without its way, because both kinds of loan use the same array of texts
// with different boxes. A null plain text means refusal, which keeps it apart from a box read as
// some text.
struct BoxCase {
    const char* name;
    LoanWay way;
    std::size_t index;   // InputField or StatementField
    const char* typed;
    const char* plain;   // nullptr: the box fails
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }

class ReadBoxText : public ::testing::TestWithParam<BoxCase> {};

constexpr auto C = LoanWay::Contract;
constexpr auto S = LoanWay::Statement;
// LoanTexts is indexed by position, so the enumerators are converted once here. Take the statement
// constants with S and the contract ones, from kDebt on, with C.
constexpr auto kRestDebt = static_cast<std::size_t>(StatementField::RestDebt);
constexpr auto kRestDebtBns = static_cast<std::size_t>(StatementField::RestDebtBns);
constexpr auto kRestYer = static_cast<std::size_t>(StatementField::RestYer);
constexpr auto kRestMon = static_cast<std::size_t>(StatementField::RestMon);
constexpr auto kBnsMM = static_cast<std::size_t>(StatementField::BnsMM);
constexpr auto kRestKinri = static_cast<std::size_t>(StatementField::Kinri);
constexpr auto kDebt = static_cast<std::size_t>(InputField::Debt);
constexpr auto kDebtBns = static_cast<std::size_t>(InputField::DebtBns);
constexpr auto kKinri = static_cast<std::size_t>(InputField::Kinri);
constexpr auto kLoanMM = static_cast<std::size_t>(InputField::LoanMM);
constexpr auto kPayTrm = static_cast<std::size_t>(InputField::PayTrm);

TEST_P(ReadBoxText, ReadsTheWholeTextOrNamesTheBox) {
    const BoxCase& c = GetParam();
    LoanTexts typed = c.way == C ? ContractTexts() : StatementTexts();
    typed[c.index] = c.typed;
    LoanTexts plain;
    const auto failure = ReadBoxTexts(c.way, typed, plain);
    if (c.plain) {
        // The message is read only when the assertion fails, that is, when there is a failure to
        // read it from.
        ASSERT_FALSE(failure) << failure->message;
        EXPECT_EQ(plain[c.index], c.plain);
        return;
    }
    // This must be an ASSERT: the lines below dereference the failure, and an EXPECT would carry
    // on without one.
    ASSERT_TRUE(failure);
    // ToPlanField is chosen by the enumeration type, so the index has to be turned back into the
    // one that belongs to this way. The wrong cast would compile and expect another box.
    const PlanField expected = c.way == C ? ToPlanField(static_cast<InputField>(c.index))
                                          : ToPlanField(static_cast<StatementField>(c.index));
    EXPECT_EQ(failure->field, expected);
    // The message names the box and says what it takes.
    EXPECT_NE(failure->message.find(LoanBoxRule(c.way, c.index).name), std::string::npos)
        << failure->message;
    EXPECT_NE(failure->message.find("入力してください"), std::string::npos) << failure->message;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ReadBoxText,
    ::testing::Values(
        // Whole numbers: years and months.
        BoxCase{"years", S, kRestYer, "25", "25"},
        BoxCase{"wide years", S, kRestYer, "２５", "25"},
        BoxCase{"years with blanks", S, kRestYer, " 25　", "25"},
        BoxCase{"years letters", S, kRestYer, "abc", nullptr},
        BoxCase{"years empty", S, kRestYer, "", nullptr},
        BoxCase{"years a pasted amount", S, kRestYer, "25,304,369円", nullptr},
        BoxCase{"years a fraction", S, kRestYer, "2.5", nullptr},
        BoxCase{"months letters", S, kRestMon, "ab", nullptr},
        BoxCase{"months negative reaches the range check", S, kRestMon, "-1", "-1"},
        BoxCase{"contract month trailing comma", C, kLoanMM, "3,", nullptr},
        BoxCase{"term", C, kPayTrm, "35", "35"},
        // The bonus month may be left empty (no bonus); its letters are not 0.
        BoxCase{"bonus month empty", S, kBnsMM, "", "0"},
        BoxCase{"bonus month letters", S, kBnsMM, "x", nullptr},
        // Rates: "." is the point; a decimal comma is not read as a whole percent.
        BoxCase{"rate", S, kRestKinri, "1.5", "1.5"},
        BoxCase{"rate with percent", C, kKinri, "1.5％", "1.5"},
        BoxCase{"rate from a point", C, kKinri, ".5", "0.5"},
        BoxCase{"rate with a wide plus", C, kKinri, "＋１．５", "1.5"},
        BoxCase{"rate decimal comma", C, kKinri, "1,5", nullptr},
        BoxCase{"rate two points", C, kKinri, "1.5.1", nullptr},
        BoxCase{"rate empty", C, kKinri, "", nullptr},
        // Amounts in 万円: grouped, with the unit.
        BoxCase{"man-yen grouped", C, kDebt, "3,000", "3000"},
        BoxCase{"man-yen with unit", C, kDebt, "3000万円", "3000"},
        BoxCase{"man-yen fraction", C, kDebt, "2500.5", "2500.5"},
        BoxCase{"man-yen badly grouped", C, kDebt, "30,00", nullptr},
        BoxCase{"bonus part letters", C, kDebtBns, "abc", nullptr},
        BoxCase{"bonus part empty", C, kDebtBns, "", nullptr},
        // Whole yen: grouped, with the unit, never a fraction.
        BoxCase{"yen grouped with unit", S, kRestDebt, "25,304,369円", "25304369"},
        BoxCase{"yen wide", S, kRestDebt, "２５３０４３６９", "25304369"},
        BoxCase{"yen fraction", S, kRestDebt, "25304369.5", nullptr},
        BoxCase{"yen empty", S, kRestDebt, "", nullptr},
        BoxCase{"statement bonus part letters", S, kRestDebtBns, "abc", nullptr},
        BoxCase{"statement bonus part empty", S, kRestDebtBns, "", nullptr}),
    [](const ::testing::TestParamInfo<BoxCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Both boxes are wrong, and the later one is filled in first, so the expected answer can come only
// from the order in which the boxes are read.
TEST(ReadBoxTexts, TheFirstFailingBoxInFieldOrderIsNamed) {
    LoanTexts typed = StatementTexts();
    // Moved in whole: GCC 12 warns (-Wrestrict) about its own inlined copy of a one-character
    // literal assigned in place.
    typed[kRestMon] = std::string("x");
    typed[kRestYer] = std::string("y");
    LoanTexts plain;
    const auto failure = ReadBoxTexts(S, typed, plain);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, PlanField::RestYer);
}

}  // namespace
}  // namespace tavrelo
