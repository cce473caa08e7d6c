// Comparing a computed figure with one printed to six decimal places.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace tavrelo {

// Figures printed to six decimal places must agree to the last printed digit.
inline void ExpectSixDecimals(double got, double printed, std::string_view what = {}) {
    EXPECT_EQ(std::round(got * 1e6) / 1e6, printed) << what << ' ' << std::fixed << got;
}

}  // namespace tavrelo
