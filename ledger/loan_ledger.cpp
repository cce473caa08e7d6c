// The month-by-month ledger of one loan.
// SPDX-License-Identifier: MIT
#include "loan_ledger.h"

#include <algorithm>

namespace tavrelo {
namespace {

struct PartState {
    std::int64_t balance = 0;
    std::int64_t unpaid = 0;
    std::int64_t payment = 0;  // in force
    MilliPercent lastRate = 0;
    bool started = false;

    bool Settled() const { return balance == 0 && unpaid == 0; }
};

struct Split {
    std::int64_t interest = 0;
    std::int64_t principal = 0;
};

// Interest of `months` months on a balance, floored to the yen: balance × rate × months /
// 1,200,000 (rate in thousandths of a percent a year).
inline std::int64_t Interest(std::int64_t balance, MilliPercent rate, int months) {
    const std::int64_t product = balance * rate * months;
    // The usual non-negative product divides as unsigned, the shorter instruction sequence.
    return product >= 0 ? static_cast<std::int64_t>(static_cast<std::uint64_t>(product) / 1'200'000u)
                        : product / 1'200'000;
}

// One payment of a part at the given rate, carrying `months` months of interest.
inline std::int64_t Pay(PartState& part, MilliPercent rate, int months, bool last, Split& split) {
    if (part.Settled()) return 0;
    const std::int64_t due = part.unpaid + Interest(part.balance, rate, months);
    if (last) {
        const std::int64_t paid = part.balance + due;
        split.interest += due;
        split.principal += part.balance;
        part.balance = 0;
        part.unpaid = 0;
        return paid;
    }
    if (part.payment >= due) {
        const std::int64_t principal = std::min(part.payment - due, part.balance);
        split.interest += due;
        split.principal += principal;
        part.balance -= principal;
        part.unpaid = 0;
        return due + principal;
    }
    split.interest += part.payment;
    part.unpaid = due - part.payment;
    return part.payment;
}

std::int64_t Capped(std::int64_t level, std::int64_t old) { return std::min(level, old * 5 / 4); }

// The month in which a part's payment in force, at one rate from month t + 1 on, repays it
// (its last payment settling what is left); `end` when it does not before then.
int ShortenedEnd(const PartState& part, MilliPercent rate, int t, int end) {
    std::int64_t balance = part.balance;
    std::int64_t unpaid = part.unpaid;
    for (int month = t + 1; month < end; ++month) {
        const std::int64_t due = unpaid + Interest(balance, rate, 1);
        if (part.payment >= due + balance) return month;
        if (part.payment >= due) {
            balance -= part.payment - due;
            unpaid = 0;
        } else {
            unpaid = due - part.payment;
        }
    }
    return end;
}

// Takes up to `amount` from `owed`; what is left of the amount.
std::int64_t Take(std::int64_t& owed, std::int64_t amount) {
    const std::int64_t taken = std::min(owed, amount);
    owed -= taken;
    return amount - taken;
}

}  // namespace

int BonusPaymentCount(int firstBonus, int months) {
    if (firstBonus < 0 || firstBonus >= months) return 0;
    return (months - 1 - firstBonus) / 6 + 1;
}

LedgerTotals RunLedger(const LoanTerms& terms, std::span<const MilliPercent> rates,
                       std::vector<LedgerMonth>& rows, std::vector<PrepaymentApplied>* applied) {
    const int n = std::max(terms.months, 0);
    rows.resize(static_cast<std::size_t>(n));
    LedgerTotals totals;
    PartState monthly{terms.monthly.balance};
    PartState bonus{terms.bonus.balance};
    const int bonusCount = BonusPaymentCount(terms.firstBonus, n);
    const int lastBonus = bonusCount > 0 ? terms.firstBonus + 6 * (bonusCount - 1) : -1;
    int nextBonus = bonusCount > 0 ? terms.firstBonus : -1;  // the next bonus month within the term
    // The next five-year review month (they follow every 60 months from firstReview); −1: none.
    int nextReview = terms.review == PaymentReview::FiveYear ? terms.firstReview : -1;
    const bool onRateChange = terms.review == PaymentReview::OnRateChange;
    bool bonusReviewCapped = false;    // a five-year review waits for the next bonus payment
    bool bonusReviewUncapped = false;  // the end of the fixed period does
    auto nextRecompute = terms.recompute.begin();
    // The month of the monthly part's last payment: n − 1 unless an early repayment shortened it.
    int monthlyEnd = n - 1;
    const std::vector<LedgerPrepayment>& prepayments = terms.prepayments;
    std::size_t nextPrepayment = 0;
    if (applied != nullptr) applied->assign(prepayments.size(), PrepaymentApplied{});
    LedgerMonth* row = rows.data();
    for (int t = 0; t < n; ++t, ++row) {
        const MilliPercent rate = rates[static_cast<std::size_t>(t)];
        const bool fiveYearReview = t == nextReview;
        if (fiveYearReview) nextReview += 60;
        bool periodEnd = t == terms.fixedPeriodEnd;
        while (nextRecompute != terms.recompute.end() && *nextRecompute <= t) {
            periodEnd = periodEnd || *nextRecompute == t;
            ++nextRecompute;
        }

        const bool monthlyOwing = !monthly.Settled();
        if (!monthly.started) {
            const bool moved = onRateChange && terms.rateBefore && rate != *terms.rateBefore;
            monthly.payment = terms.monthly.payment && !moved ? *terms.monthly.payment : LevelPayment(monthly.balance, rate, n, 12);
            monthly.started = true;
        } else if (periodEnd || (onRateChange && rate != monthly.lastRate)) {
            monthly.payment = LevelPayment(monthly.balance + monthly.unpaid, rate, monthlyEnd + 1 - t, 12);
        } else if (fiveYearReview) {
            monthly.payment = Capped(LevelPayment(monthly.balance + monthly.unpaid, rate, monthlyEnd + 1 - t, 12),
                                     monthly.payment);
        }
        monthly.lastRate = rate;
        bonusReviewCapped = bonusReviewCapped || fiveYearReview;
        bonusReviewUncapped = bonusReviewUncapped || periodEnd;
        row->rate = rate;
        row->monthlyInForce = monthlyOwing ? monthly.payment : 0;

        Split split;
        row->monthlyPayment = Pay(monthly, rate, 1, t == monthlyEnd, split);
        // What was paid: a payment in force larger than what is owed repays the part and no more.
        if (t < monthlyEnd && monthlyOwing) totals.maxPayment = std::max(totals.maxPayment, row->monthlyPayment);

        row->bonusMonth = t == nextBonus;
        row->bonusPayment = 0;
        if (row->bonusMonth) {
            nextBonus = t < lastBonus ? t + 6 : -1;
            const int left = (lastBonus - t) / 6 + 1;
            const bool first = !bonus.started;
            if (first) {
                const bool moved = onRateChange && terms.rateBefore && rate != *terms.rateBefore;
                bonus.payment = terms.bonus.payment && !moved ? *terms.bonus.payment : LevelPayment(bonus.balance, rate, left, 2);
                bonus.started = true;
                // A running loan reviewed before its first bonus month here: the statement's
                // bonus payment is reviewed at that bonus payment, as any later one would be.
                if (bonusReviewCapped) {
                    bonus.payment = Capped(LevelPayment(bonus.balance + bonus.unpaid, rate, left, 2), bonus.payment);
                }
            } else if (bonusReviewUncapped || (onRateChange && rate != bonus.lastRate)) {
                bonus.payment = LevelPayment(bonus.balance + bonus.unpaid, rate, left, 2);
            } else if (bonusReviewCapped) {
                bonus.payment = Capped(LevelPayment(bonus.balance + bonus.unpaid, rate, left, 2), bonus.payment);
            }
            bonusReviewCapped = false;
            bonusReviewUncapped = false;
            bonus.lastRate = rate;
            const int months = first && terms.newLoan ? std::min(t + 1, 6) : 6;
            row->bonusPayment = Pay(bonus, rate, months, t == lastBonus, split);
        }

        row->prepaid = 0;
        for (; nextPrepayment < prepayments.size() && prepayments[nextPrepayment].month <= t; ++nextPrepayment) {
            const LedgerPrepayment& prepayment = prepayments[nextPrepayment];
            if (prepayment.month < t) continue;
            const std::int64_t owed = monthly.balance + monthly.unpaid + bonus.balance + bonus.unpaid;
            const std::int64_t monthlyOwed = monthly.balance + monthly.unpaid;
            const std::int64_t bonusBalance = bonus.balance;
            std::int64_t left = std::max<std::int64_t>(prepayment.amount, 0);
            left = Take(monthly.unpaid, left);
            left = Take(bonus.unpaid, left);
            left = Take(monthly.balance, left);
            left = Take(bonus.balance, left);
            row->prepaid += std::min(std::max<std::int64_t>(prepayment.amount, 0), owed);
            if (!monthly.Settled() && monthly.balance + monthly.unpaid != monthlyOwed) {
                if (prepayment.kind == PrepaymentKind::Lower) {
                    monthly.payment = LevelPayment(monthly.balance + monthly.unpaid, rate, monthlyEnd - t, 12);
                } else {
                    monthlyEnd = ShortenedEnd(monthly, rate, t, monthlyEnd);
                }
            }
            if (!bonus.Settled() && bonus.balance != bonusBalance) {
                const int bonusLeft = nextBonus >= 0 ? (lastBonus - nextBonus) / 6 + 1 : 0;
                bonus.payment = LevelPayment(bonus.balance + bonus.unpaid, rate, bonusLeft, 2);
                bonus.started = true;
                bonus.lastRate = rate;
            }
            if (applied != nullptr) {
                PrepaymentApplied& met = (*applied)[nextPrepayment];
                met.owed = owed;
                met.lastMonth = std::max(monthly.Settled() ? -1 : monthlyEnd, bonus.Settled() ? -1 : lastBonus);
                // Repaid in full: the loan ends with this month's payments, or ended before.
                if (met.lastMonth < 0) met.lastMonth = row->Payment() > 0 ? t : totals.paidOff - 1;
            }
        }

        row->interest = split.interest;
        row->principal = split.principal;
        row->unpaid = monthly.unpaid + bonus.unpaid;
        row->balance = monthly.balance + bonus.balance;
        const std::int64_t paid = row->monthlyPayment + row->bonusPayment;
        totals.total += paid;
        if (paid > 0) totals.paidOff = t + 1;
        totals.maxUnpaid = std::max(totals.maxUnpaid, row->unpaid);
    }
    if (n > 0) totals.final = rows.back().Payment();
    if (!prepayments.empty()) {
        totals.final = totals.paidOff > 0 ? rows[static_cast<std::size_t>(totals.paidOff - 1)].Payment() : 0;
        if (applied != nullptr) {
            // Beyond the term: nothing was owed then, and the loan had ended.
            for (std::size_t k = nextPrepayment; k < prepayments.size(); ++k) (*applied)[k] = {0, totals.paidOff - 1};
        }
    }
    return totals;
}

}  // namespace tavrelo
