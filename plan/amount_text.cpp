// Reading numbers written with grouping separators, full-width digits and units.
// SPDX-License-Identifier: MIT
#include "amount_text.h"

#include "values.h"

namespace tavrelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
// The full-width plus sign, which the wide forms of the value services leave alone.
constexpr std::string_view kWidePlus = "\xEF\xBC\x8B";

bool IsBlankAt(std::string_view text, std::size_t& length, bool fromEnd) {
    if (text.empty()) return false;
    const char c = fromEnd ? text.back() : text.front();
    if (c == ' ' || c == '\t') {
        length = 1;
        return true;
    }
    if (fromEnd ? text.ends_with(kIdeographicSpace) : text.starts_with(kIdeographicSpace)) {
        length = kIdeographicSpace.size();
        return true;
    }
    return false;
}

}  // namespace

std::string AsciiAmountText(std::string_view text) {
    std::size_t length = 0;
    while (IsBlankAt(text, length, false)) text.remove_prefix(length);
    while (IsBlankAt(text, length, true)) text.remove_suffix(length);

    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (const char ascii = AsciiFormOfWide(text, length); ascii != 0) {
            out += ascii;
            text.remove_prefix(length);
        } else if (text.starts_with(kWidePlus)) {
            out += '+';
            text.remove_prefix(kWidePlus.size());
        } else {
            out += text.front();
            text.remove_prefix(1);
        }
    }
    return out;
}

std::string WithoutGrouping(std::string_view text) {
    std::size_t start = 0;
    if (start < text.size() && (text[start] == '-' || text[start] == '+')) ++start;
    std::size_t end = start;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == ',')) ++end;
    const std::string_view whole = text.substr(start, end - start);
    if (whole.find(',') == std::string_view::npos) return std::string(text);

    // Groups of three after a first group of one to three digits.
    const std::size_t first = whole.find(',');
    bool grouped = first >= 1 && first <= 3;
    for (std::size_t i = first; grouped && i < whole.size(); i += 4) {
        grouped = whole[i] == ',' && i + 3 < whole.size() && IsDigit(whole[i + 1]) &&
                  IsDigit(whole[i + 2]) && IsDigit(whole[i + 3]);
    }
    if (!grouped) return std::string(text);
    std::string out(text.substr(0, start));
    for (char c : whole) {
        if (c != ',') out += c;
    }
    out += text.substr(end);
    return out;
}

std::optional<std::string> ReadTypedNumber(std::string_view typed, TextKind kind) {
    std::string text = AsciiAmountText(typed);
    const auto cut = [&text](std::string_view unit) {
        if (text.ends_with(unit)) text.resize(text.size() - unit.size());
    };
    switch (kind) {
        case TextKind::Percent:
        case TextKind::Change: cut("%"); break;
        case TextKind::ManYen: cut("万円"); break;
        case TextKind::Yen: cut("円"); break;
        case TextKind::Count: break;
        case TextKind::Month:
        case TextKind::Discounts: return std::nullopt;
    }
    text = AsciiAmountText(text);  // blanks before the unit
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.erase(0, 1);
    }
    if (kind == TextKind::ManYen || kind == TextKind::Yen) text = WithoutGrouping(text);
    const bool point = kind == TextKind::Percent || kind == TextKind::Change || kind == TextKind::ManYen;
    if (!IsPlainDecimal(text, point)) return std::nullopt;
    if (text.back() == '.') text.pop_back();
    if (text.front() == '.') text = "0" + text;
    return negative ? "-" + text : text;
}

std::size_t FractionDigits(std::string_view plain) {
    const std::size_t point = plain.find('.');
    if (point == std::string_view::npos) return 0;
    std::string_view fraction = plain.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    return fraction.size();
}

bool IsPlainDecimal(std::string_view text, bool pointAllowed) {
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && pointAllowed && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace tavrelo
