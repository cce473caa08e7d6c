// One loan run month by month as a lender's ledger runs it: a monthly part and a bonus part,
// each with its balance, its unpaid interest (未払利息) and its payment in force; interest
// floored each payment; payments reviewed by the loan's rule; each part's last payment settling
// whatever is left. The rate of every month is given, so the same ledger serves a fixed loan,
// a variable one under a rate path, and a fixed period followed by a variable rate.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "level_payment.h"

namespace tavrelo {

// When a part's payment in force is worked out again.
enum class PaymentReview {
    None,          // never: the payment of the first month holds to the end
    OnRateChange,  // whenever the rate differs from the one at the part's previous payment
    FiveYear,      // every 60 months from firstReview, a rise capped at 125 % of the old payment
};

struct LedgerPart {
    std::int64_t balance = 0;  // yen owed at the loan's first month, before its payment
    // The payment in force at the part's first payment; absent: the level payment of the
    // balance over the part's payments at that month's rate.
    std::optional<std::int64_t> payment;
};

// How an early repayment (繰上返済) reworks the monthly part: 期間短縮型 keeps the payment in
// force and moves the part's last payment earlier; 返済額軽減型 keeps the end and lowers the
// payment.
enum class PrepaymentKind { Shorten, Lower };

// An amount repaid early in month t, after that month's payments: unpaid interest first (the
// monthly part's, then the bonus part's), then the monthly part's principal, then the bonus
// part's, whose payment is then worked out again over its bonus payments left.
struct LedgerPrepayment {
    int month = 0;
    std::int64_t amount = 0;
    PrepaymentKind kind = PrepaymentKind::Shorten;
};

// What one early repayment met: what was owed after the month's payments (0 when the loan had
// ended, or the month lies beyond the term), and the month t of the loan's last payment as
// scheduled once it was repaid.
struct PrepaymentApplied {
    std::int64_t owed = 0;
    int lastMonth = -1;
};

struct LoanTerms {
    int months = 0;  // n: the monthly part pays in months t = 0 … n−1
    LedgerPart monthly;
    LedgerPart bonus;
    // The first month t (0…5) in which the bonus part pays, then every six months within the
    // term; −1: the loan has no bonus months.
    int firstBonus = -1;
    // A loan that begins at t = 0: its first bonus payment carries interest only for the months
    // since it began (t + 1). A running loan's bonus payments always carry six months.
    bool newLoan = false;
    PaymentReview review = PaymentReview::None;
    // OnRateChange, a running loan: the rate its given payments were set at. A part's first
    // payment here at another rate is worked out again, as at any later change. Absent: the
    // given payments hold at the first payment.
    std::optional<MilliPercent> rateBefore;
    int firstReview = 60;  // FiveYear: the first review month (≥ 0); reviews then follow every 60
    // The month after a fixed period: both parts' payments are worked out again there (the
    // bonus part at its first payment on or after it), uncapped. −1: none.
    int fixedPeriodEnd = -1;
    // Other months at which both parts' payments are worked out again as at fixedPeriodEnd
    // (a fixed rate's discount that ends or steps), ascending.
    std::vector<int> recompute;
    // Early repayments, in ascending months; none for a loan run as contracted.
    std::vector<LedgerPrepayment> prepayments;
};

struct LedgerMonth {
    MilliPercent rate = 0;
    bool bonusMonth = false;          // a bonus month of this loan within its term
    std::int64_t monthlyPayment = 0;  // what the monthly part paid this month
    std::int64_t bonusPayment = 0;    // what the bonus part paid (0 outside bonus months)
    std::int64_t interest = 0;        // of the payments, interest (unpaid interest settled included)
    std::int64_t principal = 0;       // of the payments, principal repaid
    std::int64_t unpaid = 0;          // unpaid interest carried after this month, both parts
    std::int64_t balance = 0;         // principal still owed after this month, both parts
    std::int64_t monthlyInForce = 0;  // the monthly part's payment in force this month
    std::int64_t prepaid = 0;         // repaid early after this month's payments

    std::int64_t Payment() const { return monthlyPayment + bonusPayment; }
    std::int64_t Owed() const { return balance + unpaid; }
};

struct LedgerTotals {
    std::int64_t total = 0;       // every payment
    // The payment of month n−1, both parts; with early repayments, that of the last month paid.
    std::int64_t final = 0;
    // The highest monthly payment paid over t = 0 … n−2 (the one in force, or what was owed
    // when that was less; with early repayments, the months before the monthly part's last
    // payment).
    std::int64_t maxPayment = 0;
    std::int64_t maxUnpaid = 0;   // the highest unpaid interest carried after any month
    int paidOff = 0;              // the months until both parts are repaid (last payment's t + 1)
};

// Runs the loan over rates[t] for t = 0 … terms.months − 1 (rates.size() ≥ months, in
// thousandths of a percent) into rows (resized to months; storage reused). applied, when given,
// gets one entry per early repayment of terms.prepayments; an amount above what is owed then
// repays only that.
LedgerTotals RunLedger(const LoanTerms& terms, std::span<const MilliPercent> rates,
                       std::vector<LedgerMonth>& rows, std::vector<PrepaymentApplied>* applied = nullptr);

// The number of bonus months from firstBonus on, every six months, within months.
int BonusPaymentCount(int firstBonus, int months);

}  // namespace tavrelo
