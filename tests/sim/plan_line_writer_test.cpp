// The plan modes' reused line writer against a fresh one per line: the same bytes for the
// project's plan files, generated plan lines and hostile ones, in both ways and both outputs,
// and no allocation per well-formed line once its storage has grown.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "plan_io.h"
#include "tab_line.h"

namespace {

// Allocations made through operator new in this program, counted while counting is on.
std::atomic<bool> counting = false;
std::atomic<long> allocations = 0;

}  // namespace

// Replacing the global allocation functions: malloc and free behind new and delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tavrelo {
namespace {

std::vector<std::string> FileLines(const std::string& name) {
    std::ifstream in(std::string(TAVRELO_SIM_TEST_DIR) + "/" + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_FALSE(lines.empty()) << name;
    return lines;
}

// A plan line of either way, mostly valid, now and then with a cost or a field out of range,
// a fee as a percentage, an empty stamp duty.
std::string RandomPlanLine(std::mt19937_64& random, LoanWay way) {
    auto whole = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto rate = [](int thousandths) { return std::to_string(thousandths / 1000.0).substr(0, 6); };
    const int kinri = whole(100, 20000);
    const int kinri2 = whole(10, kinri - 1);
    std::vector<std::string> fields;
    if (way == LoanWay::Contract) {
        const int term = whole(1, 50);
        const int loanYear = whole(1960, 2002);
        const int loanMonth = whole(1, 12);
        const int kari = std::min(loanYear * 12 + loanMonth - 1 + whole(7, term * 12 - 1), 2002 * 12 + 7);
        const int debt = whole(1, 99999);
        fields = {std::to_string(debt), std::to_string(whole(0, debt / 2)), rate(kinri),
                  std::to_string(term), std::to_string(loanYear), std::to_string(loanMonth),
                  std::to_string(kari / 12), std::to_string(kari % 12 + 1), rate(kinri2)};
    } else {
        const int debt = whole(10000, 999990000);
        fields = {std::to_string(debt), std::to_string(whole(0, 1) * whole(0, debt / 2)),
                  std::to_string(whole(0, 49)), std::to_string(whole(1, 11)), rate(kinri),
                  std::to_string(whole(1, 12)), std::to_string(whole(2020, 2030)),
                  std::to_string(whole(1, 12)), rate(kinri2)};
    }
    // Mostly valid costs; now and then one that is refused.
    const std::vector<std::string> fees = {"", "0", "55000", "2.2%", "1.1%", "150,000", "-1", "101%", "x"};
    for (int i = 0; i < 6; ++i) {
        const bool refused = whole(0, 29) == 0;
        const int choice = refused ? whole(6, 8) : whole(0, i < 2 ? 5 : 2);
        fields.push_back(fees[static_cast<std::size_t>(choice == 7 && i >= 2 ? 6 : choice)]);
        if (i >= 2 && choice >= 3 && choice <= 4) fields.back() = "33000";
    }
    return TabLine(fields);
}

std::vector<std::string> HostileLines() {
    const std::string valid = "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t55000\t0\t150000\t\t\t";
    return {valid,
            valid + "\r",
            valid + "\t",
            "\t" + valid,
            std::string("800\0\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t\t\t\t\t\t", 40),
            valid + std::string(200000, 'x'),
            std::string(200000, '\t'),
            "",
            "only\tthree\tfields",
            "800\t400\t5.7\t50\t1992\t8\t2042\t7\t0.01\t1%\t1%\t0\t0\t0\t0",
            valid};
}

struct Case {
    const char* file;
    LoanWay way;
    bool schedule;
};

class PlanLineWriterTest : public testing::TestWithParam<Case> {};

TEST_P(PlanLineWriterTest, ReusedWriterAnswersAsAFreshOne) {
    const Case c = GetParam();
    const PlanMode mode{c.way, c.schedule};
    const int year = c.way == LoanWay::Contract ? 2002 : 2025;
    std::vector<std::string> lines = FileLines(c.file);
    std::mt19937_64 random(c.schedule ? 12 : 21);
    for (int i = 0; i < (c.schedule ? 300 : 3000); ++i) lines.push_back(RandomPlanLine(random, c.way));
    for (const std::string& line : HostileLines()) lines.push_back(line);
    for (const std::string& line : FileLines(c.file)) lines.push_back(line);  // after all the others

    PlanLineWriter writer;
    int plans = 0;  // lines that gave a plan, not a failure
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string reused = "kept";
        std::string fresh = "kept";
        const bool first = i == 0;
        const bool reusedWellFormed = writer.Append(reused, lines[i], i + 1, mode, year, first);
        const bool freshWellFormed = AppendPlanLine(fresh, lines[i], i + 1, mode, year, first);
        ASSERT_EQ(reusedWellFormed, freshWellFormed) << lines[i].substr(0, 100);
        ASSERT_TRUE(reused == fresh) << "line " << i + 1 << ": " << lines[i].substr(0, 100);
        const bool failed = reused.find(c.schedule ? "\n# " : "\"failure\"") != std::string::npos ||
                            reused.find("\"error\"") != std::string::npos || reused.starts_with("kept# ");
        plans += failed ? 0 : 1;
    }
    // Most generated lines are valid: the reused plan and schedules are exercised, not only failures.
    EXPECT_GT(plans, static_cast<int>(lines.size()) / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlanLineWriterTest,
    testing::Values(Case{"plans.tsv", LoanWay::Contract, false},
                    Case{"statements.tsv", LoanWay::Statement, false},
                    Case{"schedule.tsv", LoanWay::Contract, true},
                    Case{"schedule_statements.tsv", LoanWay::Statement, true}));

TEST(PlanLineWriterTest, WellFormedLinesAllocateNothingOnceGrown) {
    const std::vector<std::string> lines = {
        "800\t400\t5.7\t50\t1992\t8\t1993\t3\t2.375\t55000\t0\t150000\t\t\t",  // the longest schedule
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t1%\t0.5%\t\t0\t\t300000",
        "800\t0\t1.5\t35\t1995\t4\t2002\t8\t0.6\t2.2%\t\t\t\t\t",
    };
    for (const bool schedule : {false, true}) {
        PlanLineWriter writer;
        std::string out;
        for (const std::string& line : lines) writer.Append(out, line, 1, {LoanWay::Contract, schedule}, 2002, true);
        const std::size_t grown = out.size();
        out.clear();
        out.reserve(4 * grown);
        allocations = 0;
        counting = true;
        for (int round = 0; round < 3; ++round) {
            out.clear();
            for (const std::string& line : lines) writer.Append(out, line, 1, {LoanWay::Contract, schedule}, 2002, true);
        }
        counting = false;
        EXPECT_EQ(allocations, 0) << (schedule ? "--schedule" : "--plan");
    }
}

}  // namespace
}  // namespace tavrelo
