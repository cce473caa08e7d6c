// The driver's line loop on inputs that differ from a clean one only in how the lines were
// joined or ended: byte-order marks from files joined with cat, CRLF line ends at the bound on
// a line's length. Each gives the clean input's answer and exit status, on one thread or eight.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "line_driver.h"
#include "line_reader.h"
#include "plan_mode.h"
#include "scenario_mode.h"

namespace tavrelo {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kScenario = "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0";
const std::string kPlan = "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t55000\t0\t150000\t\t\t";
// A comment line of exactly `length` bytes.
std::string Comment(std::size_t length) {
    std::string line(length, 'x');
    line.front() = '#';
    return line;
}

enum class Mode { Scenario, Plan, Schedule };

struct Answer {
    std::string output;
    int status = -1;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

Answer RunDriver(Mode mode, const std::string& input, unsigned jobs) {
    const Date today{2002, 8, 1};
    const LineMode lines = mode == Mode::Scenario ? ScenarioMode(today)
                                                  : PlanLineMode({LoanWay::Contract, mode == Mode::Schedule}, today);
    File in(std::tmpfile(), std::fclose);
    File out(std::tmpfile(), std::fclose);
    if (!in || !out) return {};
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::fflush(in.get());
    ::lseek(fileno(in.get()), 0, SEEK_SET);
    Answer answer;
    answer.status = RunLines(lines, jobs, {fileno(in.get()), fileno(out.get()), "tavrelo-sim"});
    const off_t size = ::lseek(fileno(out.get()), 0, SEEK_END);
    answer.output.resize(static_cast<std::size_t>(size));
    if (::pread(fileno(out.get()), answer.output.data(), answer.output.size(), 0) != size) answer.status = -2;
    return answer;
}

struct JoinedLines {
    const char* name;
    Mode mode;
    std::string input;  // as it came
    std::string clean;  // the same lines as one file with LF line ends would hold them
    int status;         // the exit status of both
};

void PrintTo(const JoinedLines& lines, std::ostream* os) { *os << lines.name; }

class LineDriverTest : public ::testing::TestWithParam<JoinedLines> {};

TEST_P(LineDriverTest, AnswersAsTheCleanInput) {
    const JoinedLines& lines = GetParam();
    for (const unsigned jobs : {1u, 8u}) {
        const Answer clean = RunDriver(lines.mode, lines.clean, jobs);
        const Answer given = RunDriver(lines.mode, lines.input, jobs);
        EXPECT_EQ(clean.status, lines.status) << "jobs " << jobs;
        EXPECT_EQ(given.status, clean.status) << "jobs " << jobs;
        EXPECT_EQ(given.output, clean.output) << "jobs " << jobs;
        EXPECT_FALSE(clean.output.empty());
    }
}

const std::string kBound = Comment(kMaxLineBytes);         // a line at the bound
const std::string kOverBound = Comment(kMaxLineBytes + 1);  // one byte over it

INSTANTIATE_TEST_SUITE_P(
    JoinedAndEndedLines, LineDriverTest,
    ::testing::Values(
        JoinedLines{"TwoScenarioFilesJoined", Mode::Scenario, kBom + kScenario + "\n" + kBom + kScenario + "\n",
                    kScenario + "\n" + kScenario + "\n", 0},
        JoinedLines{"TwoPlanFilesJoined", Mode::Plan, kBom + kPlan + "\n" + kBom + kPlan + "\n",
                    kPlan + "\n" + kPlan + "\n", 0},
        JoinedLines{"AMarkBeforeALaterComment", Mode::Plan, kPlan + "\n" + kBom + "# second file\n" + kPlan + "\n",
                    kPlan + "\n# second file\n" + kPlan + "\n", 0},
        JoinedLines{"AMarkBeforeALaterBlankLine", Mode::Plan, kPlan + "\n" + kBom + "\n" + kPlan + "\n",
                    kPlan + "\n\n" + kPlan + "\n", 0},
        JoinedLines{"CrlfScheduleFilesJoined", Mode::Schedule,
                    kBom + kPlan + "\r\n" + kBom + "# b.tsv\r\n" + kPlan + "\r\n", kPlan + "\n# b.tsv\n" + kPlan + "\n",
                    0},
        JoinedLines{"ACrlfLineAtTheBound", Mode::Plan, kBound + "\r\n" + kPlan + "\r\n", kBound + "\n" + kPlan + "\n",
                    0},
        JoinedLines{"ACrlfLineAtTheBoundBetweenPlans", Mode::Plan, kPlan + "\r\n" + kBound + "\r\n" + kPlan + "\r\n",
                    kPlan + "\n" + kBound + "\n" + kPlan + "\n", 0},
        JoinedLines{"ALastCrLineAtTheBound", Mode::Plan, kPlan + "\r\n" + kBound + "\r", kPlan + "\n" + kBound, 0},
        JoinedLines{"ACrlfLineOverTheBound", Mode::Plan, kPlan + "\r\n" + kOverBound + "\r\n" + kPlan + "\r\n",
                    kPlan + "\n" + kOverBound + "\n" + kPlan + "\n", 1}),
    [](const ::testing::TestParamInfo<JoinedLines>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrelo
