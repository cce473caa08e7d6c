// The comparison's wording: offers' titles, an advantage with its sign spelled out, the
// break-even month, the one sentence that answers "which offer, if rates move?", and each
// offer's warnings.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "comparison_input.h"
#include "comparison_result.h"

namespace tavrelo::comparison {

// 『変動』, or 『借り換え先2』 for an offer without a name; from offers.size() on, the early
// repayments': 『毎年50万円』, or 『繰上返済1（期間短縮）』 without a name.
QString OfferTitle(const ComparisonInput& input, int offer);
QString ScenarioTitle(const ComparisonInput& input, int scenario);
// "1,948,448円" and "-2,792,240円（損）".
QString AdvantageText(std::int64_t advantage);
// 「2031年5月」.
QString MonthName(MonthIndex month);
// 「2031年5月から得」 or 「回収できません」.
QString BreakEvenName(const std::optional<MonthIndex>& month);

// The answer in one or two sentences: the offer that loses least (or gains most) in its worst
// scenario, what the best offer of the first scenario gains in it, and, when every offer loses
// in every scenario, that staying with the current loan is the better choice.
QString AnswerSentence(const ComparisonInput& input, const ComparisonResult& result);

// Whether every offer loses in every scenario.
bool EveryOfferLoses(const ComparisonResult& result);

// The warnings of one offer, each a sentence; none when nothing needs saying.
QStringList OfferWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer);
// The warnings of one early repayment: the credit ended by the ten-year rule, or not checked.
QStringList PrepaymentWarnings(const ComparisonInput& input, const ComparisonResult& result, int prepayment);
// Every offer's and early repayment's warnings, each after its title.
QStringList AllWarnings(const ComparisonInput& input, const ComparisonResult& result);

// What the early repayments add to the answer: the one that loses least in its worst scenario
// when it does better there than every offer, or that no early repayment does; empty without
// early repayments.
QString PrepaymentSentence(const ComparisonInput& input, const ComparisonResult& result);

}  // namespace tavrelo::comparison
