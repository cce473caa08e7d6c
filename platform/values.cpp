#include "values.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace tavrelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading ASCII blanks and the ideographic space an input method may leave.
std::string_view SkipBlanks(std::string_view text) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else {
            return text;
        }
    }
}

// from_chars reports a value outside the double range without telling which side it fell
// off; a non-zero digit before the point means it was too large.
bool HasNonZeroIntegerDigit(std::string_view number) {
    for (char c : number) {
        if (!IsDigit(c)) return false;
        if (c != '0') return true;
    }
    return false;
}

}  // namespace

double TextToNumber(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return 0.0;

    double magnitude = 0.0;
    const std::errc error =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed)
            .ec;
    if (error == std::errc::invalid_argument) {
        magnitude = 0.0;  // a lone "." has no digits
    } else if (error == std::errc::result_out_of_range) {
        magnitude = HasNonZeroIntegerDigit(text) ? DBL_MAX : 0.0;
    }
    return negative ? -magnitude : magnitude;
}

std::string NumberToText(double value) {
    if (std::isnan(value) || value == 0.0) return "0";
    value = std::clamp(value, -DBL_MAX, DBL_MAX);
    // Fixed notation of a subnormal or of DBL_MAX needs a little over 330 characters.
    std::array<char, 400> buffer;  // filled by to_chars as far as result.ptr
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

std::string IntToText(std::int64_t value) { return std::to_string(value); }

std::int16_t RoundToInt16(double value) {
    constexpr double kMin = std::numeric_limits<std::int16_t>::min();
    constexpr double kMax = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(value)) return 0;
    if (value <= kMin) return std::numeric_limits<std::int16_t>::min();
    if (value >= kMax) return std::numeric_limits<std::int16_t>::max();
    // Inside the range every step below is exact.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded += 1.0;
    return static_cast<std::int16_t>(std::clamp(rounded, kMin, kMax));
}

double Floor(double value) { return std::floor(value); }

double NaturalLog(double value) { return std::log(value); }

Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int YearOf(Date date) { return date.year; }

int MonthOf(Date date) { return date.month; }

std::string FormatNumber(double value, std::string_view pattern) {
    // Digits of the whole part, least significant first. Money fits 64 bits by far; larger
    // magnitudes take the general conversion.
    std::array<char, 400> digits;  // filled below as far as count
    std::size_t count = 0;
    const double whole = std::trunc(std::fabs(std::clamp(value, -DBL_MAX, DBL_MAX)));
    if (whole < 0x1p63) {
        auto n = static_cast<std::uint64_t>(whole);
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    } else {
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), whole,
                                          std::chars_format::fixed, 0);
        count = static_cast<std::size_t>(result.ptr - digits.data());
        std::reverse(digits.data(), digits.data() + count);
    }

    const bool grouped = pattern.find(',') != std::string_view::npos;
    std::string text;
    text.reserve(count + count / 3 + 1);
    if (value <= -1.0) text += '-';
    for (std::size_t i = count; i-- > 0;) {
        text += digits[i];
        if (grouped && i > 0 && i % 3 == 0) text += ',';
    }
    return text;
}

int CharCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace tavrelo
