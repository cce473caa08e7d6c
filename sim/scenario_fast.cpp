// The scenario line's fast path: fields as views into the line, figures written in place.
// SPDX-License-Identifier: MIT

#include "scenario_fast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "control_names.h"

namespace tavrelo {

namespace {

constexpr std::size_t kFieldCount = kInputFieldCount + 1;
// Digits in a number the fast path reads: the value is then exactly the quotient of two
// doubles, and the text is the shortest that reads back as it.
constexpr std::size_t kMaxDigits = 15;

constexpr std::array<double, kMaxDigits + 1> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number in the form the normalised text would give it back: "0", or digits without a
// leading zero, optionally a point and digits not ending in zero ("0.5" but not ".5", "05",
// "5.0" or "5."). Such a text is its own normalised form, and at no more than 15 digits the
// double nearest to it is the quotient of its digits and a power of ten.
bool ReadPlainNumber(std::string_view text, double& value) {
    if (text.empty() || text.size() > kMaxDigits + 1) return false;
    if (text == "0") {
        value = 0;
        return true;
    }
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
        } else if (c == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            return false;
        }
    }
    if (count == 0 || count > kMaxDigits) return false;
    if (text.front() == '0' && !(text.size() > 2 && text[1] == '.')) return false;
    if (text.front() == '.') return false;
    if (point != std::string_view::npos && (point + 1 == text.size() || text.back() == '0')) {
        return false;
    }
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return true;
}

// A whole number in its normalised form, inside the 16-bit range.
bool ReadPlainInt16(std::string_view text, std::int16_t& value) {
    if (text.empty() || text.size() > 5 || (text.front() == '0' && text.size() > 1)) return false;
    int n = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        n = n * 10 + (c - '0');
    }
    if (n > 32767) return false;
    value = static_cast<std::int16_t>(n);
    return true;
}

// Copies size bytes, at most 16, as two copies of a size known when compiled that overlap
// in the middle: a call to memcpy would cost more than the copy. Reads and writes only the
// size bytes.
void CopyShort(char* out, const char* from, std::size_t size) {
    if (size >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + size - 4, from + size - 4, 4);
    } else if (size >= 2) {
        std::memcpy(out, from, 2);
        std::memcpy(out + size - 2, from + size - 2, 2);
    } else if (size == 1) {
        *out = *from;
    }
}

// Bytes 0x80 where the word's byte is a TAB, 0 elsewhere: eight bytes compared at once, with
// no branch per byte (where the TABs fall varies from line to line).
std::uint64_t TabBytes(std::uint64_t word) {
    constexpr std::uint64_t kTabs = 0x0909090909090909;
    constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t x = word ^ kTabs;  // a zero byte where a TAB was
    return ~(((x & kLow) + kLow) | x | kLow);
}

// Splits into exactly ten fields; false for any other count.
bool SplitFields(std::string_view line, std::array<std::string_view, kFieldCount>& fields) {
    static_assert(std::endian::native == std::endian::little, "byte k of a word is its k-th lowest");
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t base = 0; base < line.size(); base += 8) {
        const std::size_t size = std::min<std::size_t>(8, line.size() - base);
        std::uint64_t word = 0;  // bytes past the line stay 0, never a TAB
        CopyShort(reinterpret_cast<char*>(&word), line.data() + base, size);
        for (std::uint64_t tabs = TabBytes(word); tabs != 0; tabs &= tabs - 1) {
            const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(tabs)) / 8;
            if (count == kFieldCount - 1) return false;
            fields[count++] = line.substr(start, i - start);
            start = i + 1;
        }
    }
    if (count != kFieldCount - 1) return false;
    fields[count] = line.substr(start);
    return true;
}

bool ReadFields(const std::array<std::string_view, kFieldCount>& f, SimInput& in) {
    auto text = [&f](InputField field) { return f[static_cast<std::size_t>(field)]; };
    const std::string_view pattern = f[kInputFieldCount];
    if (pattern != "0" && pattern != "1") return false;
    in.SimType = static_cast<std::int16_t>(pattern[0] - '0');
    return ReadPlainNumber(text(InputField::Debt), in.Debt) &&
           ReadPlainNumber(text(InputField::DebtBns), in.DebtBns) &&
           ReadPlainNumber(text(InputField::Kinri), in.Kinri) &&
           ReadPlainInt16(text(InputField::PayTrm), in.PayTrm) &&
           ReadPlainInt16(text(InputField::LoanYYYY), in.LoanYYYY) &&
           ReadPlainInt16(text(InputField::LoanMM), in.LoanMM) &&
           ReadPlainInt16(text(InputField::KariYYYY), in.KariYYYY) &&
           ReadPlainInt16(text(InputField::KariMM), in.KariMM) &&
           ReadPlainNumber(text(InputField::Kinri2), in.Kinri2);
}

// ",000" to ",999": a separator and the digits of a group of three, four bytes each, so that
// a group is one store.
constexpr std::array<char, 4000> kGroups = [] {
    std::array<char, 4000> groups{};
    for (int i = 0; i < 1000; ++i) {
        groups[static_cast<std::size_t>(4 * i)] = ',';
        groups[static_cast<std::size_t>(4 * i + 1)] = static_cast<char>('0' + i / 100);
        groups[static_cast<std::size_t>(4 * i + 2)] = static_cast<char>('0' + i / 10 % 10);
        groups[static_cast<std::size_t>(4 * i + 3)] = static_cast<char>('0' + i % 10);
    }
    return groups;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTenWhole = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// The number of decimal digits of n (1 for 0), without a loop: 1233 / 4096 is just above
// log10(2). Making n odd changes no count and gives 0 its one digit.
std::size_t DigitCount(std::uint64_t n) {
    n |= 1;
    const auto guess = static_cast<std::size_t>((std::bit_width(n) * 1233) >> 12);
    return guess + (n >= kPowersOfTenWhole[guess] ? 1 : 0);
}

// Writes n's digits, with a separator before every third from the last where grouped, from
// the last digit back, straight into place: nothing written is read back.
char* PutDigits(char* out, std::uint64_t n, bool grouped) {
    const std::size_t digits = DigitCount(n);
    char* const end = out + digits + (grouped ? (digits - 1) / 3 : 0);
    char* p = end;
    while (n >= 1000) {
        const std::uint64_t rest = n / 1000;
        const char* group = &kGroups[static_cast<std::size_t>(n - rest * 1000) * 4];
        if (grouped) {
            p -= 4;
            std::memcpy(p, group, 4);
        } else {
            p -= 3;
            std::memcpy(p, group + 1, 3);
        }
        n = rest;
    }
    const std::size_t lead = static_cast<std::size_t>(p - out);
    CopyShort(out, &kGroups[static_cast<std::size_t>(n) * 4 + 4 - lead], lead);
    return end;
}

// Whether display patterns group digits, the last pattern's answer kept: the cells of a
// table share a few patterns.
class Grouping {
public:
    bool Of(std::string_view pattern) {
        if (pattern.data() != pattern_.data() || pattern.size() != pattern_.size()) {
            pattern_ = pattern;
            grouped_ = pattern.find(',') != std::string_view::npos;
        }
        return grouped_;
    }

private:
    std::string_view pattern_;
    bool grouped_ = false;
};

// Writes a whole number below 2^53 in magnitude as the display patterns write it; nullptr
// for any other value.
char* PutFigure(char* out, const ResultCell& cell, Grouping& grouping) {
    if (cell.pattern.empty()) {
        *out++ = '0';
        return out;
    }
    const double magnitude = std::fabs(cell.value);
    if (!(magnitude < 0x1p53)) return nullptr;
    // Signed conversions: a single instruction each way, where unsigned ones are not.
    const auto n = static_cast<std::int64_t>(magnitude);
    if (static_cast<double>(n) != magnitude) return nullptr;
    if (cell.value <= -1.0) *out++ = '-';
    return PutDigits(out, static_cast<std::uint64_t>(n), grouping.Of(cell.pattern));
}

// Fixed texts: copied with their size known when compiled.
template <std::size_t N>
char* Put(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + (N - 1);
}

// A short text of the line (at most kMaxDigits + 1 bytes), without a call to memcpy.
char* PutShort(char* out, std::string_view text) {
    CopyShort(out, text.data(), text.size());
    return out + text.size();
}

// The start of each result row, padded to one size to be copied whole.
constexpr std::size_t kRowStartSize = 16;
constexpr std::array<std::array<char, kRowStartSize>, kResultRowCount> kRowStarts = [] {
    std::array<std::array<char, kRowStartSize>, kResultRowCount> starts{};
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        std::size_t k = 0;
        if (row > 0) starts[row][k++] = ',';
        starts[row][k++] = '"';
        for (char c : kResultRowNames[row]) starts[row][k++] = c;
        for (char c : std::string_view("\":[\"")) starts[row][k++] = c;
    }
    return starts;
}();

constexpr std::size_t RowStartLength(std::size_t row) {
    return (row > 0 ? 1 : 0) + 1 + kResultRowNames[row].size() + 4;
}

// The longest answer: nine texts of at most 16 characters, fifteen figures of at most 22.
constexpr std::size_t kMaxAnswer = 1024;

}  // namespace

bool ReadPlainScenario(std::string_view line, int currentYear, PlainScenario& scenario) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::array<std::string_view, kFieldCount> fields;
    if (!SplitFields(line, fields) || !ReadFields(fields, scenario.input)) return false;
    // A failed check takes the general path: it is rare and its message is built there.
    if (CheckSimInput(scenario.input, currentYear)) return false;
    std::copy_n(fields.begin(), kInputFieldCount, scenario.texts.begin());
    return true;
}

bool AppendPlainAnswer(const PlainScenario& scenario, const SimValues& values, std::string& out) {
    const ResultCells cells = CalcResultCells(values, scenario.input.SimType);
    std::array<char, kMaxAnswer> buffer;
    Grouping grouping;
    char* p = Put(buffer.data(), "{\"texts\":[\"");
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        if (i > 0) p = Put(p, "\",\"");
        p = PutShort(p, scenario.texts[i]);  // each is its own normalised text
    }
    p = Put(p, "\"],\"result\":{");
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        std::memcpy(p, kRowStarts[row].data(), kRowStartSize);
        p += RowStartLength(row);
        for (std::size_t column = 0; column < kResultColumnCount; ++column) {
            if (column > 0) p = Put(p, "\",\"");
            p = PutFigure(p, cells[row][column], grouping);
            if (p == nullptr) return false;
        }
        p = Put(p, "\"]");
    }
    p = Put(p, "}}\n");
    out.append(buffer.data(), p);
    return true;
}

bool AnswerScenarioFast(std::string_view line, int currentYear, std::string& out) {
    PlainScenario scenario;
    return ReadPlainScenario(line, currentYear, scenario) &&
           AppendPlainAnswer(scenario, CalcSimValues(scenario.input), out);
}

}  // namespace tavrelo
