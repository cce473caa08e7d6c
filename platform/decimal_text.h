#pragma once
// Doubles to and from plain decimal text through the C library (snprintf, strtod), for a
// standard library without floating-point <charconv>: the same results as from_chars and
// to_chars in fixed notation, which values.cpp uses wherever the library has them.
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <system_error>

namespace tavrelo {

struct DecimalRead {
    const char* end;  // past the number's text; first when there is none
    std::errc error;  // {}, invalid_argument (no digits) or result_out_of_range
};

// As std::from_chars(first, last, value, std::chars_format::fixed): an optional "-", digits
// with an optional point, no exponent, correctly rounded; value is left as it was unless read. Out of
// range: an overflow to infinity, or a non-zero text that rounds to zero.
DecimalRead ReadFixedDecimal(const char* first, const char* last, double& value);

// As std::to_chars(first, last, value, std::chars_format::fixed) for a finite value: the
// fewest characters that read back as the value, the nearest to it of those; "-" when
// negative. Returns the end of the text, or nullptr when it does not fit.
char* WriteShortestFixed(char* first, char* last, double value);

// As std::to_chars(first, last, value, std::chars_format::fixed, 0) for a finite value: the
// value rounded to a whole number, every digit exact. nullptr when it does not fit.
char* WriteWholeFixed(char* first, char* last, double value);

}  // namespace tavrelo
