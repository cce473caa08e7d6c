// The refinancing simulation and its result table.
// SPDX-License-Identifier: MIT

#include "sim_result.h"

#include <algorithm>
#include <array>
#include <span>

#include "annuity.h"
#include "values.h"

namespace tavrelo {

namespace {

constexpr std::string_view kMoney = "#,###,##0";
constexpr std::string_view kTotal = "###,###,##0";
constexpr std::string_view kCount = "#0";

ResultCell Money(double yen) { return {yen, kMoney}; }
ResultCell Total(double yen) { return {yen, kTotal}; }
// The years and the months of a term of `months` months. Integer division and remainder
// truncate toward zero, so a negative term (a longer new one) shows as negative years and
// months alike.
ResultCell Years(int months) { return {static_cast<double>(months / 12), kCount}; }
ResultCell Months(int months) { return {static_cast<double>(months % 12), kCount}; }
constexpr ResultCell kZero{};  // shown as "0"

// One column of the result table, top to bottom.
struct ResultColumn {
    ResultCell payMon, payBns, payTrmYer, payTrmMon, payAll;
};

void PutColumn(ResultCells& cells, std::size_t column, const ResultColumn& c) {
    auto at = [&cells, column](ResultRow row) -> ResultCell& {
        return cells[static_cast<std::size_t>(row)][column];
    };
    at(ResultRow::PayMon) = c.payMon;
    at(ResultRow::PayBns) = c.payBns;
    at(ResultRow::PayTrmYer) = c.payTrmYer;
    at(ResultRow::PayTrmMon) = c.payTrmMon;
    at(ResultRow::PayAll) = c.payAll;
}

}  // namespace

namespace {

// Growth factors one calculation needs, in the order FromGrowth takes them.
constexpr std::size_t kFactorCount = 6;
// Calculations whose growth factors are computed in one call: enough for many factors of
// like counts to run side by side.
constexpr std::size_t kSideBySide = 64;

struct Rates {
    double monthly, halfYearly, newMonthly, newHalfYearly;
};

Rates RatesOf(const SimInput& in) {
    return {in.Kinri / 12, in.Kinri / 2, in.Kinri2 / 12, in.Kinri2 / 2};
}

// The counts, and the requests for every growth factor: each depends on a rate and a count
// alone, so the balances' factors are read off the chains of the payments'.
SimValues Counts(const SimInput& in, std::span<GrowthRequest, kFactorCount> requests) {
    SimValues v;
    const std::int16_t monthCount = static_cast<std::int16_t>(in.PayTrm * 12);
    const std::int16_t bonusCount = static_cast<std::int16_t>(in.PayTrm * 2);
    // Months strictly between the contract month and the refinancing month. The checks put
    // the refinancing month inside the term, so both counts fit 16 bits.
    const std::int32_t elapsed = in.KariIdx() - in.LoanIdx() - 1;
    v.RestMon = static_cast<std::int16_t>(monthCount - elapsed);
    v.RestBns = static_cast<std::int16_t>(bonusCount - elapsed / 6);
    const Rates r = RatesOf(in);
    requests[0] = {r.monthly, monthCount};
    requests[1] = {r.halfYearly, bonusCount};
    requests[2] = {r.monthly, v.RestMon};
    requests[3] = {r.halfYearly, v.RestBns};
    requests[4] = {r.newMonthly, v.RestMon};
    requests[5] = {r.newHalfYearly, v.RestBns};
    return v;
}

void FromGrowth(const SimInput& in, std::span<const double, kFactorCount> x, SimValues& v) {
    const Rates r = RatesOf(in);
    v.MonPay = PaymentFromGrowth(r.monthly, (in.Debt - in.DebtBns) * 10000, x[0]);
    v.BnsPay = PaymentFromGrowth(r.halfYearly, in.DebtBns * 10000, x[1]);
    v.RestDebtMon = BalanceFromGrowth(r.monthly, v.MonPay, x[2]);
    v.RestDebtBns = BalanceFromGrowth(r.halfYearly, v.BnsPay, x[3]);
    v.NewMonPay = PaymentFromGrowth(r.newMonthly, v.RestDebtMon, x[4]);
    // Without a bonus payment left the level-payment formula would divide zero by zero.
    v.NewBnsPay = v.RestBns >= 1 ? PaymentFromGrowth(r.newHalfYearly, v.RestDebtBns, x[5]) : 0;
    v.NewTrm = CalcPayTrm(r.newMonthly, v.RestDebtMon + v.RestDebtBns, v.MonPay + v.BnsPay / 6);
}

}  // namespace

SimValues CalcSimValues(const SimInput& in) {
    SimValues v;
    CalcSimValues({&in, 1}, {&v, 1});
    return v;
}

void CalcSimValues(std::span<const SimInput> inputs, std::span<SimValues> values) {
    std::array<GrowthRequest, kFactorCount * kSideBySide> requests;
    std::array<double, kFactorCount * kSideBySide> x;
    while (!inputs.empty()) {
        const std::size_t n = std::min(inputs.size(), kSideBySide);
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = Counts(inputs[i], std::span(requests).subspan(i * kFactorCount).first<kFactorCount>());
        }
        GrowthFactors(std::span(requests).first(n * kFactorCount), std::span(x).first(n * kFactorCount));
        for (std::size_t i = 0; i < n; ++i) {
            FromGrowth(inputs[i], std::span(x).subspan(i * kFactorCount).first<kFactorCount>(), values[i]);
        }
        inputs = inputs.subspan(n);
        values = values.subspan(n);
    }
}

SimValues CalcRefinancedValues(SimValues v, double kinri2) {
    v.NewMonPay = CalcPayment(kinri2 / 12, v.RestDebtMon, v.RestMon);
    // Without a bonus payment left the level-payment formula would divide zero by zero.
    v.NewBnsPay = v.RestBns >= 1 ? CalcPayment(kinri2 / 2, v.RestDebtBns, v.RestBns) : 0;
    v.NewTrm = CalcPayTrm(kinri2 / 12, v.RestDebtMon + v.RestDebtBns, v.MonPay + v.BnsPay / 6);
    return v;
}

ResultCells CalcResultCells(const SimValues& v, std::int16_t simType) {
    const double monPay = Floor(v.MonPay);
    const double bnsPay = Floor(v.BnsPay);
    const double restMon = v.RestMon;
    const double restBns = v.RestBns;
    const double total = monPay * restMon + bnsPay * restBns;

    ResultCells cells;
    PutColumn(cells, 0,
              {Money(monPay), Money(bnsPay), Years(v.RestMon), Months(v.RestMon), Total(total)});

    if (simType == ReducePayment) {
        const double newMonPay = Floor(v.NewMonPay);
        const double newBnsPay = Floor(v.NewBnsPay);
        PutColumn(cells, 1,
                  {Money(newMonPay), Money(newBnsPay), Years(v.RestMon), Months(v.RestMon),
                   Total(newMonPay * restMon + newBnsPay * restBns)});
        PutColumn(cells, 2,
                  {Money(monPay - newMonPay), Money(bnsPay - newBnsPay), kZero, kZero,
                   Total((monPay - newMonPay) * restMon + (bnsPay - newBnsPay) * restBns)});
    } else {
        const int saved = v.RestMon - v.NewTrm;
        const double newTotal = monPay * v.NewTrm + bnsPay * (v.NewTrm / 6);
        PutColumn(
            cells, 1,
            {Money(monPay), Money(bnsPay), Years(v.NewTrm), Months(v.NewTrm), Total(newTotal)});
        PutColumn(cells, 2, {kZero, kZero, Years(saved), Months(saved), Total(total - newTotal)});
    }
    return cells;
}

SimResult CalcSimResult(const SimInput& in) { return FormatSimResult(CalcSimValues(in), in.SimType); }

SimResult FormatSimResult(const SimValues& v, std::int16_t simType) {
    return FormatResultCells(CalcResultCells(v, simType));
}

SimResult FormatResultCells(const ResultCells& cells) {
    SimResult r;
    for (std::size_t row = 0; row < kResultRowCount; ++row) {
        for (std::size_t column = 0; column < kResultColumnCount; ++column) {
            const ResultCell& cell = cells[row][column];
            r.texts[row][column] = cell.pattern.empty() ? "0" : FormatNumber(cell.value, cell.pattern);
        }
    }
    return r;
}

}  // namespace tavrelo
