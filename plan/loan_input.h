// The current loan of a plan read from its texts, in either way, checked against the plan's
// ranges (wider than the main window's, so that today's offers fit) and brought to the
// refinancing month.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "plan_texts.h"
#include "schedule.h"
#include "sim_input.h"

namespace tavrelo {

// The plan's bounds, shared by both ways.
inline constexpr double kPlanMinRate = 0.01;  // percent a year
inline constexpr double kPlanMaxRate = 20;
inline constexpr int kPlanMaxYears = 50;       // term, and years from today
inline constexpr int kPlanMaxMonths = 600;     // remaining term

// The nine values of a statement, read as the texts say.
struct StatementInput {
    double RestDebt = 0;     // yen
    double RestDebtBns = 0;  // yen
    std::int16_t RestYer = 0;
    std::int16_t RestMon = 0;
    double Kinri = 0;
    std::int16_t BnsMM = 0;  // 0: no bonus calendar (only without a bonus part)
    std::int16_t KariYYYY = 0;
    std::int16_t KariMM = 0;
    double Kinri2 = 0;

    int RemainingMonths() const { return int{RestYer} * 12 + RestMon; }
};

StatementInput ReadStatementInput(const LoanTexts& texts);
LoanTexts NormalisedTexts(const StatementInput& input);

// Bonus months among the remaining months from the refinancing month on.
int BonusMonthsWithin(const StatementInput& input);

// The first failing check of either way, in field order, or none.
std::optional<PlanFailure> CheckPlanContract(const SimInput& input, int currentYear);
std::optional<PlanFailure> CheckPlanStatement(const StatementInput& input, int currentYear);

// Both take an input that passed its check.
LoanAtRefinancing ContractLoan(const SimInput& input);
LoanAtRefinancing StatementLoan(const StatementInput& input);

// Reads the texts of the way as ReadBoxTexts leaves them (plain digits), writes their
// normalised form into written (which may be texts itself), checks them and, when they pass,
// fills loan.
std::optional<PlanFailure> ReadLoan(LoanWay way, const LoanTexts& texts, int currentYear,
                                    LoanTexts& written, LoanAtRefinancing& loan);

}  // namespace tavrelo
