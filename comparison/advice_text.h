// The advice in words, as UTF-8 text every face shows alike: the names of the alternatives and
// scenarios, and the one or two sentences that answer "which choice, if rates move?" from the
// comparison's advice (the cheapest choice per scenario and the one whose highest cost is lowest).
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo {

// 『変動』, or 『借り換え先2』 for an offer without a name; from offers.size() on, the early
// repayments' PrepaymentName.
std::string OfferName(const ComparisonInput& input, int offer);
// 『毎年50万円』, or 『繰上返済1（期間短縮）』 for an early repayment without a name.
std::string PrepaymentName(const ComparisonInput& input, int prepayment);
// The scenario's name, or 「シナリオ2」 for one without a name.
std::string ScenarioName(const ComparisonInput& input, int scenario);
// 「いまのローンのまま」 for staying, an offer's OfferName, an early repayment's PrepaymentName.
std::string AlternativeName(const ComparisonInput& input, const ComparisonResult& result, int alternative);
// "1,948,448円".
std::string YenText(std::int64_t yen);

// What alternative gains over staying in scenario: staying's cost less its own.
std::int64_t GainOf(const ComparisonResult& result, int alternative, int scenario);

// The answer in one to three sentences, names and figures in them, by the case of the advice:
//  1. staying is the robust choice and no offer gains in any scenario;
//  2. staying is the robust choice and an offer gains in some scenario: that offer's gain if
//     rates stay (else the largest gain, in its scenario) and its loss in its worst scenario;
//  3. another choice is robust and gains in every scenario: its least gain, and the choice
//     that gains more if rates stay, where there is one;
//  4. another choice is robust but loses in some scenario: its highest cost against staying's,
//     and what it loses if rates stay (else in its worst scenario).
// "If rates stay" is the first scenario: 「金利が変わらなければ」 when it has no change, else
// by its name. An offer named that its lender may not grant (its warnings) is said so after it.
// Empty when the result has no alternative to choose.
std::string AdviceSentence(const ComparisonInput& input, const ComparisonResult& result);

}  // namespace tavrelo
