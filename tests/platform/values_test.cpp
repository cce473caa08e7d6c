// Tests of the value services.
// SPDX-License-Identifier: MIT

#include "values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>

namespace tavrelo {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    double value;

    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class TextToNumberTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextToNumberTest, ReadsTheLeadingNumber) {
    const TextCase& c = GetParam();
    const double got = TextToNumber(c.text);
    EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToNumberTest,
    testing::Values(TextCase{"Whole", "800", 800}, TextCase{"LeadingZero", "0800", 800},
                    TextCase{"Fraction", "5.70", 5.7}, TextCase{"ThreeDecimals", "2.375", 2.375},
                    TextCase{"LeadingPoint", ".6", 0.6}, TextCase{"TrailingPoint", "5.", 5},
                    TextCase{"Empty", "", 0}, TextCase{"Letters", "abc", 0},
                    TextCase{"TrailingLetters", "800abc", 800}, TextCase{"Negative", "-5", -5},
                    TextCase{"Plus", "+7", 7}, TextCase{"LoneSign", "-", 0},
                    TextCase{"LonePoint", ".", 0}, TextCase{"SignPoint", "-.5", -0.5},
                    TextCase{"DoubleSign", "+-5", 0}, TextCase{"SecondPoint", "1.2.3", 1.2},
                    TextCase{"NoExponent", "4e4", 4}, TextCase{"NoHex", "0x1A", 0},
                    TextCase{"NoInfinity", "inf", 0}, TextCase{"NoNan", "nan", 0},
                    TextCase{"Comma", "1,000", 1}, TextCase{"LeadingBlanks", " \t12", 12},
                    TextCase{"IdeographicSpace",
                             "\xE3\x80\x80"
                             "12",
                             12},
                    TextCase{"InnerBlank", "1 2", 1}, TextCase{"FullWidthDigit", "\xEF\xBC\x98", 8},
                    TextCase{"Huge", std::string(400, '9'), DBL_MAX},
                    TextCase{"NegativeHuge", std::string("-").append(400, '9'), -DBL_MAX},
                    TextCase{"Tiny", std::string("0.").append(400, '0').append("1"), 0},
                    TextCase{"NegativeTiny", std::string("-0.").append(400, '0').append("1"),
                             -0.0}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// What a Japanese input method types: the full-width digits, point and minus, and the minus
// sign U+2212, read as their ASCII forms; every other full-width character still ends the
// number, as its ASCII form does where it has one.
class WideFormsTest : public testing::TestWithParam<TextCase> {};

TEST_P(WideFormsTest, ReadAsTheirAsciiForms) {
    const TextCase& c = GetParam();
    const double got = TextToNumber(c.text);
    EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WideFormsTest,
    testing::Values(
        TextCase{"AllTenDigits", "１２３４５６７８９０", 1234567890},
        TextCase{"Amount", "３５００", 3500}, TextCase{"Rate", "５．７", 5.7},
        TextCase{"LeadingPoint", "．６", 0.6}, TextCase{"WideMinus", "－５", -5},
        TextCase{"MinusSign",
                 "\u2212"
                 "５",
                 -5},
        TextCase{"MinusSignAscii",
                 "\u2212"
                 "5",
                 -5},
        TextCase{"Mixed", "3５.０0", 35}, TextCase{"AfterIdeographicSpace", "　２００２", 2002},
        TextCase{"WideComma", "１，０００", 1}, TextCase{"AsciiComma", "１,０００", 1},
        TextCase{"WideLetterEnds", "８０Ｅ２", 80}, TextCase{"NoWideExponent", "４ｅ４", 4},
        TextCase{"WidePlusIsNoSign", "＋７", 0}, TextCase{"SecondWidePoint", "１．２．３", 1.2},
        TextCase{"WideMinusAfterDigits", "５－", 5},
        TextCase{"DoubleMinus",
                 "－\u2212"
                 "５",
                 0},
        TextCase{"LoneWidePoint", "．", 0}, TextCase{"NegativeZero", "－０", -0.0},
        TextCase{"KanjiEnds", "８年", 8},
        TextCase{"OtherThreeByteEnds",
                 "\xEF\xBC\x9A"
                 "5",
                 0},
        TextCase{"CutSequence", "\xEF\xBC", 0}, TextCase{"CutAfterDigit", "１\xEF", 1}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The reading's write-back: what the user typed in wide digits comes back in ASCII.
TEST(WideFormsTest, WriteBackInAscii) {
    EXPECT_EQ(NumberToText(TextToNumber("３５００")), "3500");
    EXPECT_EQ(NumberToText(TextToNumber("２．３７５")), "2.375");
    EXPECT_EQ(NumberToText(TextToNumber("－１２")), "-12");
}

TEST(TextToNumberTest, TakesTheNearestDouble) {
    EXPECT_EQ(TextToNumber("0.1"), 0.1);
    EXPECT_EQ(TextToNumber("27969.284177605707"), 27969.284177605707);
    EXPECT_EQ(TextToNumber("9007199254740993"), 9007199254740992.0);  // tie to even
}

struct NumberTextCase {
    const char* name;
    double value;
    const char* text;

    friend void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.name; }
};

class NumberToTextTest : public testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberToTextTest, WritesPlainDecimal) {
    EXPECT_EQ(NumberToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToTextTest,
    testing::Values(NumberTextCase{"Whole", 800, "800"}, NumberTextCase{"Rate", 5.7, "5.7"},
                    NumberTextCase{"NewRate", 2.375, "2.375"}, NumberTextCase{"Zero", 0, "0"},
                    NumberTextCase{"NegativeZero", -0.0, "0"}, NumberTextCase{"Negative", -5, "-5"},
                    NumberTextCase{"BelowOne", 0.6, "0.6"},
                    NumberTextCase{"Small", 1e-5, "0.00001"},
                    NumberTextCase{"Large", 1e20, "100000000000000000000"}),
    [](const testing::TestParamInfo<NumberTextCase>& info) {
        return std::string(info.param.name);
    });

void ExpectRoundTrip(double value) {
    const std::string text = NumberToText(value);
    ASSERT_EQ(TextToNumber(text), value == 0 ? 0.0 : value) << text;
    ASSERT_EQ(text.find_first_not_of("-.0123456789"), std::string::npos) << text;
}

TEST(NumberToTextTest, ReadsBackToTheSameValue) {
    for (double v : {DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
                     -std::numeric_limits<double>::denorm_min(), 0.1, 1.0 / 3, 2.0 / 3 * 1e300,
                     5.7 / 12, 123456789.123456789}) {
        ExpectRoundTrip(v);
    }
    std::mt19937_64 random(20021);
    for (int i = 0; i < 20000; ++i) {
        double v;
        do {
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        ExpectRoundTrip(v);
    }
}

TEST(ValuesTest, IgnoreTheProcessLocale) {
    // A locale with a decimal comma and digit grouping must change nothing.
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ja_JP.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) GTEST_SKIP() << "no other locale installed";
    EXPECT_EQ(TextToNumber("5.7"), 5.7);
    EXPECT_EQ(TextToNumber("5,7"), 5);
    EXPECT_EQ(NumberToText(2.375), "2.375");
    EXPECT_EQ(FormatNumber(1234567, "#,###,##0"), "1,234,567");
    std::setlocale(LC_ALL, "C");
}

struct RoundCase {
    const char* name;
    double value;
    std::int16_t rounded;

    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
};

class RoundToInt16Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, RoundsHalfToEven) {
    EXPECT_EQ(RoundToInt16(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToInt16Test,
    testing::Values(RoundCase{"HalfDown", 0.5, 0}, RoundCase{"HalfUp", 1.5, 2},
                    RoundCase{"HalfToTwo", 2.5, 2}, RoundCase{"AboveHalf", 0.6, 1},
                    RoundCase{"BelowHalf", 2.4999, 2}, RoundCase{"NegativeHalf", -0.5, 0},
                    RoundCase{"NegativeOneHalf", -1.5, -2}, RoundCase{"NegativeAbove", -2.6, -3},
                    RoundCase{"Max", 32767, 32767}, RoundCase{"Min", -32768, -32768},
                    RoundCase{"AboveMax", 32767.5, 32767}, RoundCase{"FarAbove", 4e4, 32767},
                    RoundCase{"BelowMin", -32768.6, -32768}, RoundCase{"FarBelow", -1e300, -32768},
                    RoundCase{"Nan", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST(FloorTest, GoesTowardMinusInfinity) {
    EXPECT_EQ(Floor(2.7), 2);
    EXPECT_EQ(Floor(-2.3), -3);
    EXPECT_EQ(Floor(27969.284178), 27969);
    EXPECT_EQ(Floor(5), 5);
}

struct FormatCase {
    const char* name;
    double value;
    const char* pattern;
    const char* text;

    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesThePattern) {
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().pattern), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    testing::Values(FormatCase{"Zero", 0, "#,###,##0", "0"},
                    FormatCase{"NegativeZero", -0.0, "#,###,##0", "0"},
                    FormatCase{"Small", 123, "#,###,##0", "123"},
                    FormatCase{"Thousand", 1000, "#,###,##0", "1,000"},
                    FormatCase{"Million", 1234567, "#,###,##0", "1,234,567"},
                    FormatCase{"MillionWide", 1234567, "###,###,##0", "1,234,567"},
                    FormatCase{"MillionPlain", 1234567, "#0", "1234567"},
                    FormatCase{"Negative", -1234, "#,###,##0", "-1,234"},
                    FormatCase{"NegativeSmall", -123, "###,###,##0", "-123"},
                    FormatCase{"NegativePlain", -5, "#0", "-5"},
                    FormatCase{"BeyondPlaceholders", 123456789012, "#,###,##0", "123,456,789,012"},
                    FormatCase{"BeyondInt64", 1e20, "#,###,##0", "100,000,000,000,000,000,000"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct GroupedCase {
    const char* name;
    std::int64_t value;
    const char* text;

    friend void PrintTo(const GroupedCase& c, std::ostream* os) { *os << c.name; }
};

class GroupedTest : public testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedTest, GroupsTheDigitsByThree) {
    EXPECT_EQ(Grouped(GetParam().value), GetParam().text);
}

// Where a separator first appears, both signs; the worked example's balance; the largest loan a
// document takes; and the ends of 64 bits, where a magnitude taken as -value overflows and one
// taken through a double loses the last digit (2^53 + 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupedTest,
    testing::Values(GroupedCase{"Zero", 0, "0"}, GroupedCase{"ThreeDigits", 999, "999"},
                    GroupedCase{"Thousand", 1000, "1,000"},
                    GroupedCase{"NegativeThreeDigits", -999, "-999"},
                    GroupedCase{"NegativeThousand", -1000, "-1,000"},
                    GroupedCase{"SixDigits", 100000, "100,000"},
                    GroupedCase{"Balance", 25304369, "25,304,369"},
                    GroupedCase{"LargestLoan", 999999999, "999,999,999"},
                    GroupedCase{"BeyondADouble", 9007199254740993, "9,007,199,254,740,993"},
                    GroupedCase{"Largest", std::numeric_limits<std::int64_t>::max(),
                                "9,223,372,036,854,775,807"},
                    GroupedCase{"MostNegative", std::numeric_limits<std::int64_t>::min(),
                                "-9,223,372,036,854,775,808"}),
    [](const testing::TestParamInfo<GroupedCase>& info) { return std::string(info.param.name); });

TEST(DateTest, TodayIsAPlausibleLocalDate) {
    const Date today = Today();
    EXPECT_GE(YearOf(today), 2024);
    EXPECT_GE(MonthOf(today), 1);
    EXPECT_LE(MonthOf(today), 12);
    EXPECT_EQ(YearOf(Date{2002, 8, 1}), 2002);
    EXPECT_EQ(MonthOf(Date{2002, 8, 1}), 8);
}

// The date at a clock reading, in UTC so the cases do not depend on the machine's zone.
struct ClockCase {
    const char* name;
    std::time_t clock;
    Date date;
};

class LocalDateTest : public testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_P(LocalDateTest, GivesADateEveryCheckCanUse) {
    const ClockCase& c = GetParam();
    const Date date = LocalDate(c.clock);
    EXPECT_EQ(date.year, c.date.year);
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    EXPECT_GE(date.year, std::numeric_limits<std::int16_t>::min());
    EXPECT_LE(date.year, std::numeric_limits<std::int16_t>::max());
}

// Seconds since 1970 at the start of 1 January of the years 32768 and -32768, and of the
// first year whose tm_year no longer fits an int.
constexpr std::time_t kYear32768 = 971890963200;
constexpr std::time_t kYearMinus32768 = -1096225488000;
constexpr std::time_t kBeyondTmYear = 67768036191676800;

INSTANTIATE_TEST_SUITE_P(
    Clock, LocalDateTest,
    testing::Values(
        ClockCase{"August2002", 1029369600, {2002, 8, 15}},
        ClockCase{"Epoch", 0, {1970, 1, 1}},
        ClockCase{"LastSecondOfYear32767", kYear32768 - 1, {32767, 12, 31}},
        ClockCase{"Year32768", kYear32768, {32767, 12, 31}},
        ClockCase{"LastSecondTheCalendarHolds", kBeyondTmYear - 1, {32767, 12, 31}},
        ClockCase{"PastTheCalendar", kBeyondTmYear, {1970, 1, 1}},
        ClockCase{"LargestClock", std::numeric_limits<std::time_t>::max(), {1970, 1, 1}},
        ClockCase{"FirstDayOfYearMinus32768", kYearMinus32768, {-32768, 1, 1}},
        ClockCase{"BeforeYearMinus32768", kYearMinus32768 - 1, {-32768, 1, 1}},
        ClockCase{"SmallestClock", std::numeric_limits<std::time_t>::min(), {1970, 1, 1}}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(CharCountTest, CountsCodePoints) {
    EXPECT_EQ(CharCount(""), 0);
    EXPECT_EQ(CharCount("800"), 3);
    EXPECT_EQ(CharCount("年利"), 2);
    EXPECT_EQ(CharCount("ｹ月"), 2);
}

}  // namespace
}  // namespace tavrelo
