// A comparison's schedules as CSV bytes.
// SPDX-License-Identifier: MIT
#include "comparison_csv.h"

#include <string_view>

#include "loan_columns.h"
#include "schedule_csv.h"
#include "visible_text.h"

namespace tavrelo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeader = "シナリオ,借入,年,月";
constexpr std::string_view kCurrentLoanName = "現在の借入";

void AppendNumber(std::string& out, std::int64_t value) {
    out += ',';
    out += std::to_string(value);
}

// 1.5 % as "1.500".
void AppendRate(std::string& out, MilliPercent rate) {
    out += ',';
    if (rate < 0) {
        out += '-';
        rate = -rate;
    }
    out += std::to_string(rate / 1000);
    out += '.';
    out += std::to_string(rate % 1000 + 1000).substr(1);
}

// An early repayment's rows end with its last payment; a document with early repayments has a
// column of what each month repaid early.
void AppendLoan(std::string& out, const ComparisonInput& input, const std::string& scenarioName,
                std::string_view loanName, int scenario, int offer, ComparisonCsvScratch& scratch) {
    PrepareLoan(input, scenario, offer, scratch.run);
    const LedgerTotals totals = RunLedger(scratch.run.terms, scratch.run.rates, scratch.rows);
    MonthlyCredits(input, offer, scratch.run, scratch.rows, scratch.credits);
    const bool early = !input.prepayments.empty();
    if (!scratch.run.terms.prepayments.empty()) scratch.rows.resize(static_cast<std::size_t>(totals.paidOff));
    std::string prefix;
    AppendCsvText(prefix, scenarioName);
    prefix += ',';
    AppendCsvText(prefix, loanName);
    for (std::size_t t = 0; t < scratch.rows.size(); ++t) {
        const LedgerMonth& row = scratch.rows[t];
        const MonthIndex month = input.refinance + static_cast<MonthIndex>(t);
        out += prefix;
        AppendNumber(out, YearOf(month));
        AppendNumber(out, MonthOf(month));
        for (const LoanColumn& column : kLoanColumns) {
            if (column.onlyEarly && !early) continue;
            const std::int64_t value = column.value(row, scratch.credits[t]);
            if (column.unit == LoanFigureUnit::Percent) {
                AppendRate(out, static_cast<MilliPercent>(value));
            } else {
                AppendNumber(out, value);
            }
        }
        out += kLineEnd;
    }
}

}  // namespace

void AppendCsvText(std::string& out, std::string_view text) {
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) !=
                                              std::string_view::npos;
    const bool quoted = text.find_first_of(",\"\r\n\t") != std::string_view::npos;
    if (quoted) out += '"';
    if (formula) out += '\'';
    // Line ends and tabs are data in a quoted field; any other control character (a NUL saved
    // as \u0000) is written as its picture rather than as the byte.
    for (char c : WithControlPictures(text, "\r\n\t")) {
        if (c == '"') out += '"';
        out += c;
    }
    if (quoted) out += '"';
}

void AppendComparisonCsv(std::string& out, const ComparisonInput& input,
                         ComparisonCsvScratch& scratch) {
    out += kHeader;
    for (const LoanColumn& column : kLoanColumns) {
        if (column.onlyEarly && input.prepayments.empty()) continue;
        out += ',';
        out += column.name;
        if (column.unit == LoanFigureUnit::Percent) out += "(%)";
    }
    out += kLineEnd;
    for (std::size_t j = 0; j < input.scenarios.size(); ++j) {
        const std::string& given = input.scenarios[j].name;
        const std::string scenarioName = given.empty() ? "シナリオ " + std::to_string(j + 1) : given;
        const int scenario = static_cast<int>(j);
        AppendLoan(out, input, scenarioName, kCurrentLoanName, scenario, -1, scratch);
        for (std::size_t i = 0; i < input.offers.size(); ++i) {
            const std::string& name = input.offers[i].name;
            AppendLoan(out, input, scenarioName, name.empty() ? "案 " + std::to_string(i + 1) : name,
                       scenario, static_cast<int>(i), scratch);
        }
        for (std::size_t p = 0; p < input.prepayments.size(); ++p) {
            const std::string& name = input.prepayments[p].name;
            AppendLoan(out, input, scenarioName, name.empty() ? "繰上返済 " + std::to_string(p + 1) : name, scenario,
                       static_cast<int>(input.offers.size() + p), scratch);
        }
    }
}

void AppendComparisonCsvFailure(std::string& out, const DocumentFailure& failure) {
    AppendCsvComment(out, failure.field.empty() ? failure.message
                                                : failure.message + " (" + failure.field + ")");
}

}  // namespace tavrelo
