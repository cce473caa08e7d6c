// A comparison document's failure in the homeowner's words.
// SPDX-License-Identifier: MIT
#include "failure_words.h"

#include <cctype>
#include <charconv>
#include <regex>
#include <utility>

#include "document_texts.h"
#include "field_names.h"

namespace tavrelo {
namespace {

// "offers[2].rate": list "offers", index 2, rest "rate"; false when the path is not so.
bool Split(std::string_view path, std::string_view list, int& index, std::string_view& rest) {
    if (path.size() <= list.size() + 2 || path.substr(0, list.size()) != list || path[list.size()] != '[') return false;
    const std::size_t close = path.find(']', list.size());
    if (close == std::string_view::npos) return false;
    const char* first = path.data() + list.size() + 1;
    const auto [end, error] = std::from_chars(first, path.data() + close, index);
    if (error != std::errc() || end != path.data() + close) return false;
    rest = path.substr(close + 1);
    if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
    return true;
}

// The first key of a rest path: "discounts[1].less" → "discounts".
std::string_view Head(std::string_view rest) { return rest.substr(0, rest.find_first_of(".[")); }

std::string Row(int index) { return std::to_string(index + 1); }

bool IsFee(std::string_view path) {
    int index = 0;
    std::string_view rest;
    return Split(path, "offers", index, rest) && (rest == "handling" || rest == "guarantee");
}

// Replaces every `from` in `text` by `to`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The message without the document's keys a check names its value by: 「繰上返済額（amount）」
// → 「繰上返済額」.
std::string WithoutKeys(std::string message) {
    constexpr std::string_view open = "（";
    constexpr std::string_view close = "）";
    std::size_t at = message.find(open);
    while (at != std::string::npos) {
        std::size_t end = at + open.size();
        while (end < message.size() && (std::islower(static_cast<unsigned char>(message[end])) || message[end] == '_'))
            ++end;
        if (end > at + open.size() && message.compare(end, close.size(), close) == 0) {
            message.erase(at, end + close.size() - at);
            at = message.find(open, at);
        } else {
            at = message.find(open, at + open.size());
        }
    }
    return message;
}

// A value the check echoes in the file's quotes (`"2.2" `) in the window's brackets (「2.2」).
std::string Bracketed(std::string text) {
    std::size_t at = text.find('"');
    while (at != std::string::npos) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos) break;
        std::size_t after = end + 1;
        if (after < text.size() && text[after] == ' ') ++after;
        const std::string inner = "「" + text.substr(at + 1, end - at - 1) + "」";
        text.replace(at, after - at, inner);
        at = text.find('"', at + inner.size());
    }
    return text;
}

// What the document's words for a range say, in the boxes' words: the checks' ranges are plain
// figures, but 「文字列 "YYYY-MM"」 and 「%、小数は 3 桁まで」 are the file's.
std::string InBoxWords(std::string text) {
    const std::pair<std::string_view, std::string_view> words[] = {
        {"年月の文字列 \"YYYY-MM\"", "年月（例：2027-01）"},
        {"年月 \"YYYY-MM\" ", "年月"},
        {"%、小数は 3 桁まで", "％、小数点以下3桁まで"},
        {"で %、", "で％、"},
        {"金利の見通し", "シナリオ"},
        {"を書いてください", "を入力してください"},
    };
    for (const auto& [from, to] : words) ReplaceAll(text, from, to);
    // 「0 から 20 までの数（%、小数は 3 桁まで）」 → 「0％から 20％まで」; yen alike.
    static const std::regex rates("(-?[0-9.]+) から (-?[0-9.]+) までの数（％、小数点以下3桁まで）");
    static const std::regex yen("([0-9,]+) から ([0-9,]+) までの整数（円）");
    text = std::regex_replace(text, rates, "$1％から $2％まで");
    text = std::regex_replace(text, yen, "$1円から $2円まで");
    return Bracketed(WithoutKeys(std::move(text)));
}

}  // namespace

bool HasDocumentTerms(std::string_view words) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const auto lower = [&](std::size_t k) {
            return (words[k] >= 'a' && words[k] <= 'z') || words[k] == '_';
        };
        if (lower(i) && lower(i + 1)) return true;
    }
    for (std::string_view term : {"\"", "{", "[", "p%", "YYYY", "文字列", "配列", "オブジェクト"})
        if (words.find(term) != std::string_view::npos) return true;
    return false;
}

namespace {

// Whether words hold a term of the file outside what they echo in 「…」 (a name the homeowner
// gave, a value as written): 「シナリオ「flat」では」 is the homeowner's own word.
bool HasTermsOutsideEchoes(std::string words) {
    constexpr std::string_view open = "「";
    constexpr std::string_view close = "」";
    for (std::size_t at = words.find(open); at != std::string::npos; at = words.find(open, at)) {
        const std::size_t end = words.find(close, at + open.size());
        if (end == std::string::npos) break;
        words.erase(at, end + close.size() - at);
    }
    return HasDocumentTerms(words);
}

std::string PercentUnitHint() {
    return "％で払う手数料なら、その右の「" + std::string(kUnitColumnName) + "」の列で「％」を選んでください。";
}

// What kind of box or cell a field is typed or chosen in.
enum class Box { Yen, Fee, Count, Rate, Change, Month, Choice, Check, Discounts, Text, Rows, Section };

// A scenario's change, "scenarios[0].changes[1]": its month or its change by what failed.
bool IsChange(std::string_view path) {
    int index = 0;
    std::string_view rest;
    int change = 0;
    std::string_view after;
    return Split(path, "scenarios", index, rest) && Split(rest, "changes", change, after) && after.empty();
}

// The last key of a path: "offers[0].discounts[1].less" → "less", "current.balance" → "balance".
std::string_view Leaf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    std::string_view leaf = dot == std::string_view::npos ? path : path.substr(dot + 1);
    return leaf.substr(0, leaf.find('['));
}

Box BoxOf(std::string_view path, FailureProblem problem) {
    if (IsFee(path)) return Box::Fee;
    if (IsChange(path)) return problem == FailureProblem::BadMonth ? Box::Month : Box::Change;
    if (path == "offers" || path == "scenarios" || path == "prepayments") return Box::Rows;
    if (path == "current" || path == "costs" || path == "tax" || path == "borrower" || path.empty()) return Box::Section;
    if (path == "tax.permit_2023" || path == "tax.contract_2021") return Box::Check;
    if (path == "tax.move_in") return problem == FailureProblem::NotInteger ? Box::Count : Box::Month;
    if (path.find(".discounts") != std::string_view::npos) {
        const std::string_view leaf = Leaf(path);
        return leaf == "months" ? Box::Count : leaf == "less" ? Box::Rate : Box::Discounts;
    }
    if (path.find(".financed") != std::string_view::npos) return Box::Choice;
    const std::string_view leaf = Leaf(path);
    for (std::string_view key : {"kind", "rule", "house", "household", "like", "consumption_tax"})
        if (leaf == key) return Box::Choice;
    if (leaf == "name") return Box::Text;
    for (std::string_view key : {"refinance", "reset", "fixed_until", "first_payment", "birth"})
        if (leaf == key) return Box::Month;
    for (std::string_view key : {"rate", "after_rate", "add_on", "screening_rate", "max_ratio"})
        if (leaf == key) return Box::Rate;
    for (std::string_view key :
         {"months", "fixed_years", "age_limit", "max_years", "every", "times", "bonus_month", "years"})
        if (leaf == key) return Box::Count;
    return Box::Yen;
}

// How the box's value is typed, to go before 「入力してください」 (「選んでください」 for a list).
std::string HowToType(Box box) {
    switch (box) {
        case Box::Yen: return "「55,000」のように円の金額を";
        case Box::Fee:
            // Said alike for the window's unit column and the page's unit list beside the box.
            return "、円なら「55,000」のように 0円から 999,999,999円までの金額を、％なら単位に「％」を選んで「2.2」のように"
                   " 0％から 100％まで（小数点以下3桁まで）";
        case Box::Count: return "整数で";
        case Box::Rate: return "「1.5」のように％の数で";
        case Box::Change: return "「+0.25」「-0.1」のように％の変化で";
        case Box::Month: return "「2027-04」のように年月で";
        case Box::Discounts: return "「0.25%×60か月」のように";
        case Box::Text: return "文字で";
        case Box::Choice: case Box::Check: case Box::Rows: case Box::Section: return "";
    }
    return "";
}

// What to do in the box, as one sentence's end: 「…入力してください。」 or 「一覧から選んでください。」.
std::string WhatToDo(const std::string& name, Box box) {
    switch (box) {
        case Box::Choice: return name + "は一覧から選んでください。";
        case Box::Check: return name + "は、当てはまるときにチェックを入れてください。";
        case Box::Rows: return name + "の表を確かめてください。";
        case Box::Section: return name + "の欄を確かめてください。";
        default: return name + "は" + HowToType(box) + "入力してください。";
    }
}

// The box's name as the message's first words: a change's month or its change by what failed.
std::string NameOfFailure(const DocumentFailure& failure) {
    std::string name = FieldInWords(failure.field);
    // A key no box holds ("current.paid"): the part of the window it would be in.
    for (std::string_view part = failure.field; name.empty() && part.rfind('.') != std::string_view::npos;) {
        part = part.substr(0, part.rfind('.'));
        name = FieldInWords(part);
    }
    if (!name.empty() && IsChange(failure.field)) {
        const Box box = BoxOf(failure.field, failure.problem);
        if (box == Box::Month) name += "の月";
        if (box == Box::Change && failure.problem != FailureProblem::WrongType && failure.problem != FailureProblem::Other)
            name += "の変化";
    }
    // An offer's discounts are one cell (「0.25%×60か月、0.1%×60か月」): its periods by their place.
    if (const std::size_t at = failure.field.find(".discounts["); !name.empty() && at != std::string::npos) {
        int period = 0;
        const char* first = failure.field.data() + at + std::string_view(".discounts[").size();
        std::from_chars(first, failure.field.data() + failure.field.size(), period);
        const std::string_view leaf = Leaf(failure.field);
        if (leaf == "months") name += "の " + Row(period) + " つ目の期間の月数";
        if (leaf == "less") name += "の " + Row(period) + " つ目の期間の引き下げ幅";
    }
    return name;
}

// The range a check accepts in the box's words, or "" when the file's own terms cannot be
// put so (a fee's "p%", a choice's words, a table's JSON form).
std::string RangeInWords(const DocumentFailure& failure, Box box) {
    std::string accepted = failure.accepted;
    if (box == Box::Change) {
        accepted = "-20％から +20％まで";
    } else if (const std::size_t cash = accepted.find("か、案の"); cash != std::string::npos) {
        accepted.erase(cash);  // an early repayment's amount: "cash" is a choice of its own column
    }
    accepted = InBoxWords(std::move(accepted));
    return HasDocumentTerms(accepted) || box == Box::Choice || box == Box::Rows || box == Box::Fee ? std::string()
                                                                                                   : accepted;
}

// What a check's own sentence (after what it accepts) says, in the box's words; "" when it
// cannot be put so.
std::string CauseInWords(std::string cause, bool choice) {
    cause = InBoxWords(std::move(cause));
    // An offer counted from 0 in the file is a row of the table counted from 1.
    for (std::size_t at = cause.find("案 "); at != std::string::npos; at = cause.find("案 ", at + 1)) {
        int index = 0;
        const char* first = cause.data() + at + std::string_view("案 ").size();
        const auto [end, error] = std::from_chars(first, cause.data() + cause.size(), index);
        if (error != std::errc()) continue;
        const std::string row = "借り換え先 " + Row(index) + " 行目";
        cause.replace(at, static_cast<std::size_t>(end - (cause.data() + at)), row);
    }
    ReplaceAll(cause, "借り換えの案", "借り換え先");
    // Only the sentences in the box's words: a list's words as the file writes them (「new_zeh」)
    // are no choice the list shows, while a name the homeowner gave is theirs.
    std::string kept;
    constexpr std::string_view stop = "。";
    for (std::size_t at = 0; at < cause.size();) {
        std::size_t end = cause.find(stop, at);
        end = end == std::string::npos ? cause.size() : end + stop.size();
        const std::string sentence = cause.substr(at, end - at);
        if (!(choice ? HasDocumentTerms(sentence) : HasTermsOutsideEchoes(sentence))) kept += sentence;
        at = end;
    }
    return kept;
}

std::string Echoed(const DocumentFailure& failure) {
    return failure.value.empty() ? std::string("この値") : "「" + failure.value + "」";
}

// A check's message of its own, in the box's words: what is accepted, then the check's cause.
std::string OwnCheckInWords(const DocumentFailure& failure, const std::string& name, Box box) {
    const std::string& message = failure.message;
    if (message.find("という項目はありません") != std::string::npos)
        return name + "に、このアプリでは使えない項目が書かれています。このアプリで保存したファイルを開いてください。";
    if (message.find("が 2 回書かれています") != std::string::npos)
        return name + "に、同じ項目が 2 回書かれています。このアプリで保存したファイルを開いてください。";
    if (message.find("サロゲート") != std::string::npos)
        return name + "に、文字として読めないものが入っています。その部分を入力し直してください。";
    constexpr std::string_view written = "で書いてください。";
    const std::size_t end = failure.accepted.empty() ? std::string::npos : message.find(written);
    if (end != std::string::npos) {
        const std::string range = RangeInWords(failure, box);
        const std::string cause = CauseInWords(message.substr(end + written.size()), box == Box::Choice);
        std::string words = range.empty() || box == Box::Choice
                                ? WhatToDo(name, box)
                                : name + "は" + document::Spaced(range) + "で入力してください。";
        if (box == Box::Choice && failure.value.empty() && cause.empty()) return words;
        return words + cause;
    }
    const std::string cause = CauseInWords(message, box == Box::Choice);
    return cause.empty() ? WhatToDo(name, box) : name + "：" + cause;
}

}  // namespace

std::string FieldInWords(std::string_view path) {
    if (const std::string_view name = NameOf(BoxNames(), path); !name.empty()) return std::string(name);
    int index = 0;
    std::string_view rest;
    if (Split(path, "offers", index, rest)) {
        const std::string row = "借り換え先 " + Row(index) + " 行目";
        const std::string_view column = NameOf(OfferColumnNames(), Head(rest));
        return column.empty() ? row : row + "の" + std::string(column);
    }
    if (Split(path, "prepayments", index, rest)) {
        const std::string row = "繰上返済 " + Row(index) + " 行目";
        const std::string_view column = NameOf(PrepaymentColumnNames(), Head(rest));
        return column.empty() ? row : row + "の" + std::string(column);
    }
    if (Split(path, "scenarios", index, rest)) {
        const std::string scenario = "シナリオ " + Row(index);
        if (Head(rest) == "name") return scenario + " の名前";
        if (rest == "changes") return scenario + " の金利の動き";
        int change = 0;
        std::string_view after;
        if (Split(rest, "changes", change, after)) {
            const std::string row = scenario + " の金利の動きの " + Row(change) + " 行目";
            if (after == "month") return row + "の月";
            if (after == "delta") return row + "の変化";
            return row;
        }
        return scenario;
    }
    return {};
}

std::string FailureBoxInWords(const DocumentFailure& failure) { return NameOfFailure(failure); }

std::string FailureInWords(const DocumentFailure& failure) {
    // The file as a whole (not one comparison's JSON): the reader's own advice.
    if (failure.field.empty()) return failure.message;
    std::string name = NameOfFailure(failure);
    // A part of the file no box holds (a key of its own at the top): named as the file.
    if (name.empty()) name = "開いたファイル";
    const Box box = BoxOf(failure.field, failure.problem);
    // A change's row or a scenario's changes not given as rows of a month and a change.
    const bool changeRow = IsChange(failure.field) && (failure.problem == FailureProblem::WrongType ||
                                                       (failure.problem == FailureProblem::Other &&
                                                        failure.message.find("値が ") != std::string::npos));
    if (changeRow || failure.field.ends_with(".changes"))
        return name + "は、行ごとに月を「2027-04」、変化を「+0.25」のように入力してください。";
    // A table of too few or too many rows: 「1 から 8 個の…」.
    static const std::regex rows("^([0-9]+) から ([0-9]+) 個の");
    if (std::smatch match; box == Box::Rows && std::regex_search(failure.accepted, match, rows))
    {
        const std::string unit = failure.field == "scenarios" ? " 件" : " 行";  // as the box's title counts them
        return name + "は " + match[1].str() + unit + "から " + match[2].str() + unit + "までで入力してください。";
    }
    const std::string range = RangeInWords(failure, box);
    const std::string value = Echoed(failure);
    std::string words;
    switch (failure.problem) {
        case FailureProblem::Missing: {
            if (box == Box::Choice) return name + "を選んでください。";
            if (box == Box::Rows) return name + "を 1 行以上入力してください。";
            words = name + "を入力してください";
            if (range.empty()) words += "。";
            else if (range.find("（") == std::string::npos) words += "（" + range + "）。";
            else words += "。入力できるのは" + document::Spaced(range) + "です。";  // no brackets in brackets
            int index = 0;
            std::string_view rest;
            if (Split(failure.field, "offers", index, rest) && rest == "after_rate")
                words += "見積もりにないときは、その銀行のいまの変動金利を入力してください。";
            break;
        }
        case FailureProblem::WrongType: words = WhatToDo(name, box); break;
        case FailureProblem::NotInteger:
            if (box == Box::Fee) return name + "は円の金額を整数で入力してください。" + PercentUnitHint();
            words = name + "は" + (range.empty() ? "整数" : document::Spaced(range)) + "で入力してください。" + value +
                    "は整数ではありません。";
            break;
        case FailureProblem::TooManyDecimals:
            words = name + "は小数点以下3桁までで入力してください" + (range.empty() ? "" : "（" + range + "）") + "。";
            break;
        case FailureProblem::OutOfRange:
            words = range.empty() ? WhatToDo(name, box)
                                  : name + "は" + document::Spaced(range) + "で入力してください。" + value + "は範囲の外です。";
            break;
        case FailureProblem::BadMonth:
            words = name + "は年月を「2027-01」のように入力してください。" + value + "は年月として読めません。";
            break;
        case FailureProblem::Other: words = OwnCheckInWords(failure, name, box); break;
    }
    // Anything of the file's terms left (a key in a check's own sentence): the box and what to
    // type, without it.
    return HasTermsOutsideEchoes(words) ? WhatToDo(name, box) : words;
}

std::string TypedFailureInWords(std::string_view path, std::string_view typed, TextKind kind) {
    const std::string name = FieldInWords(path);
    if (name.empty()) return std::string(TypedKindMessage(kind));
    if (typed.find_first_not_of(" \t") == std::string_view::npos) return name + "を入力してください。";
    switch (kind) {
        case TextKind::Yen: {
            std::string message = name + "は円単位の整数で入力してください（例：25304369、25,304,369、25,304,369円）。";
            if (typed.find("万") != std::string_view::npos) message += "「万」は付けずに、すべての桁を入力してください。";
            if (IsFee(path) && TypedNumber(typed, TextKind::Percent)) message += PercentUnitHint();
            return message;
        }
        case TextKind::Count:
            if (path == "current.months") return name + "は「326」のような回数か、「27年2か月」「27年」「2か月」のように入力してください。";
            return name + "は整数で入力してください（例：279）。";
        case TextKind::Percent: return name + "は 1.5 のように入力してください（％、小数点以下3桁まで）。";
        case TextKind::Change: return name + "は +0.25、-0.1 のように入力してください（％、小数点以下3桁まで）。";
        case TextKind::Month: return name + "は「2027-01」「2027年1月」のように入力してください。";
        case TextKind::Discounts:
            return name + "は「0.25%×60か月」のように入力してください。続く期間は「0.25%×60か月、0.1%×60か月」のように「、」で区切ります。";
        case TextKind::ManYen: return name + "は万円単位の数字で入力してください（例：3000）。";
    }
    return name;
}

}  // namespace tavrelo
