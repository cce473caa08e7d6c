#pragma once
// The sweep over the valid domain: every term from 10 to 50 years, every refinancing month
// from the earliest the checks accept (seven months after the contract month) to the last
// month of the term, for a few amounts with their bonus parts and a few pairs of rates.
// SPDX-License-Identifier: MIT

#include <array>
#include <cstdint>
#include <string>

#include "sim_input.h"
#include "values.h"

namespace tavrelo {

// The current year the checks are run with; every contract year of the sweep lies within it.
inline constexpr int kSweepYear = 2002;

struct SweepAmount {
    double debt;
    double debtBns;
};
struct SweepRates {
    double kinri;
    double kinri2;
};

// Smallest and largest amounts, no bonus part, a third and exactly half.
inline constexpr std::array<SweepAmount, 4> kSweepAmounts = {{
    {100, 0},
    {800, 400},
    {3000, 1000},
    {9999, 4999.5},
}};
// The widest gap, the worked example, and new rates just below the current one at both ends.
inline constexpr std::array<SweepRates, 4> kSweepRates = {{
    {10, 1},
    {5.7, 2.375},
    {10, 9.999},
    {1.001, 1},
}};

inline constexpr int kSweepFirstTerm = 10;
inline constexpr int kSweepLastTerm = 50;
inline constexpr int kSweepFirstOffset = 7;  // months from the contract to the refinancing

// Calls visit(input) for every input of the sweep, in the reduce-payment pattern. The
// contract month moves with the term, so the refinancing months fall on every calendar month.
template <class Visit>
void ForEachSweepInput(Visit visit) {
    for (int term = kSweepFirstTerm; term <= kSweepLastTerm; ++term) {
        const int loanYear = kSweepYear - 12;
        const int loanMonth = 1 + term % 12;
        const int loanIdx = loanYear * 12 + loanMonth;
        for (int offset = kSweepFirstOffset; offset <= term * 12; ++offset) {
            const int kariIdx = loanIdx + offset;
            for (const SweepAmount amount : kSweepAmounts) {
                for (const SweepRates rates : kSweepRates) {
                    SimInput in;
                    in.Debt = amount.debt;
                    in.DebtBns = amount.debtBns;
                    in.Kinri = rates.kinri;
                    in.PayTrm = static_cast<std::int16_t>(term);
                    in.LoanYYYY = static_cast<std::int16_t>(loanYear);
                    in.LoanMM = static_cast<std::int16_t>(loanMonth);
                    in.KariYYYY = static_cast<std::int16_t>((kariIdx - 1) / 12);
                    in.KariMM = static_cast<std::int16_t>((kariIdx - 1) % 12 + 1);
                    in.Kinri2 = rates.kinri2;
                    in.SimType = ReducePayment;
                    visit(in);
                }
            }
        }
    }
}

// Number of inputs ForEachSweepInput visits: the months of every term less the six after the
// contract, times the amounts and the rate pairs.
constexpr std::size_t SweepSize() {
    std::size_t months = 0;
    for (int term = kSweepFirstTerm; term <= kSweepLastTerm; ++term) {
        months += static_cast<std::size_t>(term * 12 - kSweepFirstOffset + 1);
    }
    return months * kSweepAmounts.size() * kSweepRates.size();
}

inline std::string Describe(const SimInput& in) {
    return "term " + std::to_string(in.PayTrm) + ", contract " + std::to_string(in.LoanYYYY) + "-" +
           std::to_string(in.LoanMM) + ", refinancing " + std::to_string(in.KariYYYY) + "-" +
           std::to_string(in.KariMM) + ", debt " + NumberToText(in.Debt) + " (bonus " +
           NumberToText(in.DebtBns) + "), rates " + NumberToText(in.Kinri) + " -> " +
           NumberToText(in.Kinri2);
}

}  // namespace tavrelo
