// The scenario line's fast path: fields as views into the line, figures written in place.
// SPDX-License-Identifier: MIT

#include "scenario_fast.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "control_names.h"
#include "sim_input.h"
#include "sim_result.h"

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

// Splits into exactly ten fields; false for any other count.
bool SplitFields(std::string_view line, std::array<std::string_view, kFieldCount>& fields) {
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (count == kFieldCount) return false;
        fields[count++] = line.substr(0, tab);
        if (tab == std::string_view::npos) return count == kFieldCount;
        line.remove_prefix(tab + 1);
    }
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

// A whole number below 2^53 in magnitude as the display patterns write it; false for any
// other value.
bool AppendFigure(std::string& out, const ResultCell& cell) {
    if (cell.pattern.empty()) {
        out += '0';
        return true;
    }
    const double magnitude = std::fabs(cell.value);
    if (!(magnitude < 0x1p53) || magnitude != std::trunc(magnitude)) return false;
    std::array<char, 20> digits;
    const char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(),
                      static_cast<std::uint64_t>(magnitude))
            .ptr;
    const auto count = static_cast<std::size_t>(end - digits.data());
    const bool grouped = cell.pattern.find(',') != std::string_view::npos;
    if (cell.value <= -1.0) out += '-';
    for (std::size_t i = 0; i < count; ++i) {
        if (grouped && i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return true;
}

bool AppendResult(std::string& out, const ResultCells& cells) {
    out += "\"result\":{";
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        if (row > 0) out += ',';
        out += '"';
        out += kResultFamilies[row].substr(3);  // the family name without "lbl" names the row
        out += "\":[";
        for (std::size_t column = 0; column < kResultColumnCount; ++column) {
            if (column > 0) out += ',';
            out += '"';
            if (!AppendFigure(out, cells[row][column])) return false;
            out += '"';
        }
        out += ']';
    }
    out += "}}\n";
    return true;
}

}  // namespace

bool AnswerScenarioFast(std::string_view line, int currentYear, std::string& out) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::array<std::string_view, kFieldCount> fields;
    SimInput in;
    if (!SplitFields(line, fields) || !ReadFields(fields, in)) return false;
    // A failed check takes the general path: it is rare and its message is built there.
    if (CheckSimInput(in, currentYear)) return false;
    const ResultCells cells = CalcResultCells(in, CalcSimValues(in));

    const std::size_t start = out.size();
    out += "{\"texts\":[";
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += fields[i];  // each is its own normalised text
        out += '"';
    }
    out += "],";
    if (!AppendResult(out, cells)) {
        out.resize(start);
        return false;
    }
    return true;
}

}  // namespace tavrelo
