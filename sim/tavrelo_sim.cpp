// tavrelo-sim: the Calculate command, the refinancing plan and the comparison of offers without a
// window, one scenario, plan or document per input line.
// SPDX-License-Identifier: MIT

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "compare_mode.h"
#include "line_driver.h"
#include "plan_mode.h"
#include "scenario_mode.h"
#include "values.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrelo-sim [--today YYYY-MM] [--jobs N] < scenarios\n"
    "       tavrelo-sim --plan [--from-balance] [--today YYYY-MM] [--jobs N] < plans\n"
    "       tavrelo-sim --schedule [--from-balance] [--today YYYY-MM] [--jobs N] < plans\n"
    "       tavrelo-sim --compare [--schedule] [--jobs N] < comparisons\n"
    "       tavrelo-sim --help | --version\n"
    "\n"
    "Without options: the Calculate command. One scenario per line, ten fields separated by\n"
    "TAB, the nine input texts\n"
    "  txtDebt txtDebtBns txtKinri txtPayTrm txtLoanYYYY txtLoanMM txtKariYYYY txtKariMM "
    "txtKinri2\n"
    "then the pattern index (0 lower every payment, 1 shorten the term).\n"
    "Writes one JSON line per scenario (UTF-8):\n"
    "  {\"texts\":[nine normalised texts],\"result\":{\"PayMon\":[3 texts],\"PayBns\":[…],\n"
    "   \"PayTrmYer\":[…],\"PayTrmMon\":[…],\"PayAll\":[…]}}       columns: current, after, "
    "saving\n"
    "  {\"texts\":[…],\"failure\":{\"message\":\"…\",\"field\":\"txtDebt\"}}   a check failed\n"
    "  {\"error\":\"…\"}                                           a malformed line\n"
    "Example:\n"
    "  printf '800\\t400\\t5.7\\t20\\t1992\\t8\\t2002\\t8\\t2.375\\t0\\n' | tavrelo-sim --today 2002-08\n"
    "\n"
    "--plan: is refinancing worth it after its costs? Both patterns at once, with the plan's\n"
    "wider ranges (rates 0.01-20 %, amounts 1-99999 万円, terms 1-50 years). One plan per line,\n"
    "fifteen fields separated by TAB: the nine input texts as above (no pattern index), then\n"
    "six costs in yen\n"
    "  handling guarantee registration stamp early refund\n"
    "(事務手数料, 保証料, 登記費用, 印紙税, 繰上返済手数料, 保証料の戻り). An empty cost is 0, but an\n"
    "empty stamp duty is taken from the table for loan contracts; the two fees may end in \"%\"\n"
    "for a percentage of the balance at refinancing. Writes one JSON line per plan:\n"
    "  {\"texts\":[…],\"balance\":yen,\"costs\":{\"handling\":yen,…,\"refund\":yen,\"net\":yen},\n"
    "   \"plans\":[{\"result\":{…five rows…},\"net_saving\":yen,\"break_even\":\"YYYY-MM\"|null},\n"
    "            {…the shorten pattern…,\"shortens\":true|false}]}\n"
    "  {\"texts\":[…],\"failure\":{\"message\":\"…\",\"field\":\"txtKinri2\"|\"handling\"|…}}\n"
    "break_even is the first month from which the payments saved stay at or above the net\n"
    "cost; null when they never reach it. shortens is false when the new term is not shorter.\n"
    "Example:\n"
    "  printf '800\\t400\\t5.7\\t20\\t1992\\t8\\t2002\\t8\\t2.375\\t55000\\t0\\t150000\\t\\t\\t\\n' |\n"
    "    tavrelo-sim --plan --today 2002-08\n"
    "\n"
    "--plan --from-balance: the current loan from today's statement instead of the contract.\n"
    "The nine loan fields are\n"
    "  balance (yen) bonus-part (yen) years-left months-left rate bonus-month\n"
    "  refinancing-year refinancing-month new-rate\n"
    "(the remaining term counts the refinancing month; the other bonus month is six months\n"
    "after bonus-month, which may be 0 without a bonus part), then the six costs.\n"
    "Example:\n"
    "  printf '25,304,369\\t0\\t23\\t3\\t1.5\\t0\\t2025\\t4\\t0.6\\t2.2%%\\t0\\t300000\\t\\t33000\\t0\\n' |\n"
    "    tavrelo-sim --plan --from-balance --today 2025-04\n"
    "\n"
    "--schedule [--from-balance]: the same lines; writes each plan's month-by-month schedule of\n"
    "both patterns as CSV (UTF-8 with a byte-order mark, CRLF line ends): a header row, then\n"
    "per pattern and month the payments of the current and the new loan, what each still owes\n"
    "and the payments saved so far; a blank line between plans; a failure or a malformed line\n"
    "as a comment line starting with \"#\".\n"
    "Example:\n"
    "  printf '800\\t400\\t5.7\\t20\\t1992\\t8\\t2002\\t8\\t2.375\\t55000\\t0\\t150000\\t\\t\\t\\n' |\n"
    "    tavrelo-sim --schedule --today 2002-08 > schedule.csv\n"
    "\n"
    "--compare: which refinancing offer pays, and which is the most robust, if rates move?\n"
    "One JSON object per line: the refinancing month, the current loan from the lender's\n"
    "statement, its costs, 1-8 offers, 1-8 rate scenarios and, optionally, the housing-loan\n"
    "tax credit (rates in % with at most three decimals, amounts in whole yen, months\n"
    "\"YYYY-MM\"; see tavrelo-sim(1)). Writes one JSON line per document:\n"
    "  {\"current\":{\"scenarios\":[{\"total\",\"final\",\"max_payment\",\"max_unpaid\",\"credit\"}…]},\n"
    "   \"offers\":[{\"name\",\"principal\",\"costs\":{…,\"financed\",\"cash\"},\n"
    "              \"scenarios\":[{…,\"advantage\",\"break_even\"}…],\"worst\"}…],\n"
    "   \"best\":[offer per scenario],\"robust\":offer}\n"
    "  {\"error\":\"…\",\"field\":\"offers[1].handling\"}     a value failed its check\n"
    "  {\"error\":\"line N: …\"}                           not one JSON object\n"
    "Example:\n"
    "  tavrelo-sim --compare < docs/examples/compare.jsonl      (in the sources)\n"
    "\n"
    "--compare --schedule: the same documents; writes, as CSV like --schedule, every\n"
    "scenario's month-by-month rows of the current loan and of each offer: rate, payment,\n"
    "interest, principal, unpaid interest and balance.\n"
    "\n"
    "In every mode blank lines and lines starting with \"#\" are skipped, a UTF-8 byte-order\n"
    "mark at the start of a line is ignored (the input's, or each file's when files are joined\n"
    "with cat), and a malformed line's error names its line number (on standard error without\n"
    "--plan or --schedule). A line longer than 1 MiB (1048576 bytes, its LF or CRLF line end\n"
    "not counted) is answered with an error and skipped.\n"
    "--today fixes the date the year checks use (default: the system clock): a four-digit year\n"
    "and a month 1-12. A plan for a month before it is still made.\n"
    "--jobs N computes on N threads (default 1; 0: one per processor core; at most 256); the\n"
    "output is the same, in input order, whatever N.\n"
    "Exit status: 0 when every line was well formed, 1 when a line was malformed,\n"
    "2 on a usage error, 3 when reading the input or writing the output failed (the\n"
    "cause on standard error; an output file is cut back to its last complete answer and\n"
    "the count of answers it holds is said). A reader that closes the pipe early ends the\n"
    "driver by SIGPIPE, as any filter, unless SIGPIPE is ignored (then the status is 3).\n";

// A four-digit year, "-", and a month 1-12 of one or two digits.
std::optional<tavrelo::Date> ParseYearMonth(std::string_view text) {
    const std::size_t dash = text.find('-');
    const std::size_t monthDigits = text.size() - dash - 1;
    if (dash != 4 || monthDigits < 1 || monthDigits > 2) return std::nullopt;
    int year = 0;
    int month = 0;
    for (char c : text.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        year = year * 10 + (c - '0');
    }
    for (char c : text.substr(dash + 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        month = month * 10 + (c - '0');
    }
    if (month < 1 || month > 12) return std::nullopt;
    return tavrelo::Date{year, month, 1};
}

// A whole number of threads from 0 to 256; 0 stands for every core.
std::optional<unsigned> ParseJobs(std::string_view text) {
    constexpr unsigned kMaxJobs = 256;
    if (text.empty() || text.size() > 3) return std::nullopt;
    unsigned jobs = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        jobs = jobs * 10 + static_cast<unsigned>(c - '0');
    }
    if (jobs > kMaxJobs) return std::nullopt;
    return jobs == 0 ? tavrelo::AllCores() : jobs;
}

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "tavrelo-sim: %s\nTry 'tavrelo-sim --help'.\n", problem.c_str());
    return 2;
}

// Writes a text for stdout, checked: a lost --help or --version is a failure too.
int Print(std::FILE* stream, std::string_view text, int status) {
    std::fwrite(text.data(), 1, text.size(), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream)) {
        std::fprintf(stderr, "tavrelo-sim: cannot write the output: %s\n", std::strerror(errno));
        return tavrelo::kStatusIoError;
    }
    return status;
}

int Usage(std::FILE* stream, int status) { return Print(stream, kUsage, status); }

}  // namespace

int main(int argc, char** argv) {
    std::optional<tavrelo::Date> fixedToday;
    bool plan = false;
    tavrelo::PlanMode mode;
    bool fromBalance = false;
    bool compare = false;
    bool planOption = false;  // --plan itself, which --compare does not take
    unsigned jobs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout, 0);
        if (arg == "--version") {
            return Print(stdout, std::string("tavrelo-sim ") + TAVRELO_VERSION + "\n", 0);
        }
        if (arg == "--today") {
            if (i + 1 >= argc) return UsageError("--today wants YYYY-MM");
            fixedToday = ParseYearMonth(argv[++i]);
            if (!fixedToday) {
                return UsageError("--today wants a four-digit year and a month 1-12 (YYYY-MM), not '" +
                                  std::string(argv[i]) + "'");
            }
        } else if (arg == "--jobs") {
            const std::optional<unsigned> parsed =
                i + 1 < argc ? ParseJobs(argv[++i]) : std::nullopt;
            if (!parsed) return UsageError("--jobs wants a whole number from 0 to 256");
            jobs = *parsed;
        } else if (arg == "--plan") {
            plan = planOption = true;
        } else if (arg == "--schedule") {
            plan = mode.schedule = true;
        } else if (arg == "--compare") {
            compare = true;
        } else if (arg == "--from-balance") {
            fromBalance = true;
        } else {
            return UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    if (compare) {
        if (planOption) return UsageError("--plan does not go with --compare");
        if (fromBalance) return UsageError("--from-balance does not go with --compare");
        if (fixedToday) return UsageError("--today does not go with --compare");
        return tavrelo::RunLines(tavrelo::CompareLineMode({.schedule = mode.schedule}), jobs);
    }
    if (fromBalance && !plan) return UsageError("--from-balance goes with --plan or --schedule");
    if (fromBalance) mode.way = tavrelo::LoanWay::Statement;

    return tavrelo::RunLines(
        plan ? tavrelo::PlanLineMode(mode, fixedToday) : tavrelo::ScenarioMode(fixedToday), jobs);
}
