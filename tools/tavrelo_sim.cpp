// tavrelo-sim: the Calculate command without a window, one scenario per input line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "line_driver.h"
#include "scenario_mode.h"
#include "values.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrelo-sim [--today YYYY-MM] [--jobs N] < scenarios\n"
    "\n"
    "Reads one scenario per line: ten fields separated by TAB, the nine input texts\n"
    "  txtDebt txtDebtBns txtKinri txtPayTrm txtLoanYYYY txtLoanMM txtKariYYYY txtKariMM "
    "txtKinri2\n"
    "then the pattern index (0 lower every payment, 1 shorten the term).\n"
    "Writes one JSON line per scenario (UTF-8):\n"
    "  {\"texts\":[nine normalised texts],\"result\":{\"PayMon\":[3 texts],\"PayBns\":[…],\n"
    "   \"PayTrmYer\":[…],\"PayTrmMon\":[…],\"PayAll\":[…]}}       columns: current, after, "
    "saving\n"
    "  {\"texts\":[…],\"failure\":{\"message\":\"…\",\"field\":\"txtDebt\"}}   a check failed\n"
    "  {\"error\":\"…\"}                                           a malformed line\n"
    "A line longer than 1 MiB (1048576 bytes) is answered with an error and skipped.\n"
    "--today fixes the date the contract-year check uses (default: the system clock).\n"
    "--jobs N computes on N threads (default 1; 0: one per processor core, up to 256);\n"
    "the output is the same, in input order, whatever N.\n"
    "Exit status: 0 when every line was well formed, 1 when a line was malformed,\n"
    "2 on a usage error, 3 when reading the input or writing the output failed (the\n"
    "cause on stderr; the lines answered before the failure are written).\n";

std::optional<tavrelo::Date> ParseYearMonth(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || text.size() - dash - 1 < 1 ||
        text.size() - dash - 1 > 2 || dash > 4) {
        return std::nullopt;
    }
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

int Usage(std::FILE* stream, int status) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream)) {
        std::fprintf(stderr, "tavrelo-sim: cannot write the output: %s\n", std::strerror(errno));
        return tavrelo::kStatusIoError;
    }
    return status;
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

}  // namespace

int main(int argc, char** argv) {
    std::optional<tavrelo::Date> fixedToday;
    unsigned jobs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout, 0);
        if (arg == "--today" && i + 1 < argc) {
            fixedToday = ParseYearMonth(argv[++i]);
            if (!fixedToday) {
                std::fprintf(stderr, "tavrelo-sim: --today wants YYYY-MM\n");
                return 2;
            }
        } else if (arg == "--jobs" && i + 1 < argc) {
            const std::optional<unsigned> parsed = ParseJobs(argv[++i]);
            if (!parsed) {
                std::fprintf(stderr, "tavrelo-sim: --jobs wants a whole number from 0 to 256\n");
                return 2;
            }
            jobs = *parsed;
        } else {
            return Usage(stderr, 2);
        }
    }

    return tavrelo::RunLines(tavrelo::ScenarioMode(fixedToday), jobs);
}
