// The desktop programs' command line: what is answered before the window system starts, what
// is left to Qt, which file is opened, and what is refused.
// SPDX-License-Identifier: MIT

#include "command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using tavrelo::DesktopCommandLine;
using tavrelo::DesktopProgram;

constexpr DesktopProgram kPlan{"tavrelo-plan", "9.8.7", "usage of tavrelo-plan\n", 1};
constexpr DesktopProgram kMain{"tavrelo", "9.8.7", "usage of tavrelo\n", 0};

using Environment = std::map<std::string, std::string>;
const Environment kX11{{"DISPLAY", ":0"}};

DesktopCommandLine Read(const DesktopProgram& program, std::vector<std::string> args,
                        const Environment& environment = kX11) {
    std::vector<const char*> argv{"/usr/bin/program"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return tavrelo::ReadDesktopCommandLine(
        program, static_cast<int>(argv.size()), argv.data(), [&environment](const char* name) {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        });
}

using Args = std::vector<std::string>;

// A run that starts: what Qt is given and which file the program opens.
struct StartCase {
    Args args;
    Args qtArguments;  // after the program's own name
    Args files;
};

// Names a case by its arguments in the test's name.
std::string Joined(const Args& args) {
    std::string joined = "[";
    for (const std::string& arg : args) joined += (joined.size() > 1 ? " " : "") + arg;
    return joined + "]";
}
void PrintTo(const StartCase& c, std::ostream* out) { *out << Joined(c.args); }

class StartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartTest, GivesQtItsOptionsAndTheProgramItsFile) {
    const StartCase& c = GetParam();
    const DesktopCommandLine read = Read(kPlan, c.args);
    ASSERT_FALSE(read.exitStatus) << read.err;
    Args expectedQt{"/usr/bin/program"};
    expectedQt.insert(expectedQt.end(), c.qtArguments.begin(), c.qtArguments.end());
    EXPECT_EQ(read.qtArguments, expectedQt);
    EXPECT_EQ(read.files, c.files);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, StartTest,
    ::testing::Values(
        StartCase{{}, {}, {}},
        StartCase{{"compare.json"}, {}, {"compare.json"}},
        // A Qt option's value is Qt's even where it looks like a file or an option of ours.
        StartCase{{"-style", "fusion", "compare.json"}, {"-style", "fusion"}, {"compare.json"}},
        StartCase{{"-platform", "offscreen", "-display", ":1"}, {"-platform", "offscreen", "-display", ":1"}, {}},
        StartCase{{"-qwindowtitle", "--help"}, {"-qwindowtitle", "--help"}, {}},
        // Qt reads two dashes as one and some options joined to their value.
        StartCase{{"--style", "fusion", "-style=windows", "-reverse"}, {"--style", "fusion", "-style=windows", "-reverse"}, {}},
        // After "--" nothing is an option, Qt's or ours; Qt never sees what follows.
        StartCase{{"-reverse", "--", "--help"}, {"-reverse"}, {"--help"}},
        StartCase{{"--", "-platform"}, {}, {"-platform"}},
        StartCase{{"-"}, {}, {"-"}}));

// A run that ends before the window system starts, and what it writes where.
struct EndCase {
    const DesktopProgram* program;
    Args args;
    Environment environment;
    int status;
    std::string out;        // exactly, on standard output
    std::string errPart;    // a part of the standard error; empty: nothing there
};

void PrintTo(const EndCase& c, std::ostream* out) {
    for (const auto& [name, value] : c.environment) *out << name << "=" << value << " ";
    *out << c.program->name << " " << Joined(c.args);
}

class EndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTest, AnswersBeforeTheWindowSystem) {
    const EndCase& c = GetParam();
    const DesktopCommandLine read = Read(*c.program, c.args, c.environment);
    ASSERT_TRUE(read.exitStatus);
    EXPECT_EQ(*read.exitStatus, c.status);
    EXPECT_EQ(read.out, c.out);
    if (c.errPart.empty()) {
        EXPECT_EQ(read.err, "");
    } else {
        EXPECT_NE(read.err.find(c.errPart), std::string::npos) << read.err;
        EXPECT_TRUE(read.err.starts_with(std::string(c.program->name) + ": ")) << read.err;
    }
}

const std::string kTryHelp = "「tavrelo-plan --help」";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, EndTest,
    ::testing::Values(
        // --help and --version answer on standard output, also with no display at all.
        EndCase{&kPlan, {"--help"}, {}, 0, "usage of tavrelo-plan\n", ""},
        EndCase{&kMain, {"-h"}, {}, 0, "usage of tavrelo\n", ""},
        EndCase{&kPlan, {"--version"}, {}, 0, "tavrelo-plan 9.8.7\n", ""},
        EndCase{&kMain, {"-style", "fusion", "--version"}, kX11, 0, "tavrelo 9.8.7\n", ""},
        // The first that decides, in order.
        EndCase{&kPlan, {"--help", "--bogus"}, kX11, 0, "usage of tavrelo-plan\n", ""},
        EndCase{&kPlan, {"--bogus", "--help"}, kX11, 2, "", "'--bogus'"},
        // Usage errors name the argument and say how to see the usage.
        EndCase{&kPlan, {"--verbose"}, kX11, 2, "", "知らないオプションです: '--verbose'"},
        EndCase{&kPlan, {"-x"}, kX11, 2, "", kTryHelp},
        EndCase{&kPlan, {"--version=2"}, kX11, 2, "", "'--version=2'"},
        EndCase{&kPlan, {"-platform"}, kX11, 2, "", "'-platform' には値が要ります"},
        EndCase{&kPlan, {"a.json", "b.json"}, kX11, 2, "", "一つだけです: 'b.json'"},
        EndCase{&kMain, {"compare.json"}, kX11, 2, "", "受け取りません: 'compare.json'"},
        // No display to open the window on: a message, not Qt's abort.
        EndCase{&kMain, {}, {}, 1, "", "DISPLAY"},
        EndCase{&kPlan, {"--", "--help"}, {}, 1, "", "QT_QPA_PLATFORM=offscreen"},
        EndCase{&kPlan, {}, {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, 1, "", "DISPLAY"},
        EndCase{&kPlan, {"-platform", "xcb:nodpi"}, {{"QT_QPA_PLATFORM", "offscreen"}}, 1, "", "DISPLAY"},
        EndCase{&kPlan, {}, {{"DISPLAY", ""}}, 1, "", "DISPLAY"}));

// Where a window system other than X11 is chosen or a display named, Qt decides.
TEST(CommandLine, LeavesOtherWindowSystemsToQt) {
    const std::vector<std::pair<Args, Environment>> starts = {
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}}},
        {{"-platform", "offscreen"}, {}},
        {{"--platform", "minimal"}, {}},
        {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}},
        {{}, {{"QT_QPA_PLATFORM", "xcb;offscreen"}}},
        {{"-platform", "xcb", "-display", ":3"}, {}},
        {{}, {{"QT_QPA_PLATFORM", "wayland"}}},
    };
    for (const auto& [args, environment] : starts) {
        const DesktopCommandLine read = Read(kPlan, args, environment);
        EXPECT_FALSE(read.exitStatus) << ::testing::PrintToString(args) << read.err;
    }
}

}  // namespace
