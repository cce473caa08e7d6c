// Reading amounts written with grouping separators, full-width digits and units.
// SPDX-License-Identifier: MIT
#include "amount_text.h"

#include <array>
#include <utility>

namespace tavrelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Full-width forms (U+FF0C, U+FF0D, U+FF0E, U+FF05, U+FF10-FF19) and their ASCII forms.
constexpr std::array<std::pair<std::string_view, char>, 4> kFullWidthMarks = {{
    {"\xEF\xBC\x8C", ','},
    {"\xEF\xBC\x8D", '-'},
    {"\xEF\xBC\x8E", '.'},
    {"\xEF\xBC\x85", '%'},
}};
constexpr std::string_view kFullWidthZero = "\xEF\xBC\x90";  // U+FF10
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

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
        // U+FF10-FF19 are EF BC 90 to EF BC 99.
        if (text.size() >= 3 && text.substr(0, 2) == kFullWidthZero.substr(0, 2) &&
            static_cast<unsigned char>(text[2]) >= 0x90 &&
            static_cast<unsigned char>(text[2]) <= 0x99) {
            out += static_cast<char>('0' + (static_cast<unsigned char>(text[2]) - 0x90));
            text.remove_prefix(3);
            continue;
        }
        bool replaced = false;
        for (const auto& [wide, ascii] : kFullWidthMarks) {
            if (text.starts_with(wide)) {
                out += ascii;
                text.remove_prefix(wide.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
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
