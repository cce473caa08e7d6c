// Typed box texts read as the document's values: what a homeowner types with an input method,
// grouped amounts and units, signs, the three ways of writing a month, and what is refused.
// SPDX-License-Identifier: MIT

#include "typed_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavrelo {
namespace {

struct NumberCase {
    const char* typed;
    TextKind kind;
    std::optional<std::string> number;
};

class TypedNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(TypedNumberTest, ReadsAsTheDocumentsNumber) {
    EXPECT_EQ(TypedNumber(GetParam().typed, GetParam().kind), GetParam().number)
        << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumberTest,
    testing::Values(
        NumberCase{"25,304,369", TextKind::Yen, "25304369"},
        NumberCase{"25304369円", TextKind::Yen, "25304369"},
        NumberCase{"　２５，３０４，３６９円 ", TextKind::Yen, "25304369"},
        NumberCase{"0033000", TextKind::Yen, "33000"},
        // As a plan's box reads them: a blank before the unit, a "+".
        NumberCase{"25,304,369 円", TextKind::Yen, "25304369"},
        NumberCase{"+33000", TextKind::Yen, "33000"},
        NumberCase{"＋５", TextKind::Count, "5"},
        NumberCase{"1.5 ％", TextKind::Percent, "1.5"},
        // Never read as another figure: no "万", no decimal comma, no amount below zero, and
        // no document field in 万円.
        NumberCase{"2880万", TextKind::Yen, std::nullopt},
        NumberCase{"2,880万円", TextKind::Yen, std::nullopt},
        NumberCase{"1,5", TextKind::Percent, std::nullopt},
        NumberCase{"-5", TextKind::Yen, std::nullopt},
        NumberCase{"－５", TextKind::Count, std::nullopt},
        NumberCase{"3000", TextKind::ManYen, std::nullopt},
        NumberCase{"25,30,4369", TextKind::Yen, std::nullopt},  // not grouped by three
        NumberCase{"1.5", TextKind::Yen, std::nullopt},         // yen are whole
        NumberCase{"", TextKind::Yen, std::nullopt},
        NumberCase{"二十", TextKind::Count, std::nullopt},
        NumberCase{"２７９", TextKind::Count, "279"},
        NumberCase{"1.5%", TextKind::Percent, "1.5"},
        NumberCase{"１．５％", TextKind::Percent, "1.5"},
        NumberCase{".6", TextKind::Percent, "0.6"},
        NumberCase{"1.", TextKind::Percent, "1"},
        NumberCase{"-1.5", TextKind::Percent, std::nullopt},  // a rate has no sign
        NumberCase{"1.2.3", TextKind::Percent, std::nullopt},
        NumberCase{"+0.25", TextKind::Change, "0.25"},
        NumberCase{"＋０．２５", TextKind::Change, "0.25"},
        NumberCase{"−0.1%", TextKind::Change, "-0.1"},  // U+2212
        NumberCase{"-0", TextKind::Change, "0"},        // no negative zero
        NumberCase{"+-1", TextKind::Change, std::nullopt},
        NumberCase{"2027-01", TextKind::Month, std::nullopt}));

struct MonthCase {
    const char* typed;
    std::optional<MonthIndex> month;
};

class TypedMonthTest : public testing::TestWithParam<MonthCase> {};

TEST_P(TypedMonthTest, ReadsAsAMonth) {
    EXPECT_EQ(TypedMonth(GetParam().typed), GetParam().month) << GetParam().typed;
    if (GetParam().month) {
        EXPECT_EQ(TypedMonth(MonthBoxText(*GetParam().month)), GetParam().month);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedMonthTest,
    testing::Values(MonthCase{"2027-01", MakeMonthIndex(2027, 1)},
                    MonthCase{"2027/1", MakeMonthIndex(2027, 1)},
                    MonthCase{"2027.12", MakeMonthIndex(2027, 12)},
                    MonthCase{"2027年1月", MakeMonthIndex(2027, 1)},
                    MonthCase{"２０２７年 ７ 月", MakeMonthIndex(2027, 7)},
                    MonthCase{" 2027 - 07 ", MakeMonthIndex(2027, 7)},
                    MonthCase{"2027-13", std::nullopt}, MonthCase{"2027-00", std::nullopt},
                    MonthCase{"27-01", std::nullopt}, MonthCase{"2027-001", std::nullopt},
                    MonthCase{"2027年1月1日", std::nullopt}, MonthCase{"2027", std::nullopt},
                    MonthCase{"", std::nullopt}));

// The payments left, as a statement gives them: a count, or years and months (27 years and 2
// months are 27 × 12 + 2 = 326 payments).
struct PaymentCountCase {
    const char* typed;
    std::optional<std::string> months;
};

class TypedPaymentCountTest : public testing::TestWithParam<PaymentCountCase> {};

TEST_P(TypedPaymentCountTest, ReadsAsMonths) {
    EXPECT_EQ(TypedPaymentCount(GetParam().typed), GetParam().months) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedPaymentCountTest,
    testing::Values(PaymentCountCase{"326", "326"}, PaymentCountCase{"326回", "326"}, PaymentCountCase{"３２６", "326"},
                    PaymentCountCase{"27年2か月", "326"}, PaymentCountCase{" ２７年 ２ヶ月 ", "326"},
                    PaymentCountCase{"27年", "324"}, PaymentCountCase{"2か月", "2"}, PaymentCountCase{"2カ月", "2"},
                    PaymentCountCase{"27年0か月", "324"},
                    PaymentCountCase{"27年12か月", std::nullopt},  // a year is 12 months: a slip, not 336
                    PaymentCountCase{"27年2", std::nullopt},       // months without their unit
                    PaymentCountCase{"年", std::nullopt}, PaymentCountCase{"か月", std::nullopt},
                    PaymentCountCase{"2か月27年", std::nullopt}, PaymentCountCase{"", std::nullopt},
                    PaymentCountCase{"27.5年", std::nullopt}));

TEST(MonthBoxTextTest, WritesFourDigitsAndTwo) {
    EXPECT_EQ(MonthBoxText(MakeMonthIndex(2027, 1)), "2027-01");
    EXPECT_EQ(MonthBoxText(MakeMonthIndex(987, 11)), "0987-11");
}

}  // namespace
}  // namespace tavrelo
