// The scenario line's fast path: fields as views into the line, figures written in place.
// SPDX-License-Identifier: MIT

#include "scenario_fast.h"

#include <algorithm>
#include <array>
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

// Splits into exactly ten fields; false for any other count. One pass over a short line.
bool SplitFields(std::string_view line, std::array<std::string_view, kFieldCount>& fields) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\t') continue;
        if (count == kFieldCount - 1) return false;
        fields[count++] = line.substr(start, i - start);
        start = i + 1;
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

// Writes a whole number below 2^53 in magnitude as the display patterns write it; nullptr
// for any other value.
char* PutFigure(char* out, const ResultCell& cell) {
    if (cell.pattern.empty()) {
        *out++ = '0';
        return out;
    }
    const double magnitude = std::fabs(cell.value);
    if (!(magnitude < 0x1p53) || magnitude != std::trunc(magnitude)) return nullptr;
    const bool grouped = std::find(cell.pattern.begin(), cell.pattern.end(), ',') != cell.pattern.end();
    // Digits from the last, a separator before every third.
    std::array<char, 24> text;
    char* first = text.data() + text.size();
    auto n = static_cast<std::uint64_t>(magnitude);
    for (int written = 0;; ++written) {
        if (grouped && written > 0 && written % 3 == 0) *--first = ',';
        *--first = static_cast<char>('0' + n % 10);
        n /= 10;
        if (n == 0) break;
    }
    if (cell.value <= -1.0) *out++ = '-';
    const auto size = static_cast<std::size_t>(text.data() + text.size() - first);
    std::memcpy(out, first, size);
    return out + size;
}

char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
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
    char* p = Put(buffer.data(), "{\"texts\":[");
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        if (i > 0) *p++ = ',';
        *p++ = '"';
        p = Put(p, scenario.texts[i]);  // each is its own normalised text
        *p++ = '"';
    }
    p = Put(p, "],\"result\":{");
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        if (row > 0) *p++ = ',';
        *p++ = '"';
        p = Put(p, kResultRowNames[row]);
        p = Put(p, "\":[");
        for (std::size_t column = 0; column < kResultColumnCount; ++column) {
            if (column > 0) *p++ = ',';
            *p++ = '"';
            p = PutFigure(p, cells[row][column]);
            if (p == nullptr) return false;
            *p++ = '"';
        }
        *p++ = ']';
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
