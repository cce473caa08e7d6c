// Fuzz target: the value services that turn text into numbers and back.
//
// The bytes are read twice: as a text, which TextToNumber must read like the C library's
// strtod reads the same leading number, and, when there are at least eight, their first
// eight as the bits of a double. For both numbers NumberToText must give plain decimal text
// that reads back as the same value and is a fixed point of the round trip; RoundToInt16 must
// agree with rounding to nearest-even and saturating; FormatNumber must write the whole part,
// grouped as Grouped groups the same whole number.
// SPDX-License-Identifier: MIT

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "digits.h"
#include "fuzz_check.h"
#include "result_checks.h"
#include "values.h"

namespace tavrelo {
namespace {

std::string Quoted(std::string_view text) {
    std::string q = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            q += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            q += "\\x";
            q += kHex[c >> 4];
            q += kHex[c & 15];
        }
    }
    return q + "\"";
}

// The input method's wide forms that TextToNumber reads as ASCII.
// clang-format off
constexpr std::pair<std::string_view, char> kWideForms[] = {
    {"０", '0'}, {"１", '1'}, {"２", '2'}, {"３", '3'}, {"４", '4'}, {"５", '5'}, {"６", '6'},
    {"７", '7'}, {"８", '8'}, {"９", '9'}, {"．", '.'}, {"－", '-'}, {"\u2212", '-'},
};
// clang-format on

// The text with each wide form replaced by its ASCII character.
std::string AsciiForms(std::string_view text) {
    std::string ascii;
    while (!text.empty()) {
        bool replaced = false;
        for (const auto& [wide, narrow] : kWideForms) {
            if (text.starts_with(wide)) {
                ascii += narrow;
                text.remove_prefix(wide.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            ascii += text.front();
            text.remove_prefix(1);
        }
    }
    return ascii;
}

// The leading number as TextToNumber is documented to see it: blanks (space, tab, the
// ideographic space), an optional sign, digits with at most one point, and at least one digit,
// each of the sign, the digits and the point in its ASCII or its wide form.
std::string LeadingNumber(std::string_view original) {
    const std::string ascii = AsciiForms(original);
    std::string_view text = ascii;
    for (;;) {
        if (text.starts_with(' ') || text.starts_with('\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with("\xE3\x80\x80")) {
            text.remove_prefix(3);
        } else {
            break;
        }
    }
    std::string number;
    if (text.starts_with('+') || text.starts_with('-')) {
        number += text.front();
        text.remove_prefix(1);
    }
    bool point = false;
    bool digit = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += c;
    }
    return digit ? number : std::string();
}

// TextToNumber as the C library would compute it: strtod on the leading number, with an
// overflow kept at the largest finite double.
double ReferenceTextToNumber(std::string_view text) {
    const std::string number = LeadingNumber(text);
    if (number.empty()) return 0.0;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    Require(end == number.c_str() + number.size(), "strtod stopped inside the leading number");
    if (std::isinf(value)) return value < 0 ? -DBL_MAX : DBL_MAX;
    return value;
}

bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// NumberToText's form: "-" only before a non-zero value, digits, and a point only when a
// fraction follows, whose last digit is not zero; no leading zero before another digit.
bool IsPlainDecimal(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) return false;
    for (char c : whole) {
        if (!IsDigit(c)) return false;
    }
    if (point == std::string_view::npos) return true;
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.back() == '0') return false;
    for (char c : fraction) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

void CheckRoundTrip(double value, const char* origin) {
    const std::string text = NumberToText(value);
    if (!IsPlainDecimal(text) || text == "-0") {
        InvariantFailed(std::string(origin) + ": NumberToText wrote " + Quoted(text));
    }
    const double back = TextToNumber(text);
    // -0 is written as "0" and so reads back as +0.
    if (!(value == 0 ? back == 0 && !std::signbit(back) : SameDouble(back, value))) {
        InvariantFailed(std::string(origin) + ": " + Quoted(text) + " reads back as another value");
    }
    if (NumberToText(back) != text) {
        InvariantFailed(std::string(origin) + ": " + Quoted(text) + " is not a fixed point");
    }
}

void CheckRounding(double value, const char* origin) {
    // Under the default rounding mode nearbyint rounds to nearest, ties to even.
    constexpr double kMin = std::numeric_limits<std::int16_t>::min();
    constexpr double kMax = std::numeric_limits<std::int16_t>::max();
    const double expected =
        std::isnan(value) ? 0 : std::fmin(std::fmax(std::nearbyint(value), kMin), kMax);
    if (RoundToInt16(value) != expected) {
        InvariantFailed(std::string(origin) + ": RoundToInt16 gave " +
                        std::to_string(RoundToInt16(value)));
    }
}

void CheckFormat(double value, const char* origin) {
    // Below 2^53 every whole part is exact and NumberToText writes all its digits.
    if (!(std::fabs(value) < 0x1p53)) return;
    const double whole = std::trunc(value);
    const std::string plain = FormatNumber(value, "#0");
    const std::string grouped = FormatNumber(value, "#,###,##0");
    if (plain != NumberToText(whole) || !FigureTextProblem(grouped, true).empty() ||
        FigureValue(grouped) != static_cast<std::int64_t>(whole) ||
        FormatNumber(value, "###,###,##0") != grouped ||
        Grouped(static_cast<std::int64_t>(whole)) != grouped) {
        InvariantFailed(std::string(origin) + ": FormatNumber wrote " + Quoted(plain) + " and " +
                        Quoted(grouped) + ", Grouped " +
                        Quoted(Grouped(static_cast<std::int64_t>(whole))));
    }
}

void CheckNumber(double value, const char* origin) {
    CheckRoundTrip(value, origin);
    CheckRounding(value, origin);
    CheckFormat(value, origin);
}

}  // namespace
}  // namespace tavrelo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    // The text is used in place, so a read past its end is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double read = TextToNumber(text);
    if (!std::isfinite(read)) InvariantFailed(Quoted(text) + " read as a non-finite value");
    const double reference = ReferenceTextToNumber(text);
    // The sign of a zero is not compared: "-." reads as -0 and "-" as +0, and nothing that
    // uses the value can tell them apart.
    if (!(read == 0 ? reference == 0 : SameDouble(read, reference))) {
        InvariantFailed(Quoted(text) + " read as " + NumberToText(read) + ", strtod gives " +
                        NumberToText(reference));
    }
    CheckNumber(read, "text");

    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        if (std::isfinite(bits)) {
            CheckNumber(bits, "bits");
        } else {
            CheckRounding(bits, "bits");
        }
    }
    return 0;
}
