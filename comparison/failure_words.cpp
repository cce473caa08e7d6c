// A comparison document's failure in the homeowner's words.
// SPDX-License-Identifier: MIT
#include "failure_words.h"

#include <cctype>
#include <charconv>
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

// What the document's terms for what a value accepts say, in the homeowner's: the checks'
// ranges are plain figures, but "文字列" and the document's forms are the file's terms.
std::string AcceptedInWords(std::string accepted) {
    const std::pair<std::string_view, std::string_view> words[] = {
        {"年月の文字列 \"YYYY-MM\"", "年月（例：2027-01）"},
        {"（%、小数は 3 桁まで）", "（％、小数点以下3桁まで）"},
    };
    for (const auto& [from, to] : words)
        for (std::size_t at = accepted.find(from); at != std::string::npos; at = accepted.find(from, at + to.size()))
            accepted.replace(at, from.size(), to);
    return accepted;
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

std::string PercentUnitHint() {
    return "％で払う手数料なら、その右の「" + std::string(kUnitColumnName) + "」の列で「％」を選んでください。";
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

std::string FailureInWords(const DocumentFailure& failure) {
    const std::string name = FieldInWords(failure.field);
    if (name.empty()) return failure.message;
    const std::string accepted = AcceptedInWords(failure.accepted);
    const std::string value = failure.value.empty() ? std::string("この値") : "「" + failure.value + "」";
    switch (failure.problem) {
        case FailureProblem::Missing: {
            std::string message = name + "を入力してください" + (accepted.empty() ? "" : "（" + accepted + "）") + "。";
            int index = 0;
            std::string_view rest;
            if (Split(failure.field, "offers", index, rest) && rest == "after_rate")
                message += "見積もりにないときは、その銀行のいまの変動金利を入力してください。";
            return message;
        }
        case FailureProblem::NotInteger:
            if (IsFee(failure.field)) return name + "は円の金額を整数で入力してください。" + PercentUnitHint();
            return name + "は整数で入力してください（" + accepted + "）。" + value + "は整数ではありません。";
        case FailureProblem::TooManyDecimals:
            return name + "は小数点以下3桁までで入力してください（" + accepted + "）。";
        case FailureProblem::OutOfRange:
            return name + "は" + document::Spaced(accepted) + "で入力してください。" + value + "は範囲の外です。";
        case FailureProblem::BadMonth:
            return name + "は年月を「2027-01」のように入力してください。" + value + "は年月として読めません。";
        case FailureProblem::WrongType:
        case FailureProblem::Other: break;
    }
    // A check of its own (a month out of order, a key the document does not know): the box
    // named, then the check's own sentence.
    return name + "：" + WithoutKeys(failure.message);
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
