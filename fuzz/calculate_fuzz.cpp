// Fuzz target: the whole Calculate command on nine arbitrary box texts and a pattern index.
//
// Input: the fields of a scenario line, separated by TAB: the nine box texts in the order of
// the boxes, then the pattern, whose first byte gives the index ('0' lower every payment, '1'
// shorten the term, any other byte some other index, which the calculation treats like '1').
// Missing fields are empty; anything after a tenth TAB is ignored.
//
// Whatever the bytes: no crash and no undefined behaviour; a failure names one of the
// program's own messages with the box it belongs to; a result is a well-formed, consistent
// table; and the texts written back read back as the same values, so Calculate on them gives
// the same outcome again.
// SPDX-License-Identifier: MIT

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "calculate.h"
#include "check_messages.h"
#include "fuzz_check.h"
#include "result_checks.h"
#include "values.h"

namespace tavrelo {
namespace {

// The current year the contract-year check is given.
constexpr int kFuzzYear = 2002;

struct Scenario {
    InputTexts texts;
    std::int16_t simType = ReducePayment;
};

Scenario Split(std::string_view bytes) {
    Scenario s;
    for (std::size_t field = 0; field <= kInputFieldCount; ++field) {
        const std::size_t tab = bytes.find('\t');
        const std::string_view text = bytes.substr(0, tab);
        if (field < kInputFieldCount) {
            s.texts[field] = std::string(text);
        } else if (!text.empty()) {
            s.simType = static_cast<std::int16_t>(static_cast<signed char>(text.front()) - '0');
        }
        if (tab == std::string_view::npos) break;
        bytes.remove_prefix(tab + 1);
    }
    return s;
}

bool IsOwnFailure(const InputFailure& failure) {
    static const std::array<InputFailure, kCheckCount> own = ExpectedFailures(kFuzzYear);
    for (const InputFailure& expected : own) {
        if (failure == expected) return true;
    }
    return false;
}

// A written-back text: plain decimal, "-" only first, at most one point and, for the whole
// number boxes, none.
bool IsPlainNumberText(std::string_view text, bool whole) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty()) return false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point && !whole) {
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool IsWholeNumberBox(std::size_t field) {
    const auto f = static_cast<InputField>(field);
    return f != InputField::Debt && f != InputField::DebtBns && f != InputField::Kinri &&
           f != InputField::Kinri2;
}

void CheckOutcome(const Scenario& s) {
    const CalcOutcome outcome = Calculate(s.texts, s.simType, kFuzzYear);

    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        if (!IsPlainNumberText(outcome.written[i], IsWholeNumberBox(i))) {
            InvariantFailed("box " + std::string(kInputControlNames[i]) + " written back as \"" +
                            outcome.written[i] + "\"");
        }
    }
    Require(ReadSimInput(outcome.written, s.simType) == ReadSimInput(s.texts, s.simType),
            "the written-back texts read back as other values");

    if (outcome.failure) {
        const auto field = static_cast<std::size_t>(outcome.failure->field);
        Require(field < kInputFieldCount, "the failure names no input box");
        if (!IsOwnFailure(*outcome.failure)) {
            InvariantFailed("foreign message \"" + outcome.failure->message + "\" for " +
                            std::string(kInputControlNames[field]));
        }
    } else {
        const std::string problem = ResultTableProblem(outcome.result, s.simType == ReducePayment);
        if (!problem.empty()) InvariantFailed("result table: " + problem);
    }

    // Calculate on what it wrote back changes nothing.
    const CalcOutcome again = Calculate(outcome.written, s.simType, kFuzzYear);
    Require(again.written == outcome.written, "the written-back texts are not a fixed point");
    Require(again.failure == outcome.failure, "a second Calculate fails differently");
    Require(outcome.failure || again.result.texts == outcome.result.texts,
            "a second Calculate gives another table");
}

}  // namespace
}  // namespace tavrelo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tavrelo::CheckOutcome(tavrelo::Split(bytes));
    return 0;
}
