// The comparison document: reading and checking it, writing it back, writing the result.
// SPDX-License-Identifier: MIT
#include "comparison_document.h"

#include <rapidjson/document.h>
#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "comparison.h"

namespace tavrelo {

namespace {

using Value = rapidjson::Value;

constexpr std::int64_t kMaxYen = 999'999'999;
constexpr int kMaxLoans = 8;
constexpr int kMaxMonths = 600;
constexpr MilliPercent kMaxRate = 20'000;
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;

// ---------------------------------------------------------------------------------------------
// Parsing: a DOM in which every number is kept as its text. The reader hands each number over
// as text (kParseNumbersAsStringsFlag); the DOM holds, in its place, the number's index in a
// table of those texts, so that no number is ever rounded before it is checked and a string
// "1.5" stays a string.

// Numbers whose texts a thread keeps room for between documents; a document has some 150.
constexpr std::size_t kKeptNumbers = 4096;

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

struct NumberTexts {
    std::string bytes;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset, length

    std::string_view Get(std::size_t index) const {
        return std::string_view(bytes).substr(spans[index].first, spans[index].second);
    }
};

// Passes the reader's events to the document, numbers replaced by their index, nesting bounded.
class DocumentBuilder {
public:
    DocumentBuilder(rapidjson::Document& document, NumberTexts& numbers)
        : document_(document), numbers_(numbers) {}

    bool Null() { return Counted() && document_.Null(); }
    bool Bool(bool b) { return Counted() && document_.Bool(b); }
    bool Int(int) { return false; }  // numbers come as text only
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        if (!Counted()) return false;
        numbers_.spans.emplace_back(numbers_.bytes.size(), length);
        numbers_.bytes.append(text, length);
        return document_.Uint64(numbers_.spans.size() - 1);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return Counted() && document_.String(text, length, copy);
    }
    bool StartObject() { return Counted() && Deeper() && document_.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return Counted() && Deeper() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    bool TooDeep() const { return tooDeep_; }
    bool TooMany() const { return tooMany_; }

private:
    bool Counted() {
        if (++values_ <= kMaxDocumentValues) return true;
        tooMany_ = true;
        return false;
    }

    bool Deeper() {
        if (++depth_ <= kMaxDocumentDepth) return true;
        tooDeep_ = true;
        return false;
    }

    rapidjson::Document& document_;
    NumberTexts& numbers_;
    int depth_ = 0;
    std::size_t values_ = 0;
    bool tooDeep_ = false;
    bool tooMany_ = false;
};

std::string SyntaxProblem(rapidjson::ParseErrorCode code) {
    switch (code) {
        case rapidjson::kParseErrorDocumentEmpty: return "JSON がありません";
        case rapidjson::kParseErrorDocumentRootNotSingular: return "オブジェクトの後に余分な文字があります";
        case rapidjson::kParseErrorValueInvalid: return "値として読めない文字があります";
        case rapidjson::kParseErrorObjectMissName: return "項目の名前（\"…\"）がありません";
        case rapidjson::kParseErrorObjectMissColon: return "項目の名前の後に \":\" がありません";
        case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket: return "\",\" か \"}\" がありません";
        case rapidjson::kParseErrorArrayMissCommaOrSquareBracket: return "\",\" か \"]\" がありません";
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex: return "\\u の後が 16 進 4 桁ではありません";
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid: return "\\u のサロゲートペアが正しくありません";
        case rapidjson::kParseErrorStringEscapeInvalid: return "文字列に使えないエスケープがあります";
        case rapidjson::kParseErrorStringMissQuotationMark: return "文字列の終わりの \" がありません";
        case rapidjson::kParseErrorStringInvalidEncoding: return "UTF-8 として正しくないバイトがあります";
        case rapidjson::kParseErrorNumberTooBig: return "桁の大きすぎる数があります";
        case rapidjson::kParseErrorNumberMissFraction:
        case rapidjson::kParseErrorNumberMissExponent: return "数として読めません";
        default: return "JSON として読めません";
    }
}

// ---------------------------------------------------------------------------------------------
// Checking.

// Thrown by a check; caught by ReadComparisonDocument only.
struct Rejection {
    DocumentFailure failure;
};

std::string Grouped(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string RateText(MilliPercent rate) {
    std::string text = rate < 0 ? "-" : "";
    const std::int64_t magnitude = rate < 0 ? -std::int64_t{rate} : rate;
    text += std::to_string(magnitude / 1000);
    std::int64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + 1000).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

// A phrase to go between Japanese words: spaced off where it begins or ends in ASCII.
std::string Spaced(std::string_view phrase) {
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::string text;
    if (!phrase.empty() && ascii(phrase.front())) text += ' ';
    text += phrase;
    if (!phrase.empty() && ascii(phrase.back())) text += ' ';
    return text;
}

std::string YenRange(std::int64_t low, std::int64_t high) {
    return Grouped(low) + " から " + Grouped(high) + " までの整数（円）";
}

std::string RateRange(MilliPercent low, MilliPercent high) {
    return RateText(low) + " から " + RateText(high) + " までの数（%、小数は 3 桁まで）";
}

std::string CountRange(int low, int high, std::string_view unit) {
    return std::to_string(low) + " から " + std::to_string(high) + " までの整数（" +
           std::string(unit) + "）";
}

constexpr std::string_view kMonthAccepted = "年月の文字列 \"YYYY-MM\"";

// What a value accepts: a text, or a function that writes it, called only when a check fails
// (a document that passes builds no message).
class Accepted {
public:
    Accepted(std::string_view text) : text_(text) {}
    Accepted(const char* text) : text_(text) {}
    Accepted(const std::string& text) : text_(text) {}
    template <typename Write>
        requires std::is_invocable_r_v<std::string, const Write&>
    Accepted(const Write& write)
        : write_(&write), call_([](const void* w) { return (*static_cast<const Write*>(w))(); }) {}

    std::string Text() const { return call_ != nullptr ? call_(write_) : std::string(text_); }

private:
    std::string_view text_;
    const void* write_ = nullptr;
    std::string (*call_)(const void*) = nullptr;
};

// A short, printable echo of what was written, or "" when it would not be one.
std::string Echo(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    if (text.size() > kLongest) return "";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return "";
    }
    return std::string(text);
}

// What kind of value was found where another was expected.
std::string_view TypeName(const Value& value) {
    if (value.IsNull()) return "null ";
    if (value.IsBool()) return "true か false ";
    if (value.IsUint64()) return "数";
    if (value.IsString()) return "文字列";
    if (value.IsArray()) return "配列";
    return "オブジェクト";
}

enum class NumberProblem { None, TooManyDecimals, OutOfRange };

// The exact value of a JSON number text in units of 10^−scale (scale 3: thousandths), when it
// is a whole number of them; OutOfRange when its magnitude reaches 10^17 units.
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

// The checks of one document, in order. Each Check… throws a Rejection on failure.
class Checker {
public:
    explicit Checker(const NumberTexts& numbers) : numbers_(numbers) {}

    [[noreturn]] void Reject(const std::string& path, std::string message) const {
        throw Rejection{DocumentFailure{path, std::move(message)}};
    }

    // "{label}は{accepted}で書いてください。{cause}"
    [[noreturn]] void RejectValue(const std::string& path, std::string_view label,
                                  const Accepted& accepted, const std::string& cause) const {
        std::string message = std::string(label) + "は" + Spaced(accepted.Text()) + "で書いてください。";
        message += cause;
        Reject(path, std::move(message));
    }

    [[noreturn]] void RejectType(const std::string& path, std::string_view label,
                                 const Accepted& accepted, const Value& value) const {
        RejectValue(path, label, accepted, std::string(TypeName(value)) + "が書かれています。");
    }

    [[noreturn]] void RejectMissing(const std::string& path, std::string_view label,
                                    const Accepted& accepted) const {
        RejectValue(path, label, accepted, "値がありません。");
    }

    // A text value as written, in quotes, followed by a space; or "この値".
    std::string QuotedText(std::string_view text) const {
        const std::string echo = Echo(text);
        return echo.empty() ? "この値" : "\"" + echo + "\" ";
    }

    std::string_view NumberText(const Value& value) const {
        return numbers_.Get(static_cast<std::size_t>(value.GetUint64()));
    }

    // The text as written followed by a space, or "この値" when it would not echo well.
    std::string Quoted(std::string_view text) const {
        const std::string echo = Echo(text);
        return echo.empty() ? "この値" : echo + " ";
    }

    // A number in units of 10^−scale within [low, high]; integer: no fraction or exponent.
    std::int64_t Number(const Value& value, const std::string& path, std::string_view label,
                        const Accepted& accepted, int scale, bool integer, std::int64_t low,
                        std::int64_t high) const {
        if (!value.IsUint64()) RejectType(path, label, accepted, value);
        const std::string_view text = NumberText(value);
        if (integer && !IsIntegerText(text)) {
            RejectValue(path, label, accepted, Quoted(text) + "は整数ではありません。");
        }
        std::int64_t scaled = 0;
        const NumberProblem problem = ScaledValue(text, scale, scaled);
        if (problem == NumberProblem::TooManyDecimals) {
            RejectValue(path, label, accepted, Quoted(text) + "は小数が 4 桁以上あります。");
        }
        if (problem == NumberProblem::OutOfRange || scaled < low || scaled > high) {
            RejectValue(path, label, accepted, Quoted(text) + "は範囲の外です。");
        }
        return scaled;
    }

    std::int64_t Yen(const Value& value, const std::string& path, std::string_view label,
                     std::int64_t low = 0, std::int64_t high = kMaxYen) const {
        return Number(value, path, label, [=] { return YenRange(low, high); }, 0, true, low, high);
    }

    int Count(const Value& value, const std::string& path, std::string_view label, int low,
              int high, std::string_view unit) const {
        return static_cast<int>(
            Number(value, path, label, [=] { return CountRange(low, high, unit); }, 0, true, low, high));
    }

    MilliPercent Rate(const Value& value, const std::string& path, std::string_view label,
                      MilliPercent low, MilliPercent high) const {
        return static_cast<MilliPercent>(
            Number(value, path, label, [=] { return RateRange(low, high); }, 3, false, low, high));
    }

    std::string Text(const Value& value, const std::string& path, std::string_view label) const {
        if (!value.IsString()) RejectType(path, label, "文字列", value);
        return std::string(value.GetString(), value.GetStringLength());
    }

    // One of the words; its index.
    template <std::size_t N>
    int Word(const Value& value, const std::string& path, std::string_view label,
             const Accepted& accepted, const std::array<std::string_view, N>& words) const {
        if (!value.IsString()) RejectType(path, label, accepted, value);
        const std::string_view text(value.GetString(), value.GetStringLength());
        for (std::size_t i = 0; i < N; ++i) {
            if (text == words[i]) return static_cast<int>(i);
        }
        RejectValue(path, label, accepted, QuotedText(text) + "は使えません。");
    }

    MonthIndex Month(const Value& value, const std::string& path, std::string_view label,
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
                        QuotedText(text) + "は年月 \"YYYY-MM\" として読めません。");
        }
        return MakeMonthIndex(year, month);
    }

    bool Flag(const Value& value, const std::string& path, std::string_view label,
              const Accepted& accepted) const {
        if (!value.IsBool()) RejectType(path, label, accepted, value);
        return value.GetBool();
    }

    // An object whose keys are all known and none repeated.
    const Value& Object(const Value& value, const std::string& path, std::string_view label,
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

    static const Value* Member(const Value& object, const char* key) {
        const auto member = object.FindMember(key);
        if (member == object.MemberEnd()) return nullptr;
        return &member->value;
    }

    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    static std::string Index(const std::string& path, std::size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

private:
    const NumberTexts& numbers_;
};

// The first month t ≥ 0 of the loan that is a bonus month, or −1 without a bonus month.
int FirstBonusMonth(MonthIndex refinance, int bonusMonth) {
    if (bonusMonth == 0) return -1;
    return ((bonusMonth - 1 - MonthOf(refinance) + 1) % 12 + 12) % 12 % 6;
}

constexpr std::string_view kRateKindFixedVariable = "\"fixed\"（固定金利）か \"variable\"（変動金利）";
constexpr std::string_view kOfferKinds =
    "\"fixed\"（全期間固定）、\"variable\"（変動金利）か \"fixed_period\"（固定期間選択）";
constexpr std::string_view kRules =
    "\"five_year\"（5 年ごとに見直し、上げ幅は 1.25 倍まで）か \"recompute\"（金利が変わるたびに計算し直す）";
constexpr std::array<std::string_view, 2> kCurrentKindWords = {"fixed", "variable"};
constexpr std::array<std::string_view, 3> kOfferKindWords = {"fixed", "variable", "fixed_period"};
constexpr std::array<std::string_view, 2> kRuleWords = {"five_year", "recompute"};

ReviewRuleKind RuleOf(int word) { return word == 0 ? ReviewRuleKind::FiveYear : ReviewRuleKind::Recompute; }

void ReadCurrent(const Checker& c, const Value* value, ComparisonInput& input) {
    const std::string path = "current";
    constexpr std::string_view label = "現在の借入（current）";
    if (value == nullptr) c.RejectMissing(path, label, "オブジェクト {…}");
    const Value& object = c.Object(*value, path, label,
                                   {"balance", "bonus_balance", "months", "rate", "kind", "rule",
                                    "bonus_month", "reset", "payment", "bonus_payment"});
    CurrentLoan& loan = input.current;
    loan = CurrentLoan{};
    const Value* balance = Checker::Member(object, "balance");
    constexpr std::string_view balanceLabel = "残高（balance）";
    if (balance == nullptr) c.RejectMissing("current.balance", balanceLabel, YenRange(1, kMaxYen));
    loan.balance = c.Yen(*balance, "current.balance", balanceLabel, 1);

    constexpr std::string_view bonusLabel = "ボーナス返済分の残高（bonus_balance）";
    if (const Value* bonus = Checker::Member(object, "bonus_balance")) {
        const auto accepted = [&] { return "0 から残高（" + Grouped(loan.balance) + " 円）までの整数（円）"; };
        loan.bonusBalance = c.Number(*bonus, "current.bonus_balance", bonusLabel, accepted, 0, true, 0,
                                     loan.balance);
    }

    constexpr std::string_view monthsLabel = "残りの返済回数（months）";
    const Value* months = Checker::Member(object, "months");
    const auto monthsAccepted = [] { return CountRange(1, kMaxMonths, "借り換え月を含む残りの月数"); };
    if (months == nullptr) c.RejectMissing("current.months", monthsLabel, monthsAccepted);
    loan.months = static_cast<int>(
        c.Number(*months, "current.months", monthsLabel, monthsAccepted, 0, true, 1, kMaxMonths));

    constexpr std::string_view rateLabel = "現在の金利（rate）";
    const Value* rate = Checker::Member(object, "rate");
    if (rate == nullptr) c.RejectMissing("current.rate", rateLabel, RateRange(0, kMaxRate));
    loan.rate = c.Rate(*rate, "current.rate", rateLabel, 0, kMaxRate);

    if (const Value* kind = Checker::Member(object, "kind")) {
        loan.kind = c.Word(*kind, "current.kind", "金利の種類（kind）", kRateKindFixedVariable,
                           kCurrentKindWords) == 0
                        ? RateKind::Fixed
                        : RateKind::Variable;
    }
    const bool variable = loan.kind == RateKind::Variable;
    if (const Value* rule = Checker::Member(object, "rule"); rule != nullptr && variable) {
        loan.rule = RuleOf(c.Word(*rule, "current.rule", "返済額の見直し方（rule）", kRules, kRuleWords));
    }

    constexpr std::string_view bonusMonthLabel = "ボーナス月（bonus_month）";
    constexpr std::string_view bonusMonthAccepted =
        "1 から 12 までの整数（2 回のボーナス月の一方。もう一方はその 6 か月後）";
    const Value* bonusMonth = Checker::Member(object, "bonus_month");
    if (bonusMonth != nullptr) {
        loan.bonusMonth = static_cast<int>(c.Number(*bonusMonth, "current.bonus_month",
                                                    bonusMonthLabel, bonusMonthAccepted, 0, true, 1, 12));
    } else if (loan.bonusBalance > 0) {
        c.RejectValue("current.bonus_month", bonusMonthLabel, bonusMonthAccepted,
                      "ボーナス返済分の残高があるので、ボーナス月が要ります。");
    }
    if (loan.bonusBalance > 0 && FirstBonusMonth(input.refinance, loan.bonusMonth) >= loan.months) {
        c.Reject("current.bonus_balance",
                 "残りの返済期間（" + std::to_string(loan.months) +
                     " か月）にボーナス月がありません。ボーナス返済分の残高（bonus_balance）は、"
                     "残りの期間にボーナス月があるときだけ 0 より大きくできます。");
    }

    if (variable && loan.rule == ReviewRuleKind::FiveYear) {
        constexpr std::string_view resetLabel = "次に返済額が見直される月（reset）";
        const auto resetAccepted = [&] {
            return "借り換え月の翌月から 60 か月後まで（" + MonthText(input.refinance + 1) + " から " +
                   MonthText(input.refinance + 60) + "）の" + std::string(kMonthAccepted);
        };
        const Value* reset = Checker::Member(object, "reset");
        if (reset == nullptr) c.RejectMissing("current.reset", resetLabel, resetAccepted);
        const MonthIndex month = c.Month(*reset, "current.reset", resetLabel, resetAccepted);
        if (month <= input.refinance || month > input.refinance + 60) {
            c.RejectValue("current.reset", resetLabel, resetAccepted,
                          MonthText(month) + " は範囲の外です。");
        }
        loan.reset = month;
    }
    if (const Value* payment = Checker::Member(object, "payment")) {
        loan.payment = c.Yen(*payment, "current.payment", "毎月の返済額（payment）", 1);
    }
    if (const Value* payment = Checker::Member(object, "bonus_payment")) {
        loan.bonusPayment = c.Yen(*payment, "current.bonus_payment", "ボーナス返済額（bonus_payment）", 1);
    }
}

void ReadCosts(const Checker& c, const Value* value, CurrentCosts& costs) {
    costs = CurrentCosts{};
    if (value == nullptr) return;
    const Value& object = c.Object(*value, "costs", "現在の借入の費用（costs）", {"early", "refund"});
    if (const Value* early = Checker::Member(object, "early")) {
        costs.early = c.Yen(*early, "costs.early", "繰上返済手数料（early）");
    }
    if (const Value* refund = Checker::Member(object, "refund")) {
        costs.refund = c.Yen(*refund, "costs.refund", "保証料の戻り（refund）");
    }
}

void ReadScenarios(const Checker& c, const Value* value, std::vector<Scenario>& scenarios) {
    scenarios.clear();
    if (value == nullptr) {
        scenarios.emplace_back();
        return;
    }
    constexpr std::string_view label = "金利のシナリオ（scenarios）";
    constexpr std::string_view accepted = "1 から 8 個のシナリオ {\"name\": …, \"changes\": […]} の配列";
    if (!value->IsArray()) c.RejectType("scenarios", label, accepted, *value);
    if (value->Empty() || value->Size() > kMaxLoans) {
        c.RejectValue("scenarios", label, accepted,
                      std::to_string(value->Size()) + " 個書かれています。");
    }
    constexpr std::string_view changeAccepted =
        "[\"YYYY-MM\", 変化幅]（その月から短期金利が動く幅、-20 から 20 までの数で %、小数は 3 桁まで）";
    for (rapidjson::SizeType j = 0; j < value->Size(); ++j) {
        const std::string path = Checker::Index("scenarios", j);
        const Value& object = c.Object((*value)[j], path, "シナリオ", {"name", "changes"});
        Scenario& scenario = scenarios.emplace_back();
        if (const Value* name = Checker::Member(object, "name")) {
            scenario.name = c.Text(*name, path + ".name", "シナリオの名前（name）");
        }
        const Value* changes = Checker::Member(object, "changes");
        if (changes == nullptr) continue;
        constexpr std::string_view changesLabel = "金利の変化（changes）";
        if (!changes->IsArray()) {
            c.RejectType(path + ".changes", changesLabel, "[\"YYYY-MM\", 変化幅] の配列", *changes);
        }
        for (rapidjson::SizeType k = 0; k < changes->Size(); ++k) {
            const std::string changePath = Checker::Index(path + ".changes", k);
            const Value& change = (*changes)[k];
            constexpr std::string_view changeLabel = "金利の変化";
            if (!change.IsArray()) c.RejectType(changePath, changeLabel, changeAccepted, change);
            if (change.Size() != 2) {
                c.RejectValue(changePath, changeLabel, changeAccepted,
                              "値が " + std::to_string(change.Size()) + " 個あります。");
            }
            RateChange& entry = scenario.changes.emplace_back();
            entry.from = c.Month(change[0], changePath, changeLabel, changeAccepted);
            entry.delta = static_cast<MilliPercent>(
                c.Number(change[1], changePath, changeLabel, changeAccepted, 3, false, -kMaxRate, kMaxRate));
        }
    }
}

void ReadTax(const Checker& c, const Value* value, std::optional<TaxCredit>& tax) {
    tax.reset();
    if (value == nullptr || value->IsNull()) return;
    const Value& object = c.Object(*value, "tax", "住宅ローン控除（tax）",
                                   {"move_in", "years", "rate", "limit", "cap"});
    TaxCredit credit;
    auto required = [&](const char* key, std::string_view label, const Accepted& accepted) -> const Value& {
        const Value* member = Checker::Member(object, key);
        if (member == nullptr) c.RejectMissing(std::string("tax.") + key, label, accepted);
        return *member;
    };
    constexpr std::string_view moveInLabel = "入居の年（move_in）";
    const auto moveInAccepted = [] { return CountRange(kFirstYear, kLastYear, "西暦の年"); };
    credit.moveIn = static_cast<int>(c.Number(required("move_in", moveInLabel, moveInAccepted),
                                              "tax.move_in", moveInLabel, moveInAccepted, 0, true,
                                              kFirstYear, kLastYear));
    constexpr std::string_view yearsLabel = "控除の年数（years）";
    const auto yearsAccepted = [] { return CountRange(1, 15, "年。新築は 13、中古は 10"); };
    credit.years = static_cast<int>(c.Number(required("years", yearsLabel, yearsAccepted),
                                             "tax.years", yearsLabel, yearsAccepted, 0, true, 1, 15));
    constexpr std::string_view rateLabel = "控除率（rate）";
    constexpr std::string_view rateAccepted =
        "0 から 2 までの数（%、小数は 3 桁まで。2022 年からの入居は 0.7、それより前は 1.0）";
    credit.rate = static_cast<MilliPercent>(c.Number(required("rate", rateLabel, rateAccepted),
                                                     "tax.rate", rateLabel, rateAccepted, 3, false, 0, 2000));
    constexpr std::string_view limitLabel = "控除の対象になる残高の上限（limit）";
    credit.limit = c.Yen(required("limit", limitLabel, [] { return YenRange(0, kMaxYen); }), "tax.limit",
                         limitLabel);
    if (const Value* cap = Checker::Member(object, "cap"); cap != nullptr && !cap->IsNull()) {
        credit.cap = c.Yen(*cap, "tax.cap", "1 年に控除できる税額（cap）");
    }
    tax = credit;
}

Fee ReadFee(const Checker& c, const Value& value, const std::string& path, std::string_view label) {
    const auto accepted = [] {
        return YenRange(0, kMaxYen) + "か、残高に対する割合の文字列 \"p%\"（p は 0 から 100、小数は 3 桁まで。例 \"2.2%\"）";
    };
    Fee fee;
    if (value.IsUint64()) {
        fee.yen = c.Number(value, path, label, accepted, 0, true, 0, kMaxYen);
        return fee;
    }
    if (!value.IsString()) c.RejectType(path, label, accepted, value);
    std::string_view text(value.GetString(), value.GetStringLength());
    bool shaped = text.size() >= 2 && text.back() == '%';
    if (shaped) text.remove_suffix(1);
    const std::size_t dot = text.find('.');
    shaped = shaped && !text.empty() && text.front() != '.' && text.back() != '.' &&
             text.find_first_not_of("0123456789.") == std::string_view::npos &&
             (dot == std::string_view::npos || text.find('.', dot + 1) == std::string_view::npos);
    if (!shaped) {
        c.RejectValue(path, label, accepted,
                      c.QuotedText(std::string_view(value.GetString(), value.GetStringLength())) +
                          "は読めません。");
    }
    std::int64_t scaled = 0;
    const NumberProblem problem = ScaledValue(text, 3, scaled);
    if (problem == NumberProblem::TooManyDecimals) {
        c.RejectValue(path, label, accepted, c.QuotedText(std::string(text) + "%") + "は小数が 4 桁以上あります。");
    }
    if (problem == NumberProblem::OutOfRange || scaled > 100'000) {
        c.RejectValue(path, label, accepted, c.QuotedText(std::string(text) + "%") + "は範囲の外です。");
    }
    fee.percent = true;
    fee.milliPercent = static_cast<std::int32_t>(scaled);
    return fee;
}

void ReadOffer(const Checker& c, const Value& value, std::size_t index, ComparisonInput& input,
               Offer& offer) {
    const std::string path = Checker::Index("offers", index);
    const Value& object =
        c.Object(value, path, "借り換えの案",
                 {"name", "kind", "rate", "months", "fixed_years", "after_rate", "rule", "add_on",
                  "handling", "guarantee", "registration", "stamp", "financed"});
    offer = Offer{};
    auto at = [&](const char* key) { return Checker::Member(object, key); };
    auto field = [&](const char* key) { return path + "." + key; };
    if (const Value* name = at("name")) offer.name = c.Text(*name, field("name"), "案の名前（name）");
    if (const Value* kind = at("kind")) {
        offer.kind = static_cast<RateKind>(
            c.Word(*kind, field("kind"), "金利の種類（kind）", kOfferKinds, kOfferKindWords));
    }
    constexpr std::string_view rateLabel = "金利（rate）";
    const Value* rate = at("rate");
    if (rate == nullptr) c.RejectMissing(field("rate"), rateLabel, RateRange(0, kMaxRate));
    offer.rate = c.Rate(*rate, field("rate"), rateLabel, 0, kMaxRate);
    offer.months = input.current.months;
    if (const Value* months = at("months")) {
        offer.months = c.Count(*months, field("months"), "返済回数（months）", 1, kMaxMonths, "月数");
    }
    if (offer.kind == RateKind::FixedPeriod) {
        constexpr std::string_view yearsLabel = "固定期間（fixed_years）";
        const int longest = std::min(50, (offer.months - 1) / 12);
        if (longest < 1) {
            c.Reject(field("fixed_years"),
                     "固定期間（fixed_years）は返済回数（" + std::to_string(offer.months) +
                         " か月）より短くなければなりません。固定期間選択の案では、返済回数（months）を "
                         "13 か月以上にしてください。");
        }
        const auto yearsAccepted = [&] {
            return CountRange(1, longest, "年。返済回数 " + std::to_string(offer.months) + " か月より短い期間");
        };
        const Value* years = at("fixed_years");
        if (years == nullptr) c.RejectMissing(field("fixed_years"), yearsLabel, yearsAccepted);
        offer.fixedYears = static_cast<int>(
            c.Number(*years, field("fixed_years"), yearsLabel, yearsAccepted, 0, true, 1, longest));
        constexpr std::string_view afterLabel = "固定期間後の金利（after_rate）";
        const Value* after = at("after_rate");
        if (after == nullptr) c.RejectMissing(field("after_rate"), afterLabel, RateRange(0, kMaxRate));
        offer.afterRate = c.Rate(*after, field("after_rate"), afterLabel, 0, kMaxRate);
    }
    if (const Value* rule = at("rule"); rule != nullptr && offer.kind != RateKind::Fixed) {
        offer.rule = RuleOf(c.Word(*rule, field("rule"), "返済額の見直し方（rule）", kRules, kRuleWords));
    }
    if (const Value* addOn = at("add_on")) {
        offer.addOn = c.Rate(*addOn, field("add_on"), "上乗せ金利（add_on）", 0, 2000);
    }
    if (const Value* handling = at("handling")) {
        offer.handling = ReadFee(c, *handling, field("handling"), "事務手数料（handling）");
    }
    if (const Value* guarantee = at("guarantee")) {
        offer.guarantee = ReadFee(c, *guarantee, field("guarantee"), "保証料（guarantee）");
    }
    if (const Value* registration = at("registration")) {
        offer.registration = c.Yen(*registration, field("registration"), "登記などの費用（registration）");
    }
    if (const Value* stamp = at("stamp"); stamp != nullptr && !stamp->IsNull()) {
        const auto accepted = [] {
            return YenRange(0, kMaxYen) + "か null（null か省略で、契約金額の印紙税額表から）";
        };
        offer.stamp = c.Number(*stamp, field("stamp"), "印紙税（stamp）", accepted, 0, true, 0, kMaxYen);
    }
    if (const Value* financed = at("financed")) {
        offer.financed = c.Flag(*financed, field("financed"), "諸費用の借り入れ（financed）",
                                "true（諸費用を新しい借入に含める）か false（現金で払う）");
    }
    std::int64_t principal = 0;
    CostsOf(input, offer, principal);
    if (principal > kMaxYen) {
        c.Reject(field("financed"), "諸費用を含めた借入額 " + Grouped(principal) +
                                        " 円が 999,999,999 円を超えます。諸費用の借り入れ（financed）は、"
                                        "借入額が 999,999,999 円以内に収まるときだけ true にできます。");
    }
    const int firstBonus = FirstBonusMonth(input.refinance, input.current.bonusMonth);
    if (input.current.bonusBalance > 0 && firstBonus >= offer.months) {
        c.Reject(field("months"), "新しい借入の期間にボーナス月がありません。ボーナス返済分があるので、"
                                  "返済回数（months）は最初のボーナス月 " +
                                      MonthText(input.refinance + firstBonus) + " まで届く " +
                                      std::to_string(firstBonus + 1) + " 以上にしてください。");
    }
}

void ReadOffers(const Checker& c, const Value* value, ComparisonInput& input) {
    constexpr std::string_view label = "借り換えの案（offers）";
    constexpr std::string_view accepted = "1 から 8 個の案 {\"name\": …, \"rate\": …, …} の配列";
    if (value == nullptr) c.RejectMissing("offers", label, accepted);
    if (!value->IsArray()) c.RejectType("offers", label, accepted, *value);
    if (value->Empty() || value->Size() > kMaxLoans) {
        c.RejectValue("offers", label, accepted, std::to_string(value->Size()) + " 個書かれています。");
    }
    input.offers.resize(value->Size());
    for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
        ReadOffer(c, (*value)[i], i, input, input.offers[i]);
    }
}

void ReadDocument(const Checker& c, const Value& root, ComparisonInput& input) {
    const Value& object = c.Object(root, "", "比較の文書",
                                   {"refinance", "current", "costs", "offers", "scenarios", "tax"});
    constexpr std::string_view refinanceLabel = "借り換えの月（refinance）";
    const auto refinanceAccepted = [] {
        return std::to_string(kFirstYear) + "-01 から " + std::to_string(kLastYear) + "-12 までの" +
               std::string(kMonthAccepted);
    };
    const Value* refinance = Checker::Member(object, "refinance");
    if (refinance == nullptr) c.RejectMissing("refinance", refinanceLabel, refinanceAccepted);
    input.refinance = c.Month(*refinance, "refinance", refinanceLabel, refinanceAccepted);
    if (YearOf(input.refinance) < kFirstYear || YearOf(input.refinance) > kLastYear) {
        c.RejectValue("refinance", refinanceLabel, refinanceAccepted,
                      MonthText(input.refinance) + " は範囲の外です。");
    }
    ReadCurrent(c, Checker::Member(object, "current"), input);
    ReadCosts(c, Checker::Member(object, "costs"), input.costs);
    ReadScenarios(c, Checker::Member(object, "scenarios"), input.scenarios);
    ReadTax(c, Checker::Member(object, "tax"), input.tax);
    ReadOffers(c, Checker::Member(object, "offers"), input);
}

// ---------------------------------------------------------------------------------------------
// Writing.

template <typename Writer>
void String(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

template <typename Writer>
void Integer(Writer& writer, std::string_view key, std::int64_t value) {
    String(writer, key);
    writer.Int64(value);
}

// A rate written as the exact decimal number it is (1.5, 0.625, 2).
template <typename Writer>
void RateNumber(Writer& writer, MilliPercent rate) {
    const std::string text = RateText(rate);
    writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

template <typename Writer>
void Rate(Writer& writer, std::string_view key, MilliPercent rate) {
    String(writer, key);
    RateNumber(writer, rate);
}

template <typename Writer>
void Text(Writer& writer, std::string_view key, std::string_view text) {
    String(writer, key);
    String(writer, text);
}

template <typename Writer>
void FeeValue(Writer& writer, std::string_view key, const Fee& fee) {
    String(writer, key);
    if (fee.percent) {
        String(writer, RateText(fee.milliPercent) + "%");
    } else {
        writer.Int64(fee.yen);
    }
}

std::string_view RuleWord(ReviewRuleKind rule) { return kRuleWords[rule == ReviewRuleKind::FiveYear ? 0 : 1]; }

template <typename Writer>
void WriteDocument(Writer& writer, const ComparisonInput& input) {
    writer.StartObject();
    Text(writer, "refinance", MonthText(input.refinance));
    const CurrentLoan& loan = input.current;
    String(writer, "current");
    writer.StartObject();
    Integer(writer, "balance", loan.balance);
    Integer(writer, "bonus_balance", loan.bonusBalance);
    Integer(writer, "months", loan.months);
    Rate(writer, "rate", loan.rate);
    Text(writer, "kind", kCurrentKindWords[loan.kind == RateKind::Fixed ? 0 : 1]);
    if (loan.kind == RateKind::Variable) Text(writer, "rule", RuleWord(loan.rule));
    if (loan.bonusMonth != 0) Integer(writer, "bonus_month", loan.bonusMonth);
    if (loan.reset) Text(writer, "reset", MonthText(*loan.reset));
    if (loan.payment) Integer(writer, "payment", *loan.payment);
    if (loan.bonusPayment) Integer(writer, "bonus_payment", *loan.bonusPayment);
    writer.EndObject();
    String(writer, "costs");
    writer.StartObject();
    Integer(writer, "early", input.costs.early);
    Integer(writer, "refund", input.costs.refund);
    writer.EndObject();
    String(writer, "offers");
    writer.StartArray();
    for (const Offer& offer : input.offers) {
        writer.StartObject();
        Text(writer, "name", offer.name);
        Text(writer, "kind", kOfferKindWords[static_cast<std::size_t>(offer.kind)]);
        Rate(writer, "rate", offer.rate);
        Integer(writer, "months", offer.months);
        if (offer.kind == RateKind::FixedPeriod) {
            Integer(writer, "fixed_years", offer.fixedYears);
            Rate(writer, "after_rate", offer.afterRate);
        }
        if (offer.kind != RateKind::Fixed) Text(writer, "rule", RuleWord(offer.rule));
        Rate(writer, "add_on", offer.addOn);
        FeeValue(writer, "handling", offer.handling);
        FeeValue(writer, "guarantee", offer.guarantee);
        Integer(writer, "registration", offer.registration);
        String(writer, "stamp");
        if (offer.stamp) {
            writer.Int64(*offer.stamp);
        } else {
            writer.Null();
        }
        String(writer, "financed");
        writer.Bool(offer.financed);
        writer.EndObject();
    }
    writer.EndArray();
    String(writer, "scenarios");
    writer.StartArray();
    for (const Scenario& scenario : input.scenarios) {
        writer.StartObject();
        Text(writer, "name", scenario.name);
        String(writer, "changes");
        writer.StartArray();
        for (const RateChange& change : scenario.changes) {
            writer.StartArray();
            String(writer, MonthText(change.from));
            RateNumber(writer, change.delta);
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    if (input.tax) {
        const TaxCredit& tax = *input.tax;
        String(writer, "tax");
        writer.StartObject();
        Integer(writer, "move_in", tax.moveIn);
        Integer(writer, "years", tax.years);
        Rate(writer, "rate", tax.rate);
        Integer(writer, "limit", tax.limit);
        if (tax.cap) Integer(writer, "cap", *tax.cap);
        writer.EndObject();
    }
    writer.EndObject();
}

using LineWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void LoanFigures(LineWriter& writer, const LoanOutcome& loan) {
    Integer(writer, "total", loan.total);
    Integer(writer, "final", loan.final);
    Integer(writer, "max_payment", loan.maxPayment);
    Integer(writer, "max_unpaid", loan.maxUnpaid);
    Integer(writer, "credit", loan.credit);
}

}  // namespace

std::string MonthText(MonthIndex month) {
    const int year = YearOf(month);
    const int m = MonthOf(month);
    std::string text = std::to_string(year);
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return text + (m < 10 ? "-0" : "-") + std::to_string(m);
}

DocumentStatus ReadComparisonDocument(std::string_view text, ComparisonInput& input,
                                      DocumentFailure& failure) {
    // The reader would take a NUL byte for the end of the text.
    if (text.find('\0') != std::string_view::npos) {
        failure.field.clear();
        failure.message = "NUL 文字（0 のバイト）があります。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        return DocumentStatus::Malformed;
    }
    // Storage kept by each thread from one document to the next: a document of the usual size
    // is read without a call to the allocator.
    struct Scratch {
        alignas(8) char values[1 << 15];
        NumberTexts numbers;
    };
    thread_local Scratch scratch;
    NumberTexts& numbers = scratch.numbers;
    numbers.bytes.clear();
    numbers.spans.clear();
    // A line of a million numbers leaves no table of their texts behind in the thread.
    struct Release {
        NumberTexts& numbers;
        ~Release() {
            if (numbers.spans.capacity() > kKeptNumbers) numbers = NumberTexts();
        }
    } release{numbers};
    rapidjson::MemoryPoolAllocator<> valueAllocator(scratch.values, sizeof scratch.values);
    rapidjson::Document document(&valueAllocator);
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::Reader reader;
    DocumentBuilder builder(document, numbers);
    auto parse = [&](rapidjson::Document&) {
        return !reader.Parse<kParseFlags>(bytes, builder).IsError();
    };
    document.Populate(parse);
    if (reader.HasParseError() || document.HasParseError()) {
        failure.field.clear();
        if (builder.TooMany()) {
            failure.message = "値が多すぎます（" + Grouped(static_cast<std::int64_t>(kMaxDocumentValues)) +
                              " 個まで）。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        } else if (builder.TooDeep()) {
            failure.message = "入れ子が深すぎます（" + std::to_string(kMaxDocumentDepth) +
                              " 段まで）。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        } else {
            failure.message = SyntaxProblem(reader.GetParseErrorCode()) + "（" +
                              std::to_string(reader.GetErrorOffset() + 1) +
                              " バイト目）。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        }
        return DocumentStatus::Malformed;
    }
    if (!document.IsObject()) {
        failure.field.clear();
        failure.message = std::string(TypeName(document)) +
                          "が書かれています。1 行に 1 つの比較の JSON オブジェクト {…} を書いてください。";
        return DocumentStatus::Malformed;
    }
    try {
        ReadDocument(Checker(numbers), document, input);
    } catch (Rejection& rejection) {
        failure = std::move(rejection.failure);
        return DocumentStatus::Rejected;
    }
    return DocumentStatus::Read;
}

std::string WriteComparisonDocument(const ComparisonInput& input) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    WriteDocument(writer, input);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void AppendComparisonResultJson(std::string& out, const ComparisonInput& input,
                                const ComparisonResult& result) {
    rapidjson::StringBuffer buffer;
    LineWriter writer(buffer);
    writer.StartObject();
    String(writer, "current");
    writer.StartObject();
    String(writer, "scenarios");
    writer.StartArray();
    for (const LoanOutcome& loan : result.current) {
        writer.StartObject();
        LoanFigures(writer, loan);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    String(writer, "offers");
    writer.StartArray();
    for (std::size_t i = 0; i < result.offers.size(); ++i) {
        const OfferOutcome& offer = result.offers[i];
        writer.StartObject();
        Text(writer, "name", i < input.offers.size() ? std::string_view(input.offers[i].name) : "");
        Integer(writer, "principal", offer.principal);
        String(writer, "costs");
        writer.StartObject();
        Integer(writer, "handling", offer.costs.handling);
        Integer(writer, "guarantee", offer.costs.guarantee);
        Integer(writer, "registration", offer.costs.registration);
        Integer(writer, "stamp", offer.costs.stamp);
        Integer(writer, "early", offer.costs.early);
        Integer(writer, "refund", offer.costs.refund);
        Integer(writer, "financed", offer.costs.financed);
        Integer(writer, "cash", offer.costs.cash);
        writer.EndObject();
        String(writer, "scenarios");
        writer.StartArray();
        for (const OfferScenarioOutcome& scenario : offer.scenarios) {
            writer.StartObject();
            LoanFigures(writer, scenario.loan);
            Integer(writer, "advantage", scenario.advantage);
            String(writer, "break_even");
            if (scenario.breakEven) {
                String(writer, MonthText(*scenario.breakEven));
            } else {
                writer.Null();
            }
            writer.EndObject();
        }
        writer.EndArray();
        Integer(writer, "worst", offer.worst);
        writer.EndObject();
    }
    writer.EndArray();
    String(writer, "best");
    writer.StartArray();
    for (int best : result.best) writer.Int(best);
    writer.EndArray();
    Integer(writer, "robust", result.robust);
    writer.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

void AppendDocumentFailureJson(std::string& out, const DocumentFailure& failure) {
    rapidjson::StringBuffer buffer;
    LineWriter writer(buffer);
    writer.StartObject();
    Text(writer, "error", failure.message);
    if (!failure.field.empty()) Text(writer, "field", failure.field);
    writer.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

}  // namespace tavrelo
