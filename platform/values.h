#pragma once
// Conversions between text and numbers, rounding, the logarithm, today's date and the display
// patterns. Every conversion in the program goes through here, and none of them depends on
// the process locale.
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace tavrelo {

// The number at the start of the text: leading blanks, an optional sign, digits with an
// optional decimal point. Full-width digits, the full-width point and minus, and the minus
// sign U+2212, as a Japanese input method types them, read as their ASCII forms. Reading
// stops at the first character that cannot continue the number; no number gives 0. A magnitude beyond the range of a double reads as the largest
// finite double of that sign, one below the smallest subnormal as zero.
double TextToNumber(std::string_view text);

// The ASCII form of the wide character at the start of the text, as a Japanese input method
// types it: a full-width digit, point, minus, comma or percent sign, or the minus sign U+2212;
// length is set to its UTF-8 length. 0 when the text starts with anything else.
char AsciiFormOfWide(std::string_view text, std::size_t& length);

// Plain decimal text that TextToNumber reads back as the same value: the shortest such text,
// "-" when negative, "." as the point, no exponent, no point for whole values; -0 gives "0".
std::string NumberToText(double value);

// Decimal digits of a whole number, "-" first when negative.
std::string IntToText(std::int64_t value);

// The same digits grouped by three with ",", as yen are written: 25,304,369; -1,234; 0.
std::string Grouped(std::int64_t value);

// The nearest integer, ties to the even neighbour; values beyond the 16-bit range saturate to
// -32768 or 32767, and NaN gives 0.
std::int16_t RoundToInt16(double value);

// The largest whole number not above the value.
double Floor(double value);

// The natural logarithm of a positive number.
double NaturalLog(double value);

struct Date {
    int year = 1;
    int month = 1;
    int day = 1;
};

// Today's local date, read from the system clock.
Date Today();
// The local date at a clock reading. A year beyond what 16 bits hold gives the nearest date
// they do (31 December 32767, 1 January -32768); a reading the calendar cannot place at all
// gives 1 January 1970.
Date LocalDate(std::time_t clock);
int YearOf(Date date);
int MonthOf(Date date);

// Formats a whole number by one of the display patterns "#,###,##0", "###,###,##0" (digits
// grouped by three with ",") or "#0" (no grouping). A fraction is dropped toward zero.
std::string FormatNumber(double value, std::string_view pattern);

// Number of characters (Unicode code points) in a UTF-8 text.
int CharCount(std::string_view utf8);

}  // namespace tavrelo
