// A fee charged as a percentage of an amount (a handling fee, a guarantee fee), floored to the
// yen and worked out exactly in decimal, never through binary floating point.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace tavrelo {

// floor(base × percent / 100) for a percentage written as plain decimal digits ("2.3", "0.75",
// ".5"): 25,000,000 × 2.3 % is 575,000. base ≥ 0, at most 10^15; the percentage at most 100.
std::int64_t PercentOf(std::int64_t base, std::string_view percent);

// The same for a percentage in thousandths (2,200 for 2.2 %): floor(base × milliPercent /
// 100,000). base ≥ 0, at most 10^13; milliPercent 0 … 100,000.
constexpr std::int64_t MilliPercentOf(std::int64_t base, std::int64_t milliPercent) {
    return base * milliPercent / 100'000;
}

}  // namespace tavrelo
