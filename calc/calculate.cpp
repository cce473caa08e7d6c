// The Calculate command without a window.
// SPDX-License-Identifier: MIT

#include "calculate.h"

namespace tavrelo {

CalcOutcome Calculate(const InputTexts& texts, std::int16_t simType, int currentYear) {
    const SimInput input = ReadSimInput(texts, simType);
    CalcOutcome outcome{NormalisedTexts(input), CheckSimInput(input, currentYear), {}};
    if (!outcome.failure) outcome.result = CalcSimResult(input);
    return outcome;
}

}  // namespace tavrelo
