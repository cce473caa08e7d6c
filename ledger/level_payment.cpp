// The level payment of a balance over equal payments.
// SPDX-License-Identifier: MIT
#include "level_payment.h"

#include <cmath>
#include <limits>

namespace tavrelo {

std::int64_t LevelPayment(std::int64_t base, MilliPercent rate, int payments, int perYear) {
    if (base <= 0 || payments <= 0) return 0;
    if (rate == 0) return base / payments;
    const double i = static_cast<double>(rate) / (100000.0 * perYear);
    double f = 1.0;
    for (int k = 0; k < payments; ++k) f *= 1.0 + i;
    // So high a rate that f overflows: the payment is the interest alone, its limit.
    if (f > std::numeric_limits<double>::max()) return static_cast<std::int64_t>(std::floor(static_cast<double>(base) * i));
    const double payment = static_cast<double>(base) * i * f / (f - 1.0);
    return static_cast<std::int64_t>(std::floor(payment));
}

}  // namespace tavrelo
