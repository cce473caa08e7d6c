// Whether a lender would grant an offer at all: the borrower's age at the last payment, the
// longest term the lender lends for, and the repayment ratio at the lender's screening rate.
// Each crossed limit is a warning beside the offer, never a refusal.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo {

// The borrower's age in whole years in `month`, the birthday taken as the first day of the
// birth month.
int AgeIn(MonthIndex birth, MonthIndex month);

// The yearly payments a lender screens an offer with: 12 level monthly payments on its
// monthly part (principal less the bonus part) and 2 level bonus payments on its bonus part,
// over its term at the screening rate.
std::int64_t ScreeningYearlyPayments(const ComparisonInput& input, const Offer& offer, std::int64_t principal);

// The warnings of an offer of principal yen (age and ratio only with a borrower), in the
// order age, term, ratio.
void EligibilityWarnings(const ComparisonInput& input, const Offer& offer, std::int64_t principal,
                         std::vector<OfferWarning>& warnings);

}  // namespace tavrelo
