// A comparison's schedules as CSV for spreadsheet programs, in the plan's CSV conventions
// (UTF-8, CRLF line ends, a Japanese header row, a failure as one comment line): for each
// scenario, the current loan, each offer and each early repayment, one row per month of the
// loan's term (an early repayment's to its last payment), with the tax credit it earns in each
// December, and for a document with early repayments what each month repaid early.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "comparison.h"
#include "comparison_document.h"
#include "loan_ledger.h"

namespace tavrelo {

// What a thread keeps from one document to the next.
struct ComparisonCsvScratch {
    PreparedLoan run;
    std::vector<LedgerMonth> rows;
    std::vector<std::int64_t> credits;
};

// The header row and every loan's rows, scenario by scenario. No byte-order mark, no blank
// line. The payments of a loan's rows in a scenario add up to its total there, and the tax
// credit of its rows (each December's) to its credit.
void AppendComparisonCsv(std::string& out, const ComparisonInput& input,
                         ComparisonCsvScratch& scratch);

// One comment line "# <message> (<field>)".
void AppendComparisonCsvFailure(std::string& out, const DocumentFailure& failure);

// A text as one CSV field: quoted when it holds a comma, a quote, a line end or a tab, kept from
// being taken for a formula (a leading =, +, -, @, TAB or CR gets a ' before it), any other
// control character written as its picture (visible_text.h).
void AppendCsvText(std::string& out, std::string_view text);

}  // namespace tavrelo
