#pragma once
// The year the driver's checks use: fixed by --today, or read from the system clock, looked
// up again only when the second has changed rather than once a line.
// SPDX-License-Identifier: MIT

#include <ctime>
#include <optional>

#include "values.h"

namespace tavrelo {

class CurrentYear {
public:
    explicit CurrentYear(std::optional<Date> fixed) : fixed_(fixed) {}

    int Get() {
        if (fixed_) return YearOf(*fixed_);
        const std::time_t now = std::time(nullptr);
        if (!known_ || now != second_) {
            known_ = true;
            second_ = now;
            year_ = YearOf(Today());
        }
        return year_;
    }

private:
    std::optional<Date> fixed_;
    bool known_ = false;
    std::time_t second_ = 0;
    int year_ = 0;
};

}  // namespace tavrelo
