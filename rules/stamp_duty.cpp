// The stamp-duty table for loan contracts.
// SPDX-License-Identifier: MIT
#include "stamp_duty.h"

#include <array>
#include <cmath>

namespace tavrelo {

std::int64_t StampDuty(double amount) {
    // Upper bounds (inclusive) of the bands of the stamp-duty table for loan contracts.
    struct Band {
        double upTo;
        std::int64_t duty;
    };
    constexpr std::array<Band, 9> kBands = {{
        {9'999, 0},
        {100'000, 200},
        {500'000, 400},
        {1'000'000, 1'000},
        {5'000'000, 2'000},
        {10'000'000, 10'000},
        {50'000'000, 20'000},
        {100'000'000, 60'000},
        {500'000'000, 100'000},
    }};
    const double yen = std::floor(amount);
    for (const Band band : kBands) {
        if (yen <= band.upTo) return band.duty;
    }
    return 200'000;
}

}  // namespace tavrelo
