// Value services: text and number conversions, rounding, dates, display patterns.
// SPDX-License-Identifier: MIT

#include "values.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "decimal_text.h"

namespace tavrelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The standard library's floating-point conversions where it has them (Emscripten's libc++
// has none), otherwise the same conversions through the C library.
std::errc ReadFixed(std::string_view text, double& value) {
#ifdef __cpp_lib_to_chars
    return std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed)
        .ec;
#else
    return ReadFixedDecimal(text.data(), text.data() + text.size(), value).error;
#endif
}

char* WriteFixed(char* first, char* last, double value) {
#ifdef __cpp_lib_to_chars
    return std::to_chars(first, last, value, std::chars_format::fixed).ptr;
#else
    return WriteShortestFixed(first, last, value);
#endif
}

char* WriteWhole(char* first, char* last, double value) {
#ifdef __cpp_lib_to_chars
    return std::to_chars(first, last, value, std::chars_format::fixed, 0).ptr;
#else
    return WriteWholeFixed(first, last, value);
#endif
}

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

// The text with the wide forms an input method types turned into ASCII, up to the first
// other non-ASCII character, which ends the number in either form (as "," and "%" do).
std::string_view WithAsciiForms(std::string_view text, std::string& buffer) {
    if (text.find_first_of("\xE2\xEF") == std::string_view::npos) return text;
    buffer.clear();
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            buffer += text.front();
            text.remove_prefix(1);
            continue;
        }
        std::size_t length = 0;
        const char ascii = AsciiFormOfWide(text, length);
        if (ascii == 0) break;
        buffer += ascii;
        text.remove_prefix(length);
    }
    return buffer;
}

}  // namespace

char AsciiFormOfWide(std::string_view text, std::size_t& length) {
    length = 3;
    if (text.starts_with("\xE2\x88\x92")) return '-';  // U+2212 MINUS SIGN
    if (text.size() < 3 || text[0] != '\xEF' || text[1] != '\xBC') return 0;
    const auto last = static_cast<unsigned char>(text[2]);
    if (last >= 0x90 && last <= 0x99) return static_cast<char>('0' + (last - 0x90));  // ０..９
    if (last == 0x8E) return '.';                                                     // ．
    if (last == 0x8D) return '-';                                                     // －
    if (last == 0x8C) return ',';                                                     // ，
    if (last == 0x85) return '%';                                                     // ％
    return 0;
}

double TextToNumber(std::string_view text) {
    std::string ascii;
    text = WithAsciiForms(SkipBlanks(text), ascii);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return 0.0;

    double magnitude = 0.0;
    const std::errc error = ReadFixed(text, magnitude);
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
    std::array<char, 400> buffer;  // filled by to_chars as far as the result's end
    // A whole number below 2^53 is exactly its integer digits, which are quicker to write.
    const bool smallWhole = std::fabs(value) < 0x1p53 && value == std::trunc(value);
    const char* const end = smallWhole ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       static_cast<std::int64_t>(value))
                                             .ptr
                                       : WriteFixed(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(static_cast<const char*>(buffer.data()), end);
}

std::string IntToText(std::int64_t value) { return std::to_string(value); }

std::string Grouped(std::int64_t value) {
    // The magnitude in unsigned arithmetic, where the most negative value has one too.
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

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

Date LocalDate(std::time_t clock) {
    constexpr Date kEpoch{1970, 1, 1};
    constexpr int kFirstYear = std::numeric_limits<std::int16_t>::min();
    constexpr int kLastYear = std::numeric_limits<std::int16_t>::max();
    std::tm local{};
    if (localtime_r(&clock, &local) == nullptr) return kEpoch;
    // tm_year counts from 1900; compared before adding, as the sum may not fit an int.
    if (local.tm_year > kLastYear - 1900) return Date{kLastYear, 12, 31};
    if (local.tm_year < kFirstYear - 1900) return Date{kFirstYear, 1, 1};
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date Today() {
    if constexpr (sizeof(std::time_t) >= sizeof(std::int64_t)) {
        return LocalDate(std::time(nullptr));
    } else {
        // A 32-bit time_t (Emscripten's) ends in January 2038, and std::time would wrap after
        // it: the day is counted from the 64-bit system clock instead, in the zone's offset
        // from UTC at the last second time_t holds.
        std::time_t last = std::numeric_limits<std::time_t>::max();
        std::tm zone{};
        const long offset = localtime_r(&last, &zone) != nullptr ? zone.tm_gmtoff : 0;
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) +
                         std::chrono::seconds(offset);
        const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
        const int year = std::clamp(static_cast<int>(day.year()),
                                    static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                    static_cast<int>(std::numeric_limits<std::int16_t>::max()));
        return Date{year, static_cast<int>(static_cast<unsigned>(day.month())),
                    static_cast<int>(static_cast<unsigned>(day.day()))};
    }
}

int YearOf(Date date) { return date.year; }

int MonthOf(Date date) { return date.month; }

std::string FormatNumber(double value, std::string_view pattern) {
    // Digits of the whole part, most significant first. Money fits 64 bits by far; larger
    // magnitudes take the general conversion.
    std::array<char, 400> digits;  // filled by to_chars as far as the result's end
    const double whole = std::trunc(std::fabs(std::clamp(value, -DBL_MAX, DBL_MAX)));
    const char* const end = whole < 0x1p63
                                ? std::to_chars(digits.data(), digits.data() + digits.size(),
                                                static_cast<std::uint64_t>(whole))
                                      .ptr
                                : WriteWhole(digits.data(), digits.data() + digits.size(), whole);
    const auto count = static_cast<std::size_t>(end - digits.data());

    const bool grouped = pattern.find(',') != std::string_view::npos;
    std::array<char, 1 + 400 + 400 / 3> text;  // sign, digits and separators
    char* out = text.data();
    if (value <= -1.0) *out++ = '-';
    for (std::size_t i = 0; i < count; ++i) {
        if (grouped && i > 0 && (count - i) % 3 == 0) *out++ = ',';
        *out++ = digits[i];
    }
    return std::string(text.data(), out);
}

int CharCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace tavrelo
