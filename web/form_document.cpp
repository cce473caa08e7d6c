// The page's form turned into the comparison's document.
// SPDX-License-Identifier: MIT
#include "form_document.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "failure_words.h"
#include "typed_texts.h"

namespace tavrelo::web {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Value = rapidjson::Value;

// How the box of a key is read; none for a key whose value is copied as it is (names, kinds,
// rules, flags).
std::optional<TextKind> KindOf(std::string_view section, std::string_view key) {
    // An empty section stands for the form's top level, where this is the one key read as a typed
    // box.
    if (section.empty() && key == "refinance") return TextKind::Month;
    if (section == "current") {
        if (key == "months" || key == "bonus_month") return TextKind::Count;
        if (key == "rate" || key == "after_rate") return TextKind::Percent;
        if (key == "reset" || key == "fixed_until" || key == "first_payment") return TextKind::Month;
        if (key == "balance" || key == "bonus_balance" || key == "payment" || key == "bonus_payment")
            return TextKind::Yen;
    }
    // Amounts throughout, so a new key under costs is read as yen without being listed here.
    if (section == "costs") return TextKind::Yen;
    // The fees "handling" and "guarantee" are missing here because their kind depends on the unit
    // chosen beside them; Member sends them to Fee before it asks this function.
    if (section == "offers") {
        if (key == "rate" || key == "after_rate" || key == "add_on") return TextKind::Percent;
        if (key == "months" || key == "fixed_years") return TextKind::Count;
        if (key == "registration" || key == "stamp") return TextKind::Yen;
    }
    if (section == "tax") {
        if (key == "years" || key == "consumption_tax") return TextKind::Count;
        if (key == "rate") return TextKind::Percent;
        if (key == "limit" || key == "cap" || key == "building_price") return TextKind::Yen;
    }
    // A key that falls through is copied with its JSON type, so a new typed box must be listed
    // above or its text reaches the document as a string.
    return std::nullopt;
}

// Walks the parsed form once and streams the document to the writer as it goes. A false from any
// method ends the walk with objects or arrays still open, so the output is usable only when Root
// returns true. The writer, failure and rows are held by reference and must outlive the converter.
class Converter {
public:
    Converter(Writer& writer, DocumentFailure& failure, ChangeRows& rows)
        : writer_(writer), failure_(failure), rows_(rows) {}

    // The form's top level: each section read with its boxes' kinds.
    bool Root(const Value& form) {
        writer_.StartObject();
        for (const auto& member : form.GetObject()) {
            const std::string key(member.name.GetString(), member.name.GetStringLength());
            const Value& value = member.value;
            bool done = true;
            if (value.IsObject()) {
                Key(key);
                done = CopyIn(key, key, value);
            } else if (value.IsArray() && (key == "offers" || key == "scenarios")) {
                Key(key);
                writer_.StartArray();
                // Sized before the walk, one list per scenario, so that a scenario without changes
                // still has its entry and the indexes match the form's.
                if (key == "scenarios") rows_.assign(value.Size(), {});
                for (rapidjson::SizeType i = 0; i < value.Size() && done; ++i) {
                    // The path carries the index for failures ("offers[1]"), while CopyIn gets the
                    // bare "offers" as section, which is what KindOf compares.
                    const std::string path = key + "[" + std::to_string(i) + "]";
                    if (key == "scenarios") scenario_ = i;
                    done = value[i].IsObject() ? CopyIn(key, path, value[i]) : value[i].Accept(writer_);
                }
                writer_.EndArray();
            } else {
                done = Member("", key, key, value);
            }
            if (!done) return false;
        }
        writer_.EndObject();
        return true;
    }

private:
    bool CopyIn(std::string_view section, const std::string& path, const Value& object) {
        writer_.StartObject();
        for (const auto& member : object.GetObject()) {
            const std::string_view key(member.name.GetString(), member.name.GetStringLength());
            // Member writes the key itself, because only it knows whether a blank box leaves the
            // whole member out.
            if (!Member(section, path + "." + std::string(key), key, member.value)) return false;
        }
        writer_.EndObject();
        return true;
    }

    // The value of a section's member: a box's text read as its kind, or a copy.
    bool Member(std::string_view section, const std::string& path, std::string_view key,
                const Value& value) {
        if (section == "offers" && (key == "handling" || key == "guarantee")) {
            return Fee(path, key, value);
        }
        // A scenario whose rows are all blank still gets its "changes", as an empty array.
        if (section == "scenarios" && key == "changes" && value.IsArray()) {
            Key(key);
            writer_.StartArray();
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                const Value& pair = value[i];
                const std::string inner = path + "[" + std::to_string(i) + "]";
                if (pair.IsArray() && pair.Size() == 2 && pair[0].IsString() && pair[1].IsString()) {
                    // A row left blank is no change, as the desktop's table reads it.
                    if (Blank(pair[0]) && Blank(pair[1])) continue;
                    if (!Change(inner, pair)) return false;
                } else {
                    // An element that is not a pair of texts is copied unread; it takes a place in
                    // the document's array, so it is recorded below like a converted row.
                    pair.Accept(writer_);
                }
                // One entry per element written, so a position in this list is the change's index
                // in the document. With rows 0 and 2 filled and row 1 blank the list is {0, 2}:
                // change 1 of the document is row 2 of the form. The bounds check matters when
                // "scenarios" is an object instead of an array, as the list is then never sized.
                if (scenario_ < rows_.size()) rows_[scenario_].push_back(static_cast<int>(i));
            }
            writer_.EndArray();
            return true;
        }
        // The year moved in, or its month: "2022" is a year, "2022-04" and 「2022年4月」 a month.
        if (section == "tax" && key == "move_in" && value.IsString()) {
            const std::string_view text(value.GetString(), value.GetStringLength());
            // Returns before the key is written: a key with no value after it would break the
            // JSON.
            if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
            Key(key);
            // Text that does not read as a month is tried as a count, so a failure here is worded
            // for a count.
            return Typed(path, TypedMonth(text) ? TextKind::Month : TextKind::Count, text);
        }
        const std::optional<TextKind> kind = KindOf(section, key);
        // A value that is not a string, such as a number or a flag, is copied even when its key
        // names a typed box.
        if (!kind || !value.IsString()) {
            Key(key);
            return value.Accept(writer_);
        }
        const std::string_view text(value.GetString(), value.GetStringLength());
        if (text.find_first_not_of(" \t") == std::string_view::npos) return true;  // left out
        Key(key);
        return Typed(path, *kind, text);
    }

    static bool Blank(const Value& text) {
        return std::string_view(text.GetString(), text.GetStringLength()).find_first_not_of(" \t") ==
               std::string_view::npos;
    }

    // A rate change: its month and its size, both typed; a failing one named by its box
    // ("scenarios[0].changes[2][1]" for the size).
    bool Change(const std::string& path, const Value& pair) {
        writer_.StartArray();
        // The month is read first, so it is the one reported when both boxes fail. A row with just
        // one box blank also comes here, and the blank text goes to the reader like any other.
        if (!Typed(path + "[0]", TextKind::Month, {pair[0].GetString(), pair[0].GetStringLength()}) ||
            !Typed(path + "[1]", TextKind::Change, {pair[1].GetString(), pair[1].GetStringLength()})) {
            return false;
        }
        writer_.EndArray();
        return true;
    }

    // A fee: ["2.2", "%"] or ["556696", "円"], the amount typed and its unit chosen.
    bool Fee(const std::string& path, std::string_view key, const Value& value) {
        if (!value.IsArray() || value.Size() != 2 || !value[0].IsString() || !value[1].IsString()) {
            Key(key);
            return value.Accept(writer_);
        }
        const std::string_view text(value[0].GetString(), value[0].GetStringLength());
        if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
        // Every unit other than "%" is read as yen.
        const bool percent = std::string_view(value[1].GetString()) == "%";
        const std::optional<std::string> number =
            TypedNumber(text, percent ? TextKind::Percent : TextKind::Yen);
        if (!number) return Fail(path, percent ? TextKind::Percent : TextKind::Yen, text);
        Key(key);
        // A percentage goes out as a string with its sign, "2.2" becoming "2.2%", and a yen amount
        // as a bare number; that difference carries the unit into the document.
        if (percent) {
            const std::string fee = *number + "%";
            writer_.String(fee.c_str(), static_cast<rapidjson::SizeType>(fee.size()));
        } else {
            writer_.RawValue(number->c_str(), number->size(), rapidjson::kNumberType);
        }
        return true;
    }

    // Writes a value only: the caller must have written the key or opened an array. A month
    // becomes a string, every other kind a number.
    bool Typed(const std::string& path, TextKind kind, std::string_view text) {
        if (kind == TextKind::Month) {
            const std::optional<MonthIndex> month = TypedMonth(text);
            if (!month) return Fail(path, kind, text);
            const std::string month_text = MonthBoxText(*month);
            writer_.String(month_text.c_str(), static_cast<rapidjson::SizeType>(month_text.size()));
            return true;
        }
        const std::optional<std::string> number = TypedNumber(text, kind);
        if (!number) return Fail(path, kind, text);
        // RawValue puts the text in unquoted and as it stands, so the digits do not pass through a
        // double, and TypedNumber has to return valid JSON number text.
        writer_.RawValue(number->c_str(), number->size(), rapidjson::kNumberType);
        return true;
    }

    void Key(std::string_view key) {
        writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    }

    // Named in the homeowner's words: the form is the page's own, never the driver's.
    bool Fail(const std::string& path, TextKind kind, std::string_view text) {
        // The field keeps the form's own path, such as "scenarios[0].changes[2][1]", while the
        // message is worded from the renamed one.
        failure_.field = path;
        failure_.message = TypedFailureInWords(DocumentFieldPath(path), text, kind);
        return false;
    }

    Writer& writer_;
    DocumentFailure& failure_;
    ChangeRows& rows_;
    std::size_t scenario_ = 0;  // the scenario whose members are being read
};

}  // namespace

std::string DocumentFieldPath(std::string_view path) {
    std::string field(path);
    if (field.find(".changes[") == std::string::npos) return field;
    for (const auto& [index, key] : {std::pair{"[0]", ".month"}, std::pair{"[1]", ".delta"}}) {
        const std::string_view suffix = index;
        // The bracket before the suffix tells a box from a row: "changes[2][0]" ends in "[0]"
        // after a "]" and becomes "changes[2].month", but in "changes[0]" an "s" comes before it
        // and the path stays.
        if (field.size() > suffix.size() && field.compare(field.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            field[field.size() - suffix.size() - 1] == ']') {
            return field.replace(field.size() - suffix.size(), suffix.size(), key);
        }
    }
    return field;
}

std::string ChangeAsShown(const std::string& field, const ChangeRows& rows) {
    int scenario = 0;
    int change = 0;
    int end = 0;
    // %n does not count in sscanf's result, so end staying 0 is the sign that the closing bracket
    // was missing.
    if (std::sscanf(field.c_str(), "scenarios[%d].changes[%d]%n", &scenario, &change, &end) != 2 || end == 0) return field;
    if (scenario < 0 || change < 0 || static_cast<std::size_t>(scenario) >= rows.size() ||
        static_cast<std::size_t>(change) >= rows[static_cast<std::size_t>(scenario)].size())
        return field;
    // With rows {{}, {0, 2}}, "scenarios[1].changes[1].delta" becomes
    // "scenarios[1].changes[2].delta": the scenario's number and the tail are kept.
    return "scenarios[" + std::to_string(scenario) + "].changes[" +
           std::to_string(rows[static_cast<std::size_t>(scenario)][static_cast<std::size_t>(change)]) + "]" +
           field.substr(static_cast<std::size_t>(end));
}

bool FormDocument(std::string_view form, std::string& document, DocumentFailure& failure, ChangeRows* rows) {
    rapidjson::Document parsed;
    parsed.Parse(form.data(), form.size());
    if (parsed.HasParseError() || !parsed.IsObject()) {
        failure = DocumentFailure{"", "入力を読めませんでした。ページを読み込み直してください。"};
        return false;
    }
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    // Takes the row lists when the caller passes none, since the converter needs something to
    // refer to.
    ChangeRows kept;
    Converter converter(writer, failure, rows != nullptr ? *rows : kept);
    if (!converter.Root(parsed)) return false;
    // Assigned only on success, so a failed form leaves the caller's document as it was; the rows
    // may already be partly filled by then.
    document.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

}  // namespace tavrelo::web
