// The scenario line's fast path against the general path: over generated valid lines and
// hostile ones, every line the fast path takes gets the general path's answer to the byte.
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scenario_fast.h"
#include "scenario_io.h"
#include "scenario_mode.h"
#include "tab_line.h"

namespace tavrelo {
namespace {

constexpr int kYear = 2002;

std::string GeneralAnswer(std::string_view line) {
    Scenario scenario;
    std::string error;
    if (!ParseScenario(line, scenario, error)) return ErrorToJson(error) + "\n";
    return OutcomeToJson(Calculate(scenario.texts, scenario.simType, kYear)) + "\n";
}

// A number written in one of the ways a user might: mostly plain, sometimes with zeros before
// or after, a bare point, a sign, a blank, more digits than a double holds, a full-width digit.
std::string Written(std::mt19937_64& random, double value, int decimals) {
    std::string text = std::to_string(value);
    text = text.substr(0, text.find('.') + 1 + static_cast<std::size_t>(decimals));
    while (text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
    if (text.back() == '.') text.pop_back();
    switch (std::uniform_int_distribution<int>(0, 99)(random)) {
        case 0: return "0" + text;
        case 1: return text + (text.find('.') == std::string::npos ? ".0" : "0");
        case 2: return text.starts_with("0.") ? text.substr(1) : text + ".";
        case 3: return "-" + text;
        case 4: return " " + text;
        case 5: return text + "123456789012345678";
        case 6: return "0.000000000000000000001" + text;
        case 7: return "\xEF\xBC\x95";  // a full-width digit
        default: return text;
    }
}

// A loan mostly inside the checks' ranges, now and then just outside them.
std::vector<std::string> RandomLine(std::mt19937_64& random) {
    auto real = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto whole = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const double debt = real(95, 10010);
    const double kinri = real(0.9, 10.1);
    const int term = whole(9, 51);
    const int loanYear = whole(1950, 2003);
    const int loanMonth = whole(0, 13);
    const int kari = loanYear * 12 + loanMonth + whole(5, term * 12 + 2);
    return {Written(random, debt, whole(0, 4)),
            Written(random, real(0, debt * 0.52), whole(0, 4)),
            Written(random, kinri, whole(0, 4)),
            Written(random, term, 0),
            Written(random, loanYear, 0),
            Written(random, loanMonth, 0),
            Written(random, (kari - 1) / 12, 0),
            Written(random, (kari - 1) % 12 + 1, 0),
            Written(random, real(0.9, kinri + 0.1), whole(0, 6)),
            std::to_string(whole(0, 1))};
}

TEST(FastPathTest, TakenLinesGetTheGeneralAnswer) {
    std::mt19937_64 random(8);
    int taken = 0;
    constexpr int kLines = 200000;
    for (int i = 0; i < kLines; ++i) {
        const std::string line = TabLine(RandomLine(random));
        std::string fast = "kept";
        if (AnswerScenarioFast(line, kYear, fast)) {
            ++taken;
            ASSERT_EQ(fast, "kept" + GeneralAnswer(line)) << line;
        } else {
            ASSERT_EQ(fast, "kept") << "a line left to the general path changed the output";
        }
    }
    // The generated lines are mostly plain and well formed: the fast path must take many.
    EXPECT_GT(taken, kLines / 5);
}

TEST(FastPathTest, HostileLines) {
    const std::string valid = "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0";
    const std::vector<std::string> lines = {
        valid,
        valid + "\r",
        valid + "\r\r",
        "\r" + valid,
        valid + "\t",
        "\t" + valid,
        valid.substr(0, valid.size() - 2),
        std::string("800\0\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0", 38),
        std::string("800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0\0", 38),
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t1\t",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t01",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t",
        "800\t400\t5.7\t20\t1992\t08\t2002\t8\t2.375\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.3750\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t.5\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t0.5\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t1.000000000000001\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t1.0000000000000001\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t99999999999999999999\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375 \t0",
        "800\t400\t5.7\t20\t32767\t8\t2002\t8\t2.375\t0",
        "800\t400\t5.7\t20\t32768\t8\t2002\t8\t2.375\t0",
        "800\t400\t5.7\t50\t1992\t8\t2042\t8\t2.375\t1",
        "9999\t4999.5\t10\t50\t1952\t1\t1952\t8\t9.999\t1",
        "100\t0\t1.001\t10\t1992\t8\t1993\t3\t1\t0",
        "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0" + std::string(200000, 'x'),
        std::string(200000, '\t'),
        std::string(200000, '8'),
        "",
        "\t\t\t\t\t\t\t\t\t0",
    };
    for (const std::string& line : lines) {
        std::string fast;
        if (AnswerScenarioFast(line, kYear, fast)) {
            EXPECT_EQ(fast, GeneralAnswer(line)) << line.substr(0, 80);
        } else {
            EXPECT_EQ(fast, "");
        }
    }
    std::string fast;
    EXPECT_TRUE(AnswerScenarioFast(valid, kYear, fast)) << "the plain worked example is fast";
}

TEST(FastPathTest, ModeAnswersBlocksAsTheGeneralPathDoes) {
    // Plain lines, others and lines over the bound mixed in one block: the plain ones are
    // calculated side by side in an order of their own, the answers must keep the lines' order.
    std::mt19937_64 random(14);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) texts.push_back(TabLine(RandomLine(random)));
    texts.insert(texts.begin() + 5000, std::string(200000, '8'));
    texts.insert(texts.begin() + 7000, "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0\r");
    std::vector<InputLine> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        lines.push_back(InputLine{texts[i], i + 1, i % 997 == 3});
    }
    const Date today{kYear, 8, 1};
    std::string fast;
    std::string general;
    std::string fastMessages;
    std::string generalMessages;
    const bool fastWellFormed = ScenarioMode(today).lines(lines, fast, fastMessages);
    const bool generalWellFormed = GeneralScenarioMode(today).lines(lines, general, generalMessages);
    EXPECT_EQ(fastWellFormed, generalWellFormed);
    ASSERT_EQ(fast.size(), general.size());
    EXPECT_TRUE(fast == general);
    EXPECT_EQ(fastMessages, generalMessages);
}

}  // namespace
}  // namespace tavrelo
