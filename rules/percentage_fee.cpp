// A percentage of an amount, exactly in decimal.
// SPDX-License-Identifier: MIT
#include "percentage_fee.h"

namespace tavrelo {

std::int64_t PercentOf(std::int64_t base, std::string_view percent) {
    const std::size_t point = percent.find('.');
    const std::string_view whole = percent.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : percent.substr(point + 1);
    // floor(base × 0.d1 d2 … dk), Horner's rule from the last digit: floor((d × base + x) / 10)
    // is floor((d × base + floor(x)) / 10) for whole d × base, so each step stays whole.
    std::int64_t parts = 0;
    for (auto d = fraction.rbegin(); d != fraction.rend(); ++d) {
        parts = ((*d - '0') * base + parts) / 10;
    }
    std::int64_t units = 0;
    for (const char d : whole) units = units * 10 + (d - '0');
    // The same rule again: floor((base × whole + base × fraction) / 100).
    return (base * units + parts) / 100;
}

}  // namespace tavrelo
