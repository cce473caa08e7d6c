// The program's figures against the textbook closed forms over the valid domain sweep. The
// evaluation order the program must keep may move a floored figure by one yen where the
// exact value lies that close to a whole yen; more than one yen is a fault.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "sim_result.h"
#include "sweep_report.h"
#include "textbook_loan.h"
#include "valid_domain.h"

namespace tavrelo {
namespace {

// Closer than this to a whole number, the rounded-up period count may go either way.
constexpr long double kWholeTolerance = 1e-6L;

struct Deviations {
    long double payment = 0;         // largest |program - exact| of a payment, yen
    long double flooredPayment = 0;  // largest |floor(program) - floor(exact)|, yen
    long double balance = 0;         // largest |program - exact| of a balance, yen
    std::size_t payments = 0;        // payment figures compared
    std::size_t oneYenApart = 0;     // floored payment figures a yen from the exact one's floor
    std::size_t nearWhole = 0;       // period counts with the ratio next to a whole number
    std::size_t nearWholeApart = 0;  // of those, the ones where the program's count differs
};

TEST(TextbookCrossCheck, FiguresMatchTheClosedForms) {
    Deviations d;
    std::size_t visited = 0;
    SweepReport report;

    ForEachSweepInput([&](const SimInput& in) {
        ++visited;
        const SimValues v = CalcSimValues(in);
        const TextbookFigures t = Textbook(in);

        auto payment = [&](const char* name, double got, long double exact) {
            ++d.payments;
            d.payment = std::max(d.payment, std::fabs(got - exact));
            const long double floored = std::fabs(std::floor(got) - std::floor(exact));
            d.flooredPayment = std::max(d.flooredPayment, floored);
            if (floored == 1) ++d.oneYenApart;
            if (floored > 1) {
                std::ostringstream s;
                s << std::setprecision(21) << name << " " << got << ", exact " << exact;
                report(in, s.str());
            }
        };
        payment("MonPay", v.MonPay, t.monPay);
        payment("BnsPay", v.BnsPay, t.bnsPay);
        payment("NewMonPay", v.NewMonPay, t.newMonPay);
        payment("NewBnsPay", v.NewBnsPay, t.newBnsPay);

        for (auto [got, exact] :
             {std::pair{v.RestDebtMon, t.restDebtMon}, std::pair{v.RestDebtBns, t.restDebtBns}}) {
            d.balance = std::max(d.balance, std::fabs(got - exact));
            if (std::fabs(got - exact) > 1) report(in, "balance " + std::to_string(got));
        }
        if (v.RestMon != t.restMon || v.RestBns != t.restBns) {
            report(in, "remaining counts " + std::to_string(v.RestMon) + "/" +
                           std::to_string(v.RestBns) + ", expected " + std::to_string(t.restMon) +
                           "/" + std::to_string(t.restBns));
        }
        const bool sameCount = v.NewTrm == std::ceil(t.newPeriods);
        if (std::fabs(t.newPeriods - std::round(t.newPeriods)) < kWholeTolerance) {
            ++d.nearWhole;
            if (!sameCount) ++d.nearWholeApart;
        } else if (!sameCount) {
            std::ostringstream s;
            s << std::setprecision(15) << "NewTrm " << v.NewTrm << ", exact ratio " << t.newPeriods;
            report(in, s.str());
        }
    });

    EXPECT_EQ(visited, SweepSize());
    EXPECT_EQ(report.count(), 0) << "inputs that disagree with the closed forms";

    std::ostringstream summary;
    summary << std::setprecision(3) << "textbook cross-check: " << visited << " inputs, "
            << d.payments << " payment figures; largest deviation " << double(d.payment)
            << " yen unfloored, " << double(d.flooredPayment) << " yen floored (" << d.oneYenApart
            << " floored figures a yen apart); balances within " << double(d.balance)
            << " yen; NewTrm compared in " << visited - d.nearWhole << " inputs, " << d.nearWhole
            << " ratios within 1e-6 of a whole number (" << d.nearWholeApart
            << " of them rounded up differently)";
    std::cout << summary.str() << "\n";
    RecordProperty("largest_payment_deviation_yen", std::to_string(double(d.payment)));
    RecordProperty("largest_floored_deviation_yen", std::to_string(double(d.flooredPayment)));
    RecordProperty("floored_figures_a_yen_apart", std::to_string(d.oneYenApart));
    RecordProperty("largest_balance_deviation_yen", std::to_string(double(d.balance)));
}

}  // namespace
}  // namespace tavrelo
