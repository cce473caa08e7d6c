// Parsing a comparison document: numbers kept as their texts, nesting and values bounded, and
// what a text that is not one JSON value has wrong.
// SPDX-License-Identifier: MIT
#include "document_dom.h"

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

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

}  // namespace

bool ParseDocument(std::string_view text, rapidjson::Document& document, NumberTexts& numbers,
                   std::string& problem) {
    // The reader would take a NUL byte for the end of the text.
    if (text.find('\0') != std::string_view::npos) {
        problem = "NUL 文字（0 のバイト）があります。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        return false;
    }
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::Reader reader;
    DocumentBuilder builder(document, numbers);
    auto parse = [&](rapidjson::Document&) {
        return !reader.Parse<kParseFlags>(bytes, builder).IsError();
    };
    document.Populate(parse);
    if (reader.HasParseError() || document.HasParseError()) {
        if (builder.TooMany()) {
            problem = "値が多すぎます（" + Grouped(static_cast<std::int64_t>(kMaxDocumentValues)) +
                      " 個まで）。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        } else if (builder.TooDeep()) {
            problem = "入れ子が深すぎます（" + std::to_string(kMaxDocumentDepth) +
                      " 段まで）。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        } else {
            problem = SyntaxProblem(reader.GetParseErrorCode()) + "（" +
                      std::to_string(reader.GetErrorOffset() + 1) +
                      " バイト目）。1 行に 1 つの比較の JSON オブジェクトを書いてください。";
        }
        return false;
    }
    return true;
}

}  // namespace tavrelo::document
