// Reading a comparison document: parsed with storage each thread keeps, then its values
// checked section by section in a fixed order, the first failure answering.
// SPDX-License-Identifier: MIT
#include <rapidjson/allocators.h>
#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "comparison_document.h"
#include "document_checker.h"
#include "document_dom.h"
#include "document_limits.h"
#include "document_sections.h"
#include "document_texts.h"

namespace tavrelo {

namespace {

using namespace document;

// Numbers whose texts a thread keeps room for between documents; a document has some 150.
constexpr std::size_t kKeptNumbers = 4096;

void ReadDocument(const Checker& c, const Value& root, ComparisonInput& input) {
    const Value& object = c.Object(root, "", "比較の文書",
                                   {"refinance", "current", "costs", "offers", "scenarios", "tax", "borrower",
                                    "prepayments"});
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
    ReadBorrower(c, Checker::Member(object, "borrower"), input.refinance, input.borrower);
    ReadOffers(c, Checker::Member(object, "offers"), input);
    ReadPrepayments(c, Checker::Member(object, "prepayments"), input);
}

}  // namespace

DocumentStatus ReadComparisonDocument(std::string_view text, ComparisonInput& input,
                                      DocumentFailure& failure, DocumentSource source) {
    const bool file = source == DocumentSource::File;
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
    std::string problem;
    if (!ParseDocument(text, document, numbers, problem, file)) {
        failure.field.clear();
        failure.message = std::move(problem);
        return DocumentStatus::Malformed;
    }
    if (!document.IsObject()) {
        failure.field.clear();
        failure.message = std::string(TypeName(document)) + "が書かれています。" +
                          (file ? std::string(MalformedAdvice(true))
                                : "1 行に 1 つの比較の JSON オブジェクト {…} を書いてください。");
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

}  // namespace tavrelo
