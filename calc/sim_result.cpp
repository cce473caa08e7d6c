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

}  // namespace

namespace {

// Growth factors one calculation needs, in the order FromGrowth takes them.
constexpr std::size_t kFactorCount = 6;
// Calculations whose chains run side by side in one call.
constexpr std::size_t kSideBySide = 4;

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
    auto put = [&cells](ResultRow row, std::size_t column, double value, std::string_view pattern) {
        cells[static_cast<std::size_t>(row)][column] = ResultCell{value, pattern};
    };
    auto zero = [&cells](ResultRow row, std::size_t column) {
        cells[static_cast<std::size_t>(row)][column] = ResultCell{};
    };
    put(ResultRow::PayMon, 0, monPay, kMoney);
    put(ResultRow::PayBns, 0, bnsPay, kMoney);
    put(ResultRow::PayTrmYer, 0, v.RestMon / 12, kCount);
    put(ResultRow::PayTrmMon, 0, v.RestMon % 12, kCount);
    put(ResultRow::PayAll, 0, total, kTotal);

    if (simType == ReducePayment) {
        const double newMonPay = Floor(v.NewMonPay);
        const double newBnsPay = Floor(v.NewBnsPay);
        put(ResultRow::PayMon, 1, newMonPay, kMoney);
        put(ResultRow::PayBns, 1, newBnsPay, kMoney);
        put(ResultRow::PayTrmYer, 1, v.RestMon / 12, kCount);
        put(ResultRow::PayTrmMon, 1, v.RestMon % 12, kCount);
        put(ResultRow::PayAll, 1, newMonPay * restMon + newBnsPay * restBns, kTotal);

        put(ResultRow::PayMon, 2, monPay - newMonPay, kMoney);
        put(ResultRow::PayBns, 2, bnsPay - newBnsPay, kMoney);
        zero(ResultRow::PayTrmYer, 2);
        zero(ResultRow::PayTrmMon, 2);
        put(ResultRow::PayAll, 2, (monPay - newMonPay) * restMon + (bnsPay - newBnsPay) * restBns,
            kTotal);
    } else {
        // Integer division and remainder truncate toward zero, so a longer new term shows as
        // negative years and months alike.
        const int saved = v.RestMon - v.NewTrm;
        const double newTotal = monPay * v.NewTrm + bnsPay * (v.NewTrm / 6);
        put(ResultRow::PayMon, 1, monPay, kMoney);
        put(ResultRow::PayBns, 1, bnsPay, kMoney);
        put(ResultRow::PayTrmYer, 1, v.NewTrm / 12, kCount);
        put(ResultRow::PayTrmMon, 1, v.NewTrm % 12, kCount);
        put(ResultRow::PayAll, 1, newTotal, kTotal);

        zero(ResultRow::PayMon, 2);
        zero(ResultRow::PayBns, 2);
        put(ResultRow::PayTrmYer, 2, saved / 12, kCount);
        put(ResultRow::PayTrmMon, 2, saved % 12, kCount);
        put(ResultRow::PayAll, 2, total - newTotal, kTotal);
    }
    return cells;
}

SimResult CalcSimResult(const SimInput& in) { return FormatSimResult(CalcSimValues(in), in.SimType); }

SimResult FormatSimResult(const SimValues& v, std::int16_t simType) {
    const ResultCells cells = CalcResultCells(v, simType);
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
