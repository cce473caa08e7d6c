// The figures of a loan's month in a comparison, one table of them: what each is called, in
// what unit, and what it is in a month. The schedules' CSV and the window's schedule of a loan
// take their columns from it.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "loan_ledger.h"

namespace tavrelo {

// In the order the CSV writes them after the scenario, the loan, the year and the month, and
// the window shows those it shows after the month.
enum class LoanFigure { Rate, Payment, BonusPayment, Interest, Principal, Unpaid, Balance, Credit, Prepaid };

enum class LoanFigureUnit {
    Percent,  // thousandths of a percent: the CSV writes "1.500", the window "1.5"
    Yen,
};

struct LoanColumn {
    LoanFigure figure;
    // The name, the CSV's header; the CSV puts "(%)" after a percentage's, the window's table
    // 「（％）」 or 「（円）」 after every one it shows.
    std::string_view name;
    LoanFigureUnit unit;
    // The figure in the month; `credit` is the tax credit the loan earns in it (each December's).
    std::int64_t (*value)(const LedgerMonth& row, std::int64_t credit);
    bool inTable = true;       // the window's table shows it (what a month repaid early it shows by the month)
    bool onlyEarly = false;    // written only for a document with early repayments
};

inline constexpr std::array<LoanColumn, 9> kLoanColumns = {{
    {LoanFigure::Rate, "金利", LoanFigureUnit::Percent,
     [](const LedgerMonth& r, std::int64_t) -> std::int64_t { return r.rate; }},
    {LoanFigure::Payment, "返済額", LoanFigureUnit::Yen, [](const LedgerMonth& r, std::int64_t) { return r.Payment(); }},
    {LoanFigure::BonusPayment, "うちボーナス返済額", LoanFigureUnit::Yen,
     [](const LedgerMonth& r, std::int64_t) { return r.bonusPayment; }, false},
    {LoanFigure::Interest, "利息", LoanFigureUnit::Yen, [](const LedgerMonth& r, std::int64_t) { return r.interest; }},
    {LoanFigure::Principal, "元金", LoanFigureUnit::Yen, [](const LedgerMonth& r, std::int64_t) { return r.principal; }},
    {LoanFigure::Unpaid, "未払利息", LoanFigureUnit::Yen, [](const LedgerMonth& r, std::int64_t) { return r.unpaid; }},
    {LoanFigure::Balance, "残高", LoanFigureUnit::Yen, [](const LedgerMonth& r, std::int64_t) { return r.balance; }},
    {LoanFigure::Credit, "住宅ローン控除", LoanFigureUnit::Yen,
     [](const LedgerMonth&, std::int64_t credit) { return credit; }, false},
    {LoanFigure::Prepaid, "繰上返済", LoanFigureUnit::Yen, [](const LedgerMonth& r, std::int64_t) { return r.prepaid; },
     false, true},
}};

constexpr const LoanColumn& ColumnOf(LoanFigure figure) { return kLoanColumns[static_cast<std::size_t>(figure)]; }

}  // namespace tavrelo
