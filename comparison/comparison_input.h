// A comparison of refinancing offers, as the homeowner gives it: the current loan from the
// lender's statement, the current lender's costs, up to eight offers, up to eight rate
// scenarios and, optionally, the housing-loan tax credit. Values are already read and checked
// (see comparison_document.h); rates are in thousandths of a percent, amounts in yen.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar_month.h"
#include "level_payment.h"
#include "loan_ledger.h"
#include "tax_credit_rules.h"

namespace tavrelo {

enum class RateKind { Fixed, Variable, FixedPeriod };
enum class ReviewRuleKind { FiveYear, Recompute };

// A fee given either in yen or as a percentage of the balance (thousandths of a percent).
struct Fee {
    bool percent = false;
    std::int64_t yen = 0;
    std::int32_t milliPercent = 0;  // 2.3 % is 2300
};

// The costs of refinancing that may be borrowed in the new loan: an offer's own fees and the
// current lender's early-repayment fee (the guarantee's refund is never borrowed).
enum class CostItem { Handling, Guarantee, Registration, Stamp, Early };
inline constexpr int kCostItems = 5;

// Which of an offer's costs are borrowed in the new loan; the rest are paid in cash.
class BorrowedCosts {
public:
    constexpr BorrowedCosts() = default;
    static constexpr BorrowedCosts All() { return BorrowedCosts(kAll); }
    static constexpr BorrowedCosts None() { return {}; }

    constexpr bool Has(CostItem item) const { return (bits_ & Bit(item)) != 0; }
    constexpr void Set(CostItem item, bool borrowed) {
        bits_ = static_cast<std::uint8_t>(borrowed ? bits_ | Bit(item) : bits_ & ~Bit(item));
    }
    constexpr bool Any() const { return bits_ != 0; }
    constexpr bool IsAll() const { return bits_ == kAll; }
    constexpr bool operator==(const BorrowedCosts&) const = default;

private:
    static constexpr std::uint8_t kAll = (1U << kCostItems) - 1U;
    explicit constexpr BorrowedCosts(std::uint8_t bits) : bits_(bits) {}
    static constexpr std::uint8_t Bit(CostItem item) { return static_cast<std::uint8_t>(1U << static_cast<int>(item)); }
    std::uint8_t bits_ = 0;
};

struct CurrentLoan {
    std::int64_t balance = 0;       // both parts, as of the refinancing month before its payment
    std::int64_t bonusBalance = 0;  // of which repaid through bonus payments
    int months = 0;                 // N: payments left, the refinancing month counted
    MilliPercent rate = 0;
    RateKind kind = RateKind::Fixed;
    ReviewRuleKind rule = ReviewRuleKind::FiveYear;  // Variable, and FixedPeriod after its period
    int bonusMonth = 0;                        // 1-12; 0 when there is no bonus part
    std::optional<MonthIndex> reset;           // Variable + FiveYear: the next review month
    std::optional<std::int64_t> payment;       // the payments in force, as on the statement
    std::optional<std::int64_t> bonusPayment;
    // FixedPeriod: the last month at `rate` (refinance … refinance + months − 2), and the rate
    // from the month after if nothing changes.
    MonthIndex fixedUntil = 0;
    MilliPercent afterRate = 0;
    // The month of the loan's first payment, for the tax credit's ten-year rule.
    std::optional<MonthIndex> firstPayment;
};

struct CurrentCosts {
    std::int64_t early = 0;   // 繰上返済手数料
    std::int64_t refund = 0;  // 保証料の戻り
};

// A discounted period of an offer: `less` comes off the rate in force for `months` months.
struct Discount {
    int months = 0;
    MilliPercent less = 0;
};

// What a lender asks before it lends: defaults as most lenders publish them.
struct Eligibility {
    int ageLimit = 80;                // the borrower's age at the last payment, in whole years
    int maxYears = 35;                // the longest term
    MilliPercent screeningRate = 3000;  // the rate the repayment ratio is worked out at
    MilliPercent maxRatio = 35'000;     // the highest yearly payments, in thousandths of a percent of income
};

struct Offer {
    std::string name;
    RateKind kind = RateKind::Fixed;
    MilliPercent rate = 0;  // FixedPeriod: the rate during the fixed period
    int months = 0;         // the new loan's term
    bool monthsAsCurrent = false;  // the term left out: as many payments as the current loan has left
    int fixedYears = 0;     // FixedPeriod only
    MilliPercent afterRate = 0;  // FixedPeriod only: the rate after the period if nothing changes
    ReviewRuleKind rule = ReviewRuleKind::FiveYear;  // Variable, and FixedPeriod after its period
    MilliPercent addOn = 0;  // added to every month's rate
    Fee handling;
    Fee guarantee;
    std::int64_t registration = 0;
    std::optional<std::int64_t> stamp;  // absent: the stamp-duty table on the contract amount
    BorrowedCosts financed;             // the costs borrowed in the monthly part
    std::vector<Discount> discounts;    // one after another from the first payment; at most 8
    Eligibility eligibility;
};

// An alternative to refinancing: the current loan kept, with an amount repaid early at the
// refinancing month after its payment, and again every `every` months, `times` in all.
struct Prepayment {
    std::string name;
    std::int64_t amount = 0;  // yen each time (for "cash", the cash of offer `like`)
    std::optional<int> like;  // the amount is the cash this offer costs today
    PrepaymentKind kind = PrepaymentKind::Shorten;
    std::int64_t fee = 0;     // the lender's fee, each time
    int every = 0;            // months between the repayments; 0 when there is one
    int times = 1;
};

struct RateChange {
    MonthIndex from = 0;
    MilliPercent delta = 0;  // cumulative with the earlier changes
};

struct RateScenario {
    std::string name;
    std::vector<RateChange> changes;
};

// The house the credit is for, when the figures come from the rule (tax_credit_rules.h).
struct TaxHouse {
    HouseFacts facts;                            // consumption tax as given or its default
    std::optional<std::int64_t> buildingPrice;   // without the consumption tax
};

struct TaxCredit {
    int moveIn = 0;                    // the year moved in
    int years = 0;                     // 13 for a new house, 10 for an existing one
    MilliPercent rate = 0;             // 700 for 0.7 %
    std::int64_t limit = 0;            // the balance limit of the house's kind
    std::optional<std::int64_t> cap;   // the tax there is to credit against each year
    std::optional<MonthIndex> moveInMonth = std::nullopt;  // when the month was given ("YYYY-MM")
    std::optional<TaxHouse> house = std::nullopt;  // the house form: the figures above are the rule's
    bool laterYearsByPrice = false;    // years 11–13 also at most 2 % of the building's price ÷ 3
};

// The borrower, for whether an offer can be had at all.
struct Borrower {
    MonthIndex birth = 0;     // the birth month; a birthday counts from its first day
    std::int64_t income = 0;  // yearly income, yen
};

struct ComparisonInput {
    MonthIndex refinance = 0;
    CurrentLoan current;
    CurrentCosts costs;
    std::vector<Offer> offers;        // 1-8
    std::vector<Prepayment> prepayments;  // 0-4
    std::vector<RateScenario> scenarios;  // 1-8
    std::optional<TaxCredit> tax;
    std::optional<Borrower> borrower;
};

}  // namespace tavrelo
