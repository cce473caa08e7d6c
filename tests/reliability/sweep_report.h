// How the sweep tests report the inputs they find a problem with.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "valid_domain.h"

namespace tavrelo {

// Each problem fails the test naming its input; only the first few are written out, so a
// fault that touches most of the sweep does not flood the log. count() tells them all.
class SweepReport {
public:
    static constexpr int kWrittenOut = 10;

    void operator()(const SimInput& in, const std::string& problem) {
        if (++count_ <= kWrittenOut) ADD_FAILURE() << Describe(in) << ": " << problem;
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace tavrelo
