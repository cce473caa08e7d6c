// The stamp duty (印紙税) on a loan contract (消費貸借に関する契約書), by the amount it states.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tavrelo {

// Stamp duty on a loan contract for the amount (floored to the yen first), whole yen.
std::int64_t StampDuty(double amount);

}  // namespace tavrelo
