// The scenario presets as every face writes them into its boxes: each change with its sign,
// read back by the boxes' own reader as the same change.
// SPDX-License-Identifier: MIT
#include "scenario_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "typed_texts.h"

namespace tavrelo {
namespace {

// Written by hand: thousandths of a percent and the text a homeowner would type for them.
using Change = std::tuple<MilliPercent, std::string>;
class RateChangeTextTest : public testing::TestWithParam<Change> {};

TEST_P(RateChangeTextTest, ARiseIsSignedAndTheRestAsTheyAre) {
    const auto [delta, text] = GetParam();
    EXPECT_EQ(RateChangeText(delta), text);
}

INSTANTIATE_TEST_SUITE_P(Changes, RateChangeTextTest,
                         testing::Values(Change{250, "+0.25"}, Change{-100, "-0.1"},
                                         Change{0, "0"}, Change{1500, "+1.5"},
                                         Change{1, "+0.001"}, Change{-20000, "-20"},
                                         Change{2005, "+2.005"}));

TEST(ScenarioPresets, EveryChangeReadsBackFromItsBoxAsTheSameChange) {
    const MonthIndex refinance = MakeMonthIndex(2027, 1);
    for (const RateScenario& preset : ScenarioPresets(refinance)) {
        for (const RateChange& change : preset.changes) {
            const std::string text = RateChangeText(change.delta);
            const std::optional<std::string> read = TypedNumber(text, TextKind::Change);
            ASSERT_TRUE(read.has_value()) << preset.name << ": " << text;
            // The reader gives the number as JSON: a rise without its sign.
            EXPECT_EQ(*read, change.delta > 0 ? text.substr(1) : text) << preset.name;
        }
    }
}

}  // namespace
}  // namespace tavrelo
