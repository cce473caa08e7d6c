// Doubles to and from plain decimal text through snprintf and strtod. Neither sees a decimal
// point: strtod is given digits and an exponent, and only the digits of snprintf's "%e" are
// read, so the process locale's point changes nothing.
// SPDX-License-Identifier: MIT

#include "decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace tavrelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// digits × 10^exponent through strtod.
double DigitsTimesPower(const std::string& digits, std::int64_t exponent) {
    std::string text = digits;
    text += 'e';
    text += std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

// A decimal with at most 18 digits: significand × 10^exponent.
struct Decimal {
    std::uint64_t significand = 0;
    int exponent = 0;
};

double ValueOf(Decimal d) { return DigitsTimesPower(std::to_string(d.significand), d.exponent); }

// The positive finite value rounded to `digits` significant digits, as snprintf's "%e" does.
Decimal Rounded(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    Decimal d;
    const char* p = text;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (IsDigit(*p)) d.significand = d.significand * 10 + static_cast<unsigned>(*p - '0');
    }
    const int power = *p == 'e' ? std::atoi(p + 1) : 0;
    d.exponent = power - (digits - 1);
    return d;
}

// A decimal of `digits` significant digits (or fewer) that reads back as the value, the nearest
// such; false when there is none. Only the correctly rounded one and its two neighbours can be:
// the texts that read back as the value form one run around it.
bool RoundTrips(double value, int digits, Decimal& found) {
    const Decimal nearest = Rounded(value, digits);
    if (ValueOf(nearest) == value) {
        found = nearest;
        return true;
    }
    Decimal candidates[3] = {{nearest.significand + 1, nearest.exponent},
                             {nearest.significand - 1, nearest.exponent},
                             {nearest.significand * 10 - 1, nearest.exponent - 1}};
    std::uint64_t lowest = 1;
    for (int i = 1; i < digits; ++i) lowest *= 10;
    const int count = nearest.significand == lowest ? 3 : 2;  // below a power of ten, finer steps
    for (int i = 0; i < count; ++i) {
        if (candidates[i].significand != 0 && ValueOf(candidates[i]) == value) {
            found = candidates[i];
            return true;
        }
    }
    return false;
}

char* Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return nullptr;
    return std::copy(text.begin(), text.end(), first);
}

}  // namespace

DecimalRead ReadFixedDecimal(const char* first, const char* last, double& value) {
    std::string digits;  // significant digits, leading zeros dropped
    std::int64_t exponent = 0;
    bool anyDigit = false;
    const bool negative = first != last && *first == '-';
    const char* p = negative ? first + 1 : first;
    for (; p != last && IsDigit(*p); ++p) {
        anyDigit = true;
        if (*p != '0' || !digits.empty()) digits += *p;
    }
    if (p != last && *p == '.') {
        const char* const point = p;
        for (++p; p != last && IsDigit(*p); ++p) {
            anyDigit = true;
            --exponent;
            if (*p != '0' || !digits.empty()) digits += *p;
        }
        if (p == point + 1 && !anyDigit) p = point;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (digits.empty()) {
        value = negative ? -0.0 : 0.0;
        return {p, std::errc{}};
    }
    const double read = DigitsTimesPower(digits, exponent);
    if (std::isinf(read) || read == 0.0) return {p, std::errc::result_out_of_range};
    value = negative ? -read : read;
    return {p, std::errc{}};
}

char* WriteShortestFixed(char* first, char* last, double value) {
    std::string text = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return Put(first, last, text + "0");
    // Every double from 2^53 up is whole: its exact digits are as short as any that read back
    // and the nearest of them.
    if (magnitude >= 0x1p53) {
        char* const start = Put(first, last, text);
        return start == nullptr ? nullptr : WriteWholeFixed(start, last, magnitude);
    }
    // Reading back is monotone in the number of digits: the fewest found by halving.
    int low = 1;
    int high = std::numeric_limits<double>::max_digits10;
    Decimal best = Rounded(magnitude, high);  // 17 digits always read back
    while (low < high) {
        const int middle = (low + high) / 2;
        Decimal found;
        if (RoundTrips(magnitude, middle, found)) {
            high = middle;
            best = found;
        } else {
            low = middle + 1;
        }
    }
    while (best.significand % 10 == 0) {
        best.significand /= 10;
        ++best.exponent;
    }
    const std::string digits = std::to_string(best.significand);
    const int count = static_cast<int>(digits.size());
    if (best.exponent >= 0) {
        text += digits;
        text.append(static_cast<std::size_t>(best.exponent), '0');
    } else if (-best.exponent < count) {
        text += digits.substr(0, static_cast<std::size_t>(count + best.exponent));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(count + best.exponent));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-best.exponent - count), '0');
        text += digits;
    }
    return Put(first, last, text);
}

char* WriteWholeFixed(char* first, char* last, double value) {
    // "%.0f" writes the exact digits, rounded half to even, and no point.
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.0f", value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return nullptr;
    return Put(first, last, std::string(text, static_cast<std::size_t>(length)));
}

}  // namespace tavrelo
