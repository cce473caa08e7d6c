#include "sim_result.h"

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
    v.MonPay = CalcPayment(in.Kinri / 12, (in.Debt - in.DebtBns) * 10000, monthCount);
    v.BnsPay = CalcPayment(in.Kinri / 2, in.DebtBns * 10000, bonusCount);

    // Months strictly between the contract month and the refinancing month. The checks put
    // the refinancing month inside the term, so both counts fit 16 bits.
    const std::int32_t elapsed = in.KariIdx() - in.LoanIdx() - 1;
    v.RestMon = static_cast<std::int16_t>(monthCount - elapsed);
    v.RestBns = static_cast<std::int16_t>(bonusCount - elapsed / 6);

    v.RestDebtMon = CalcBalance(in.Kinri / 12, v.MonPay, v.RestMon);
    v.RestDebtBns = CalcBalance(in.Kinri / 2, v.BnsPay, v.RestBns);
    return CalcRefinancedValues(v, in.Kinri2);
}

SimValues CalcRefinancedValues(SimValues v, double kinri2) {
    v.NewMonPay = CalcPayment(kinri2 / 12, v.RestDebtMon, v.RestMon);
    // Without a bonus payment left the level-payment formula would divide zero by zero.
    v.NewBnsPay = v.RestBns >= 1 ? CalcPayment(kinri2 / 2, v.RestDebtBns, v.RestBns) : 0;
    v.NewTrm = CalcPayTrm(kinri2 / 12, v.RestDebtMon + v.RestDebtBns, v.MonPay + v.BnsPay / 6);
    return v;
}

SimResult CalcSimResult(const SimInput& in) { return FormatSimResult(CalcSimValues(in), in.SimType); }

SimResult FormatSimResult(const SimValues& v, std::int16_t simType) {
    const double monPay = Floor(v.MonPay);
    const double bnsPay = Floor(v.BnsPay);
    const double restMon = v.RestMon;
    const double restBns = v.RestBns;
    const double total = monPay * restMon + bnsPay * restBns;

    SimResult r;
    auto put = [&r](ResultRow row, std::size_t column, std::string text) {
        r.Text(row, column) = std::move(text);
    };
    put(ResultRow::PayMon, 0, FormatNumber(monPay, kMoney));
    put(ResultRow::PayBns, 0, FormatNumber(bnsPay, kMoney));
    put(ResultRow::PayTrmYer, 0, FormatNumber(v.RestMon / 12, kCount));
    put(ResultRow::PayTrmMon, 0, FormatNumber(v.RestMon % 12, kCount));
    put(ResultRow::PayAll, 0, FormatNumber(total, kTotal));

    if (simType == ReducePayment) {
        const double newMonPay = Floor(v.NewMonPay);
        const double newBnsPay = Floor(v.NewBnsPay);
        put(ResultRow::PayMon, 1, FormatNumber(newMonPay, kMoney));
        put(ResultRow::PayBns, 1, FormatNumber(newBnsPay, kMoney));
        put(ResultRow::PayTrmYer, 1, FormatNumber(v.RestMon / 12, kCount));
        put(ResultRow::PayTrmMon, 1, FormatNumber(v.RestMon % 12, kCount));
        put(ResultRow::PayAll, 1, FormatNumber(newMonPay * restMon + newBnsPay * restBns, kTotal));

        put(ResultRow::PayMon, 2, FormatNumber(monPay - newMonPay, kMoney));
        put(ResultRow::PayBns, 2, FormatNumber(bnsPay - newBnsPay, kMoney));
        put(ResultRow::PayTrmYer, 2, "0");
        put(ResultRow::PayTrmMon, 2, "0");
        put(ResultRow::PayAll, 2,
            FormatNumber((monPay - newMonPay) * restMon + (bnsPay - newBnsPay) * restBns, kTotal));
    } else {
        // Integer division and remainder truncate toward zero, so a longer new term shows as
        // negative years and months alike.
        const int saved = v.RestMon - v.NewTrm;
        const double newTotal = monPay * v.NewTrm + bnsPay * (v.NewTrm / 6);
        put(ResultRow::PayMon, 1, FormatNumber(monPay, kMoney));
        put(ResultRow::PayBns, 1, FormatNumber(bnsPay, kMoney));
        put(ResultRow::PayTrmYer, 1, FormatNumber(v.NewTrm / 12, kCount));
        put(ResultRow::PayTrmMon, 1, FormatNumber(v.NewTrm % 12, kCount));
        put(ResultRow::PayAll, 1, FormatNumber(newTotal, kTotal));

        put(ResultRow::PayMon, 2, "0");
        put(ResultRow::PayBns, 2, "0");
        put(ResultRow::PayTrmYer, 2, FormatNumber(saved / 12, kCount));
        put(ResultRow::PayTrmMon, 2, FormatNumber(saved % 12, kCount));
        put(ResultRow::PayAll, 2, FormatNumber(total - newTotal, kTotal));
    }
    return r;
}

}  // namespace tavrelo
