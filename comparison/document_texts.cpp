// The texts of a comparison document's figures and of what its checks accept.
// SPDX-License-Identifier: MIT
#include "document_texts.h"

#include "comparison_document.h"

namespace tavrelo {

namespace document {

std::string RateText(MilliPercent rate) {
    std::string text = rate < 0 ? "-" : "";
    const std::int64_t magnitude = rate < 0 ? -std::int64_t{rate} : rate;
    text += std::to_string(magnitude / 1000);
    std::int64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + 1000).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

std::string Spaced(std::string_view phrase) {
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::string text;
    if (!phrase.empty() && ascii(phrase.front())) text += ' ';
    text += phrase;
    if (!phrase.empty() && ascii(phrase.back())) text += ' ';
    return text;
}

std::string YenRange(std::int64_t low, std::int64_t high) {
    return Grouped(low) + " から " + Grouped(high) + " までの整数（円）";
}

std::string RateRange(MilliPercent low, MilliPercent high) {
    return RateText(low) + " から " + RateText(high) + " までの数（%、小数は 3 桁まで）";
}

std::string CountRange(int low, int high, std::string_view unit) {
    return std::to_string(low) + " から " + std::to_string(high) + " までの整数（" +
           std::string(unit) + "）";
}

bool HasSurrogate(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xED && next >= 0xA0 && next <= 0xBF) return true;
    }
    return false;
}

std::string Echo(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    if (text.size() > kLongest) return "";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return "";
    }
    if (HasSurrogate(text)) return "";
    return std::string(text);
}

}  // namespace document

std::string MonthText(MonthIndex month) {
    const int year = YearOf(month);
    const int m = MonthOf(month);
    std::string text = std::to_string(year);
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return text + (m < 10 ? "-0" : "-") + std::to_string(m);
}

}  // namespace tavrelo
