// The checks of a comparison document's values and the messages they fail with.
// SPDX-License-Identifier: MIT
#include "document_checker.h"

#include <algorithm>
#include <utility>

#include "comparison_input.h"
#include "document_texts.h"

namespace tavrelo::document {

std::string_view TypeName(const Value& value) {
    if (value.IsNull()) return "null ";
    if (value.IsBool()) return "true か false ";
    if (value.IsUint64()) return "数";
    if (value.IsString()) return "文字列";
    if (value.IsArray()) return "配列";
    return "オブジェクト";
}

NumberProblem ScaledValue(std::string_view text, int scale, std::int64_t& value) {
    bool negative = false;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    // The value is digits × 10^exponent; digits keeps no leading zero.
    std::string digits;
    int exponent = 0;
    auto digit = [&](char c) {
        if (c != '0' || !digits.empty()) digits += c;
    };
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) digit(text[at]);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            digit(text[at]);
            --exponent;
        }
    }
    if (digits.empty()) {
        value = 0;
        return NumberProblem::None;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        int power = 0;
        for (; at < text.size(); ++at) power = std::min(power * 10 + (text[at] - '0'), 100'000);
        exponent += negativeExponent ? -power : power;
    }
    exponent += scale;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0) return NumberProblem::TooManyDecimals;
    if (static_cast<int>(digits.size()) + exponent > 17) return NumberProblem::OutOfRange;
    std::int64_t v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    for (int i = 0; i < exponent; ++i) v *= 10;
    value = negative ? -v : v;
    return NumberProblem::None;
}

bool IsIntegerText(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

void Checker::Reject(const std::string& path, std::string message) const {
    throw Rejection{DocumentFailure{path, std::move(message)}};
}

void Checker::RejectValue(const std::string& path, std::string_view label,
                          const Accepted& accepted, const std::string& cause,
                          FailureProblem problem, std::string_view value) const {
    const std::string acceptedText = accepted.Text();
    std::string message = std::string(label) + "は" + Spaced(acceptedText) + "で書いてください。";
    message += cause;
    throw Rejection{DocumentFailure{path, std::move(message), problem, acceptedText, Echo(value)}};
}

void Checker::RejectType(const std::string& path, std::string_view label,
                         const Accepted& accepted, const Value& value) const {
    RejectValue(path, label, accepted, std::string(TypeName(value)) + "が書かれています。",
                FailureProblem::WrongType);
}

void Checker::RejectMissing(const std::string& path, std::string_view label,
                            const Accepted& accepted) const {
    RejectValue(path, label, accepted, "値がありません。", FailureProblem::Missing);
}

std::string Checker::QuotedText(std::string_view text) const {
    const std::string echo = Echo(text);
    return echo.empty() ? "この値" : "\"" + echo + "\" ";
}

std::string_view Checker::NumberText(const Value& value) const {
    return numbers_.Get(static_cast<std::size_t>(value.GetUint64()));
}

std::string Checker::Quoted(std::string_view text) const {
    const std::string echo = Echo(text);
    return echo.empty() ? "この値" : echo + " ";
}

std::int64_t Checker::Number(const Value& value, const std::string& path, std::string_view label,
                             const Accepted& accepted, int scale, bool integer, std::int64_t low,
                             std::int64_t high) const {
    if (!value.IsUint64()) RejectType(path, label, accepted, value);
    const std::string_view text = NumberText(value);
    if (integer && !IsIntegerText(text)) {
        RejectValue(path, label, accepted, Quoted(text) + "は整数ではありません。",
                    FailureProblem::NotInteger, text);
    }
    std::int64_t scaled = 0;
    const NumberProblem problem = ScaledValue(text, scale, scaled);
    if (problem == NumberProblem::TooManyDecimals) {
        RejectValue(path, label, accepted, Quoted(text) + "は小数が 4 桁以上あります。",
                    FailureProblem::TooManyDecimals, text);
    }
    if (problem == NumberProblem::OutOfRange || scaled < low || scaled > high) {
        RejectValue(path, label, accepted, Quoted(text) + "は範囲の外です。",
                    FailureProblem::OutOfRange, text);
    }
    return scaled;
}

std::int64_t Checker::Yen(const Value& value, const std::string& path, std::string_view label,
                          std::int64_t low, std::int64_t high) const {
    return Number(value, path, label, [=] { return YenRange(low, high); }, 0, true, low, high);
}

int Checker::Count(const Value& value, const std::string& path, std::string_view label, int low,
                   int high, std::string_view unit) const {
    return static_cast<int>(
        Number(value, path, label, [=] { return CountRange(low, high, unit); }, 0, true, low, high));
}

MilliPercent Checker::Rate(const Value& value, const std::string& path, std::string_view label,
                           MilliPercent low, MilliPercent high) const {
    return static_cast<MilliPercent>(
        Number(value, path, label, [=] { return RateRange(low, high); }, 3, false, low, high));
}

std::string Checker::Text(const Value& value, const std::string& path, std::string_view label) const {
    if (!value.IsString()) RejectType(path, label, "文字列", value);
    std::string text(value.GetString(), value.GetStringLength());
    // A lone \uD800–\uDFFF escape is no character; the parser gives it as the bytes of one.
    if (HasSurrogate(text)) {
        RejectValue(path, label, "文字列",
                    "対になっていないサロゲートが書かれています。\\uD800～\\uDFFF は上位（\\uD800～\\uDBFF）と"
                    "下位（\\uDC00～\\uDFFF）を続けた組で 1 文字です。");
    }
    return text;
}

MonthIndex Checker::Month(const Value& value, const std::string& path, std::string_view label,
                          const Accepted& accepted) const {
    if (!value.IsString()) RejectType(path, label, accepted, value);
    const std::string_view text(value.GetString(), value.GetStringLength());
    bool shaped = text.size() == 7 && text[4] == '-';
    for (std::size_t i = 0; shaped && i < 7; ++i) {
        if (i != 4 && (text[i] < '0' || text[i] > '9')) shaped = false;
    }
    const int year = shaped ? std::stoi(std::string(text.substr(0, 4))) : 0;
    const int month = shaped ? std::stoi(std::string(text.substr(5, 2))) : 0;
    if (!shaped || month < 1 || month > 12) {
        RejectValue(path, label, accepted,
                    QuotedText(text) + "は年月 \"YYYY-MM\" として読めません。",
                    FailureProblem::BadMonth, text);
    }
    return MakeMonthIndex(year, month);
}

bool Checker::Flag(const Value& value, const std::string& path, std::string_view label,
                   const Accepted& accepted) const {
    if (!value.IsBool()) RejectType(path, label, accepted, value);
    return value.GetBool();
}

const Value& Checker::Object(const Value& value, const std::string& path, std::string_view label,
                             std::initializer_list<std::string_view> keys) const {
    if (!value.IsObject()) RejectType(path, label, "オブジェクト {…}", value);
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        const std::string_view key(member->name.GetString(), member->name.GetStringLength());
        // A key that would not echo well (long, or with control characters) is named "?".
        const std::string keyPath = Join(path, Echo(key).empty() ? std::string_view("?") : key);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::string known;
            for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
            Reject(keyPath, QuotedText(key) + "という項目はありません。" +
                                std::string(label) + "に書ける項目は " + known + " です。");
        }
        for (auto earlier = value.MemberBegin(); earlier != member; ++earlier) {
            if (earlier->name == member->name) {
                Reject(keyPath, QuotedText(key) + "が 2 回書かれています。" +
                                    "項目は 1 回だけ書いてください。");
            }
        }
    }
    return value;
}

const Value* Checker::Member(const Value& object, const char* key) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return nullptr;
    return &member->value;
}

std::string Checker::Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Checker::Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace tavrelo::document
