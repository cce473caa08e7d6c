// The checks of a comparison document's values: numbers read exactly (yen, counts, rates in
// thousandths of a percent), words, months, flags and objects of known keys, each failure
// thrown as a Rejection with the value's path and a Japanese message saying what is accepted.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "comparison_document.h"
#include "document_dom.h"
#include "document_limits.h"

namespace tavrelo::document {

// Thrown by a check; caught by ReadComparisonDocument only.
struct Rejection {
    DocumentFailure failure;
};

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

// What kind of value was found where another was expected.
std::string_view TypeName(const Value& value);

enum class NumberProblem { None, TooManyDecimals, OutOfRange };

// The exact value of a JSON number text in units of 10^−scale (scale 3: thousandths), when it
// is a whole number of them; OutOfRange when its magnitude reaches 10^17 units.
NumberProblem ScaledValue(std::string_view text, int scale, std::int64_t& value);

bool IsIntegerText(std::string_view text);

// The checks of one document, in order. Each Check… throws a Rejection on failure.
class Checker {
public:
    explicit Checker(const NumberTexts& numbers) : numbers_(numbers) {}

    [[noreturn]] void Reject(const std::string& path, std::string message) const;

    // "{label}は{accepted}で書いてください。{cause}"
    [[noreturn]] void RejectValue(const std::string& path, std::string_view label,
                                  const Accepted& accepted, const std::string& cause,
                                  FailureProblem problem = FailureProblem::Other,
                                  std::string_view value = {}) const;

    [[noreturn]] void RejectType(const std::string& path, std::string_view label,
                                 const Accepted& accepted, const Value& value) const;

    [[noreturn]] void RejectMissing(const std::string& path, std::string_view label,
                                    const Accepted& accepted) const;

    // A text value as written, in quotes, followed by a space; or "この値".
    std::string QuotedText(std::string_view text) const;

    std::string_view NumberText(const Value& value) const;

    // The text as written followed by a space, or "この値" when it would not echo well.
    std::string Quoted(std::string_view text) const;

    // A number in units of 10^−scale within [low, high]; integer: no fraction or exponent.
    std::int64_t Number(const Value& value, const std::string& path, std::string_view label,
                        const Accepted& accepted, int scale, bool integer, std::int64_t low,
                        std::int64_t high) const;

    std::int64_t Yen(const Value& value, const std::string& path, std::string_view label,
                     std::int64_t low = 0, std::int64_t high = kMaxYen) const;

    int Count(const Value& value, const std::string& path, std::string_view label, int low,
              int high, std::string_view unit) const;

    MilliPercent Rate(const Value& value, const std::string& path, std::string_view label,
                      MilliPercent low, MilliPercent high) const;

    std::string Text(const Value& value, const std::string& path, std::string_view label) const;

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
                     const Accepted& accepted) const;

    bool Flag(const Value& value, const std::string& path, std::string_view label,
              const Accepted& accepted) const;

    // An object whose keys are all known and none repeated.
    const Value& Object(const Value& value, const std::string& path, std::string_view label,
                        std::initializer_list<std::string_view> keys) const;

    static const Value* Member(const Value& object, const char* key);

    static std::string Join(const std::string& path, std::string_view key);

    static std::string Index(const std::string& path, std::size_t index);

private:
    const NumberTexts& numbers_;
};

}  // namespace tavrelo::document
