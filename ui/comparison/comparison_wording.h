// The comparison's wording: offers' titles, an advantage with its sign spelled out, the
// break-even month, the core's sentence that answers "which choice, if rates move?" as a
// QString, and each offer's warnings.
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

// The answer, as the core words it for every face (AdviceSentence).
QString AnswerSentence(const ComparisonInput& input, const ComparisonResult& result);

// 「いまのローンのまま」 or the offer's title, for alternative a of the result.
QString AlternativeTitle(const ComparisonInput& input, const ComparisonResult& result, int alternative);

// Whether a lender may not grant the offer (age at the last payment, term, repayment ratio),
// each a sentence; none when the offer is within the lender's limits.
QStringList EligibilityWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer);

// The warnings of one offer, each a sentence, the lender's limits first; none when nothing
// needs saying.
QStringList OfferWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer);
// Every offer's and early repayment's warnings, each after its title.
QStringList AllWarnings(const ComparisonInput& input, const ComparisonResult& result);


}  // namespace tavrelo::comparison
