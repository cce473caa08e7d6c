// The month-by-month schedule of one pattern and its break-even month.
// SPDX-License-Identifier: MIT
#include "schedule.h"

#include <algorithm>

#include "annuity.h"
#include "values.h"

namespace tavrelo {

namespace {

std::int64_t WholeYen(double money) { return static_cast<std::int64_t>(Floor(money)); }

// What one loan pays: a monthly payment in its first months, a bonus payment in its first
// bonus months, both counted from the refinancing month.
struct Payments {
    std::int64_t monthly = 0;
    std::int64_t bonus = 0;
    int months = 0;
    int bonuses = 0;
};

// What a two-part level-payment loan still owes: for each part, the annuity of the payments
// still due, looked up by their count.
class TwoPartBalance {
public:
    // monthly and bonus: storage for the two tables, reused.
    TwoPartBalance(double annualRate, double monthlyPayment, std::int16_t months,
                   double bonusPayment, std::int16_t bonuses, std::vector<double>& monthly,
                   std::vector<double>& bonus)
        : monthly_(monthly), bonus_(bonus) {
        CalcBalances(annualRate / 12, monthlyPayment, months, monthly_);
        CalcBalances(annualRate / 2, bonusPayment, bonuses, bonus_);
    }

    double After(int paidMonths, int paidBonuses) const {
        return Due(monthly_, paidMonths) + Due(bonus_, paidBonuses);
    }

private:
    static double Due(const std::vector<double>& byCount, int paid) {
        const int due = static_cast<int>(byCount.size()) - 1 - paid;
        return due > 0 ? byCount[static_cast<std::size_t>(due)] : 0;
    }
    std::vector<double>& monthly_;
    std::vector<double>& bonus_;
};

// The shortened loan: the merged balance repaid monthly by the monthly-equivalent payment P at
// the monthly rate r, its last payment partial. CalcBalance(r, P, k) is the principal the first
// k payments repay; what is left of the balance grows over those k months by (1 + r)^k, which
// follows from the same figure as 1 / (1 - r * CalcBalance / (100 * P)).
class MergedBalance {
public:
    MergedBalance(double annualRate, double payment, double start, std::int16_t months,
                  std::vector<double>& repaid)
        : rate_(annualRate / 12), payment_(payment), start_(start), repaid_(repaid) {
        CalcBalances(rate_, payment, months, repaid_);
    }

    double After(int paid) const {
        if (paid + 1 >= static_cast<int>(repaid_.size())) return 0;
        const double repaid = repaid_[static_cast<std::size_t>(paid)];
        const double owed = (start_ - repaid) / (1 - rate_ * repaid / (100 * payment_));
        return std::max(owed, 0.0);
    }

private:
    double rate_, payment_, start_;
    std::vector<double>& repaid_;
};

// Storage for the balance tables of one schedule, kept by each thread from one to the next.
struct BalanceTables {
    std::vector<double> currentMonthly, currentBonus, newMonthly, newBonus;
};

}  // namespace

std::vector<ScheduleRow> BuildSchedule(const LoanAtRefinancing& loan, std::int16_t simType) {
    std::vector<ScheduleRow> rows;
    BuildSchedule(loan, simType, rows);
    return rows;
}

void BuildSchedule(const LoanAtRefinancing& loan, std::int16_t simType, std::vector<ScheduleRow>& rows) {
    thread_local BalanceTables tables;
    const SimValues& v = loan.values;
    const bool reduce = simType == ReducePayment;
    const Payments current{WholeYen(v.MonPay), WholeYen(v.BnsPay), v.RestMon, v.RestBns};
    const Payments next = reduce ? Payments{WholeYen(v.NewMonPay), WholeYen(v.NewBnsPay), v.RestMon,
                                            v.RestBns}
                                 : Payments{current.monthly, current.bonus, v.NewTrm, v.NewTrm / 6};

    const TwoPartBalance currentBalance(loan.kinri, v.MonPay, v.RestMon, v.BnsPay, v.RestBns,
                                        tables.currentMonthly, tables.currentBonus);
    const std::optional<TwoPartBalance> reducedBalance =
        reduce ? std::optional<TwoPartBalance>(std::in_place, loan.kinri2, v.NewMonPay, v.RestMon,
                                               v.NewBnsPay, v.RestBns, tables.newMonthly,
                                               tables.newBonus)
               : std::nullopt;
    const std::optional<MergedBalance> shortenedBalance =
        reduce ? std::nullopt
               : std::optional<MergedBalance>(std::in_place, loan.kinri2, v.MonPay + v.BnsPay / 6,
                                              v.RestDebtMon + v.RestDebtBns, v.NewTrm,
                                              tables.newMonthly);

    const int length = std::max(current.months, next.months);
    rows.assign(static_cast<std::size_t>(std::max(length, 0)), ScheduleRow{});
    // Months counted from year 0 January, so that division gives the calendar month.
    const int start = loan.refinancing.year * 12 + loan.refinancing.month - 1;
    int currentBonuses = 0;
    int nextBonuses = 0;
    std::int64_t difference = 0;
    for (int m = 0; m < length; ++m) {
        ScheduleRow& row = rows[static_cast<std::size_t>(m)];
        const int index = start + m;
        row.when = {index / 12, index % 12 + 1};
        const int monthIndex = row.when.year * 12 + row.when.month;
        const bool calendarBonus =
            loan.bonusPhase && ((monthIndex - *loan.bonusPhase) % 6 + 6) % 6 == 0;

        if (m < current.months) {
            row.currentMonthly = current.monthly;
            if (calendarBonus && currentBonuses < current.bonuses) {
                row.currentBonus = current.bonus;
                ++currentBonuses;
            }
        }
        if (m < next.months) {
            row.newMonthly = next.monthly;
            if (calendarBonus && nextBonuses < next.bonuses) {
                row.newBonus = next.bonus;
                ++nextBonuses;
            }
        }
        // A loan without a bonus part has bonus months on its calendar but pays nothing in them.
        row.bonusMonth = row.currentBonus > 0 || row.newBonus > 0;
        row.currentBalance = currentBalance.After(m + 1, currentBonuses);
        row.newBalance = reduce ? reducedBalance->After(m + 1, nextBonuses)
                                : shortenedBalance->After(m + 1);
        difference += row.currentMonthly + row.currentBonus - row.newMonthly - row.newBonus;
        row.difference = difference;
    }
}

std::optional<YearMonth> BreakEvenMonth(const std::vector<ScheduleRow>& schedule,
                                        std::int64_t netCost) {
    // The month after the last one whose D falls short of the net cost.
    std::size_t first = schedule.size();
    while (first > 0 && schedule[first - 1].difference >= netCost) --first;
    if (first == schedule.size()) return std::nullopt;
    return schedule[first].when;
}

}  // namespace tavrelo
