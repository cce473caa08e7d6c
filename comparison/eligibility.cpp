// The warnings of an offer a lender may not grant: age, term, repayment ratio.
// SPDX-License-Identifier: MIT
#include "eligibility.h"

#include <algorithm>

#include "loan_ledger.h"

namespace tavrelo {

int AgeIn(MonthIndex birth, MonthIndex month) { return (month - birth) / 12; }

std::int64_t ScreeningYearlyPayments(const ComparisonInput& input, const Offer& offer, std::int64_t principal) {
    const int months = offer.months > 0 ? offer.months : input.current.months;
    const std::int64_t bonus = std::max<std::int64_t>(input.current.bonusBalance, 0);
    const MilliPercent rate = offer.eligibility.screeningRate;
    std::int64_t yearly = 12 * LevelPayment(principal - bonus, rate, months, 12);
    if (bonus > 0 && input.current.bonusMonth >= 1 && input.current.bonusMonth <= 12) {
        const int firstBonus = ((input.current.bonusMonth - MonthOf(input.refinance)) % 6 + 6) % 6;
        yearly += 2 * LevelPayment(bonus, rate, BonusPaymentCount(firstBonus, months), 2);
    }
    return yearly;
}

void EligibilityWarnings(const ComparisonInput& input, const Offer& offer, std::int64_t principal,
                         std::vector<OfferWarning>& warnings) {
    warnings.clear();
    const Eligibility& lender = offer.eligibility;
    const int months = offer.months > 0 ? offer.months : input.current.months;
    if (input.borrower) {
        const MonthIndex last = input.refinance + months - 1;
        const int age = AgeIn(input.borrower->birth, last);
        if (age > lender.ageLimit) {
            OfferWarning warning{WarningKind::Age, age, lender.ageLimit};
            warning.month = last;
            warnings.push_back(warning);
        }
    }
    if (months > 12 * lender.maxYears) warnings.push_back(OfferWarning{WarningKind::Term, months, lender.maxYears});
    if (input.borrower && input.borrower->income > 0) {
        const std::int64_t income = input.borrower->income;
        const std::int64_t yearly = ScreeningYearlyPayments(input, offer, principal);
        // yearly / income > maxRatio / 100,000, in integers (income ≤ 10^12, ratio ≤ 10^5).
        if (yearly * 100'000 > income * lender.maxRatio) {
            OfferWarning warning{WarningKind::Ratio, yearly, income * lender.maxRatio / 100'000};
            warning.ratio = static_cast<MilliPercent>(
                std::min<std::int64_t>((yearly * 100'000 + income - 1) / income, 1'000'000'000));
            warnings.push_back(warning);
        }
    }
}

}  // namespace tavrelo
