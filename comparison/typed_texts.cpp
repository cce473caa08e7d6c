// Typed box texts read as a comparison document's values, their numbers by the plan's one reader.
// SPDX-License-Identifier: MIT

#include "typed_texts.h"

#include "amount_text.h"

namespace tavrelo {

namespace {

std::string WithoutLeadingZeros(std::string digits) {
    const std::size_t point = digits.find('.');
    const std::size_t whole = point == std::string::npos ? digits.size() : point;
    std::size_t start = 0;
    while (start + 1 < whole && digits[start] == '0') ++start;
    digits.erase(0, start);
    if (!digits.empty() && digits.front() == '.') digits = "0" + digits;
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    return digits;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks inside a month: ASCII and the ideographic space.
void SkipBlanks(std::string_view& text) {
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with("\xE3\x80\x80")) {
            text.remove_prefix(3);
        } else {
            return;
        }
    }
}

// Up to `most` digits, at least one; their value.
std::optional<int> Digits(std::string_view& text, std::size_t least, std::size_t most) {
    std::size_t count = 0;
    int value = 0;
    while (count < text.size() && count < most && IsDigit(text[count])) {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    if (count < least) return std::nullopt;
    text.remove_prefix(count);
    return value;
}

}  // namespace

std::optional<std::string> TypedNumber(std::string_view typed, TextKind kind) {
    if (kind == TextKind::ManYen) return std::nullopt;  // no field of a document is in 万円
    std::optional<std::string> plain = ReadTypedNumber(typed, kind);
    if (!plain) return std::nullopt;
    // Only a change of a rate is below zero: a "-" elsewhere is refused with what the box
    // accepts, not read as a number its check would then call out of range.
    const bool negative = plain->front() == '-';
    if (negative && kind != TextKind::Change) return std::nullopt;
    if (negative) plain->erase(0, 1);
    std::string out = WithoutLeadingZeros(*plain);
    if (negative && out.find_first_not_of("0.") != std::string::npos) out = "-" + out;
    return out;
}

std::optional<MonthIndex> TypedMonth(std::string_view typed) {
    const std::string ascii = AsciiAmountText(typed);
    std::string_view text = ascii;
    const std::optional<int> year = Digits(text, 4, 4);
    if (!year) return std::nullopt;
    SkipBlanks(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '/' || text.front() == '.')) {
        text.remove_prefix(1);
    } else if (text.starts_with("年")) {
        text.remove_prefix(std::string_view("年").size());
    } else {
        return std::nullopt;
    }
    SkipBlanks(text);
    const std::optional<int> month = Digits(text, 1, 2);
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    SkipBlanks(text);
    if (text.starts_with("月")) text.remove_prefix(std::string_view("月").size());
    if (!text.empty()) return std::nullopt;
    return MakeMonthIndex(*year, *month);
}

std::optional<std::string> TypedPaymentCount(std::string_view typed) {
    const std::string ascii = AsciiAmountText(typed);
    std::string_view text = ascii;
    SkipBlanks(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.ends_with("回")) {
        text.remove_suffix(std::string_view("回").size());
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    }
    if (const std::optional<std::string> count = TypedNumber(text, TextKind::Count)) return count;
    std::optional<int> years;
    std::optional<int> months;
    std::optional<int> number = Digits(text, 1, 3);
    SkipBlanks(text);
    if (number && text.starts_with("年")) {
        text.remove_prefix(std::string_view("年").size());
        years = number;
        SkipBlanks(text);
        number = Digits(text, 1, 3);
        SkipBlanks(text);
    }
    if (number) {
        for (std::string_view unit : {"か月", "ヶ月", "カ月", "ケ月", "ヵ月", "箇月", "月"}) {
            if (!text.starts_with(unit)) continue;
            text.remove_prefix(unit.size());
            months = number;
            break;
        }
        if (!months) return std::nullopt;  // a number without its unit
        SkipBlanks(text);
    }
    if (!text.empty() || (!years && !months)) return std::nullopt;
    if (years && months && *months > 11) return std::nullopt;
    return std::to_string(years.value_or(0) * 12 + months.value_or(0));
}

std::string MonthBoxText(MonthIndex month) {
    std::string year = std::to_string(YearOf(month));
    if (year.size() < 4) year = std::string(4 - year.size(), '0') + year;
    const int m = MonthOf(month);
    return year + (m < 10 ? "-0" : "-") + std::to_string(m);
}

std::string_view TypedKindMessage(TextKind kind) {
    switch (kind) {
        case TextKind::Yen: return "金額を数字で入力してください（例：25,304,369）。";
        case TextKind::Count: return "整数を数字で入力してください（例：279）。";
        case TextKind::Percent:
            return "％の値を数字で入力してください（例：1.5）。小数点以下は3桁までです。";
        case TextKind::Change:
            return "金利の変化幅を％で入力してください（例：+0.25、-0.1）。小数点以下は3桁までです。";
        case TextKind::Month: return "年月を「2027-01」のように入力してください。";
        case TextKind::Discounts:
            return "引き下げ幅と月数を「0.25%×60か月」のように入力してください。"
                   "続く期間は「0.25%×60か月、0.1%×60か月」のように「、」で区切ります。";
        case TextKind::ManYen: return "金額を万円単位の数字で入力してください（例：3000）。";
    }
    return {};
}

}  // namespace tavrelo
