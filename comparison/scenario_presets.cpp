// The scenario presets.
// SPDX-License-Identifier: MIT
#include "scenario_presets.h"

#include "document_texts.h"
#include "prime_rate_history.h"

namespace tavrelo {

namespace {

// The same change every July-like month for eight years: six months after refinancing, then
// yearly.
RateScenario Yearly(const char* name, MonthIndex refinance, MilliPercent delta) {
    RateScenario scenario{name, {}};
    for (int year = 0; year < 8; ++year) scenario.changes.push_back({refinance + 6 + 12 * year, delta});
    return scenario;
}

}  // namespace

std::vector<RateScenario> ScenarioPresets(MonthIndex refinance) {
    std::vector<RateScenario> presets = {
        RateScenario{"据え置き", {}},
        Yearly("毎年 +0.25 %（8年）", refinance, 250),
        RateScenario{"5年後 +1.5 %", {{refinance + 60, 1500}}},
        Yearly("毎年 −0.1 %（8年）", refinance, -100),
    };
    for (const PrimeRateRise& rise : PrimeRateRises()) presets.push_back(ReplayedRise(rise, refinance));
    return presets;
}

std::string RateChangeText(MilliPercent delta) {
    const std::string text = document::RateText(delta);
    return delta > 0 ? "+" + text : text;
}

}  // namespace tavrelo
