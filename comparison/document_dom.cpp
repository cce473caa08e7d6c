// Parsing a comparison document: numbers kept as their texts, nesting and values bounded, and
// what a text that is not one JSON value has wrong.
// SPDX-License-Identifier: MIT
#include "document_dom.h"

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdint>

#include "comparison_document.h"
#include "document_texts.h"

namespace tavrelo::document {

namespace {

constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of the \uXXXX escape at text[i], or −1.
int EscapedUnit(std::string_view text, std::size_t i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    int unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = HexDigit(text[k]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// The text with each lone high surrogate escape (\uD800–\uDBFF not followed by a low one)
// written as a lone low one, \uDC00, of the same length. The parser rejects the first kind as
// bad syntax but takes the second as a string, which the check of its field then refuses: a
// lone surrogate of either kind is so reported at its field.
std::string LowForLoneHigh(std::string_view text) {
    std::string mended(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') continue;
        const int unit = EscapedUnit(text, i);
        if (unit < 0) {
            ++i;  // an escape of one character: \" or \\ never starts another
            continue;
        }
        const int next = EscapedUnit(text, i + 6);
        if (unit >= 0xD800 && unit <= 0xDBFF && !(next >= 0xDC00 && next <= 0xDFFF)) {
            mended.replace(i + 2, 4, "DC00");
        } else if (unit >= 0xD800 && unit <= 0xDBFF) {
            i += 6;  // the pair's low half
        }
        i += 5;
    }
    return mended;
}

// One parse of text into the document; `surrogate` tells whether it failed at a lone high
// surrogate escape.
bool ParseOnce(std::string_view text, rapidjson::Document& document, NumberTexts& numbers,
               std::string& problem, bool file, bool& surrogate) {
    numbers.bytes.clear();
    numbers.spans.clear();
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::Reader reader;
    DocumentBuilder builder(document, numbers);
    auto parse = [&](rapidjson::Document&) {
        return !reader.Parse<kParseFlags>(bytes, builder).IsError();
    };
    document.Populate(parse);
    surrogate = false;
    if (!reader.HasParseError() && !document.HasParseError()) return true;
    if (builder.TooMany()) {
        problem = "値が多すぎます（" + Grouped(static_cast<std::int64_t>(kMaxDocumentValues)) + " 個まで）。";
    } else if (builder.TooDeep()) {
        problem = "入れ子が深すぎます（" + std::to_string(kMaxDocumentDepth) + " 段まで）。";
    } else {
        surrogate = reader.GetParseErrorCode() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid;
        const std::size_t offset = reader.GetErrorOffset();
        const std::string place =
            file ? std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(
                                                                      std::min(offset, text.size())),
                                             '\n') + 1) + " 行目"
                 : std::to_string(offset + 1) + " バイト目";
        problem = SyntaxProblem(reader.GetParseErrorCode()) + "（" + place + "）。";
    }
    problem += MalformedAdvice(file);
    return false;
}

}  // namespace

std::string_view MalformedAdvice(bool file) {
    return file ? "比較のファイルには JSON オブジェクト {…} を 1 つだけ書いてください。"
                : "1 行に 1 つの比較の JSON オブジェクトを書いてください。";
}

bool ParseDocument(std::string_view text, rapidjson::Document& document, NumberTexts& numbers,
                   std::string& problem, bool file) {
    // The reader would take a NUL byte for the end of the text.
    if (text.find('\0') != std::string_view::npos) {
        problem = "NUL 文字（0 のバイト）があります。" + std::string(MalformedAdvice(file));
        return false;
    }
    bool surrogate = false;
    if (ParseOnce(text, document, numbers, problem, file, surrogate)) return true;
    if (!surrogate) return false;
    const std::string mended = LowForLoneHigh(text);
    return mended != text && ParseOnce(mended, document, numbers, problem, file, surrogate);
}

}  // namespace tavrelo::document
