#include "sim_result.h"

#include <array>

#include "annuity.h"
#include "values.h"

namespace tavrelo {

namespace {

constexpr std::string_view kMoney = "#,###,##0";
constexpr std::string_view kTotal = "###,###,##0";
constexpr std::string_view kCount = "#0";

}  // namespace

SimValues CalcSimValues(const SimInput& in) {
    SimValues v;
    const std::int16_t monthCount = static_cast<std::int16_t>(in.PayTrm * 12);
    const std::int16_t bonusCount = static_cast<std::int16_t>(in.PayTrm * 2);
    // Months strictly between the contract month and the refinancing month. The checks put
    // the refinancing month inside the term, so both counts fit 16 bits.
    const std::int32_t elapsed = in.KariIdx() - in.LoanIdx() - 1;
    v.RestMon = static_cast<std::int16_t>(monthCount - elapsed);
    v.RestBns = static_cast<std::int16_t>(bonusCount - elapsed / 6);

    // Every growth factor depends on a rate and a count alone: all six are built at once,
    // the balances' factors read off the chains of the payments'.
    const double monthly = in.Kinri / 12;
    const double halfYearly = in.Kinri / 2;
    const double newMonthly = in.Kinri2 / 12;
    const double newHalfYearly = in.Kinri2 / 2;
    const std::array<GrowthRequest, 6> requests = {{
        {monthly, monthCount},
        {halfYearly, bonusCount},
        {monthly, v.RestMon},
        {halfYearly, v.RestBns},
        {newMonthly, v.RestMon},
        {newHalfYearly, v.RestBns},
    }};
    std::array<double, 6> x;
    GrowthFactors(requests, x);

    v.MonPay = PaymentFromGrowth(monthly, (in.Debt - in.DebtBns) * 10000, x[0]);
    v.BnsPay = PaymentFromGrowth(halfYearly, in.DebtBns * 10000, x[1]);
    v.RestDebtMon = BalanceFromGrowth(monthly, v.MonPay, x[2]);
    v.RestDebtBns = BalanceFromGrowth(halfYearly, v.BnsPay, x[3]);
    v.NewMonPay = PaymentFromGrowth(newMonthly, v.RestDebtMon, x[4]);
    v.NewBnsPay = PaymentFromGrowth(newHalfYearly, v.RestDebtBns, x[5]);
    v.NewTrm = CalcPayTrm(newMonthly, v.RestDebtMon + v.RestDebtBns, v.MonPay + v.BnsPay / 6);
    return v;
}

ResultCells CalcResultCells(const SimInput& in, const SimValues& v) {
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

    if (in.SimType == ReducePayment) {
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

SimResult CalcSimResult(const SimInput& in) {
    const ResultCells cells = CalcResultCells(in, CalcSimValues(in));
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
