// Tests of the driver's scenario reading and JSON writing.
// SPDX-License-Identifier: MIT

#include "scenario_io.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

// Feeds driver lines to ParseScenario, first as a table of accepted and refused lines, then
// checking single fields. An accepted line holds nine texts and a tenth field, 0 or 1, that ends
// up in simType. The JSON tests compare whole strings, one of them passing a parsed line through
// Calculate and OutcomeToJson.
struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and hold no spaces or
    // hyphens.
    const char* name;
    std::string line;
    bool ok;
    std::string errorPart;
    // GoogleTest finds this by argument-dependent lookup; without it a failing case would be
    // printed as raw bytes.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class ParseScenarioTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseScenarioTest, SplitsTenFields) {
    Scenario scenario;
    std::string error;
    EXPECT_EQ(ParseScenario(GetParam().line, scenario, error), GetParam().ok);
    if (!GetParam().ok) {
        EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    }
}

// TABs separate fields rather than end them: the ten-field line with one more TAB behind it counts
// as eleven.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScenarioTest,
    testing::Values(
        ParseCase{"Worked", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0", true, ""},
        ParseCase{"Shorten", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t1", true, ""},
        ParseCase{"AllEmptyTexts", "\t\t\t\t\t\t\t\t\t1", true, ""},
        ParseCase{"CarriageReturn", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0\r", true, ""},
        ParseCase{"Empty", "", false, "found 1"},
        ParseCase{"NineFields", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375", false, "found 9"},
        ParseCase{"ElevenFields", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0\t", false,
                  "found 11"},
        ParseCase{"PatternTwo", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t2", false, "0 or 1"},
        ParseCase{"PatternEmpty", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t", false, "0 or 1"},
        ParseCase{"PatternPadded", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t 1", false,
                  "0 or 1"},
        ParseCase{"PatternNegative", "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t-1", false,
                  "0 or 1"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseScenarioTest, KeepsTextsAsTheyAre) {
    Scenario scenario;
    std::string error;
    // Neither spaces, invalid UTF-8 nor a decimal comma is refused here; judging the texts is left
    // to Calculate.
    ASSERT_TRUE(ParseScenario(" 0800 \t\xff\t5,7\t\t\t\t\t\t\t1", scenario, error));
    EXPECT_EQ(scenario.texts[0], " 0800 ");
    EXPECT_EQ(scenario.texts[1], "\xff");
    EXPECT_EQ(scenario.texts[2], "5,7");
    EXPECT_EQ(scenario.simType, 1);
}

TEST(JsonTest, EscapesWhatJsonRequiresAndKeepsUtf8) {
    EXPECT_EQ(ErrorToJson("a \"b\"\n\\ 借入額"), "{\"error\":\"a \\\"b\\\"\\n\\\\ 借入額\"}");
}

TEST(JsonTest, FailureNamesMessageAndField) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(ParseScenario("99\t0\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0", scenario, error));
    // 99 lies just under the lower limit of 100, so the debt check answers.
    EXPECT_EQ(OutcomeToJson(Calculate(scenario.texts, scenario.simType, 2002)),
              "{\"texts\":[\"99\",\"0\",\"5.7\",\"20\",\"1992\",\"8\",\"2002\",\"8\",\"2.375\"],"
              "\"failure\":{\"message\":\"計算可能な借入額の範囲は 100万円～9999万円 です\","
              "\"field\":\"txtDebt\"}}");
}

}  // namespace
}  // namespace tavrelo
