// The C library's decimal conversions checked against the standard library's <charconv> on
// millions of values: random bit patterns, powers of two and their neighbours, amounts of yen
// and rates, each written and read back by both, with no difference in text, value or error.
// SPDX-License-Identifier: MIT

#include "decimal_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

using Values = std::vector<double>;

Values RandomBitPatterns() {
    std::mt19937_64 random(20270104);
    Values values;
    while (values.size() < 1'000'000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

Values PowersOfTwoAndNeighbours() {
    Values values;
    for (int power = -1074; power <= 1023; ++power) {
        const double value = std::ldexp(1.0, power);
        double below = value;
        double above = value;
        for (int step = 0; step < 8; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
            values.insert(values.end(), {below, above});
        }
        values.push_back(value);
    }
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::denorm_min());
    return values;
}

// Whole yen up to a trillion, yen and sen, ten-thousands of yen (万円) with decimals.
Values Amounts() {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> yen(0, 1'000'000'000'000);
    Values values;
    for (int i = 0; i < 300'000; ++i) {
        const auto amount = static_cast<double>(yen(random));
        values.insert(values.end(), {amount, amount / 100.0, amount / 10'000.0});
    }
    return values;
}

// Rates up to 300 % in thousandths of a percent: as a percent, a fraction and per month.
Values Rates() {
    Values values;
    for (int milli = 0; milli <= 300'000; ++milli) {
        values.insert(values.end(), {milli / 1000.0, milli / 100'000.0, milli / 1'200'000.0});
    }
    return values;
}

struct ValueSet {
    const char* name;
    std::function<Values()> make;
};

class DecimalTextTest : public testing::TestWithParam<ValueSet> {};

std::string Written(double value, bool whole, bool library) {
    std::array<char, 400> text{};
    char* const end =
        library ? (whole ? std::to_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed, 0)
                               .ptr
                         : std::to_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed)
                               .ptr)
                : (whole ? WriteWholeFixed(text.data(), text.data() + text.size(), value)
                         : WriteShortestFixed(text.data(), text.data() + text.size(), value));
    return end == nullptr ? "(did not fit)" : std::string(text.data(), end);
}

// Both readers on one text: the same end, error and value (bit for bit).
void ExpectSameRead(const std::string& text) {
    double library = -1.0;
    double fallback = -1.0;
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), library,
                                          std::chars_format::fixed);
    const DecimalRead read = ReadFixedDecimal(text.data(), text.data() + text.size(), fallback);
    ASSERT_EQ(read.end - text.data(), expected.ptr - text.data()) << text;
    ASSERT_EQ(read.error, expected.ec) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fallback), std::bit_cast<std::uint64_t>(library))
        << text;
}

TEST_P(DecimalTextTest, WritesAndReadsAsTheStandardLibrary) {
    std::size_t checked = 0;
    for (const double value : GetParam().make()) {
        const std::string shortest = Written(value, false, true);
        ASSERT_EQ(Written(value, false, false), shortest) << std::hexfloat << value;
        ASSERT_EQ(Written(value, true, false), Written(value, true, true))
            << std::hexfloat << value;
        // The library's own text without its sign, as the reader is given numbers.
        ExpectSameRead(shortest[0] == '-' ? shortest.substr(1) : shortest);
        ++checked;
    }
    RecordProperty("values", static_cast<int>(checked));
}

INSTANTIATE_TEST_SUITE_P(ValueSets, DecimalTextTest,
                         testing::Values(ValueSet{"RandomBitPatterns", RandomBitPatterns},
                                         ValueSet{"PowersOfTwo", PowersOfTwoAndNeighbours},
                                         ValueSet{"Amounts", Amounts}, ValueSet{"Rates", Rates}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts no value writes: no digits, stray points and signs, leading and trailing zeros, digits
// beyond a double's precision, and magnitudes past either end of the range.
TEST(DecimalTextReadTest, ReadsOddTextsAsTheStandardLibrary) {
    const std::string zeros(400, '0');
    const std::vector<std::string> texts = {
        "", ".", "..", "-1", "-", "-.", "--1", "-0", "-.5", "+1", "e5", "1e5", "1.e5", "5.", ".5", "1.2.3", "00012.5000",
        "0", "0.", ".0", "000.000", "12abc", "1,5", " 1",
        "0.1000000000000000055511151231257827021181583404541015625",
        "0.10000000000000000555111512312578270211815834045410156250000001",
        "9007199254740993", "9007199254740992.5000000000000000001",
        "1" + zeros, "0." + zeros + "1", "0." + zeros.substr(0, 323) + "247",
        "0." + zeros.substr(0, 323) + "248", "0." + zeros.substr(0, 323) + "2470328229206232720",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
        "017977587207096330286416692887910943419336346238141059876160541939926458012918032003840"
        "2519.0",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
        "017977587207096330286416692887910943419336346238141059876160541939926458012918032003840"
        "2520",
        std::string(5000, '7') + "." + std::string(5000, '3'),
    };
    for (const std::string& text : texts) ExpectSameRead(text);
}

}  // namespace
}  // namespace tavrelo
