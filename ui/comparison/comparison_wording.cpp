// The comparison's wording.
// SPDX-License-Identifier: MIT
#include "comparison_wording.h"

#include "advice_text.h"
#include "offer_warnings.h"
#include "plan_wording.h"
#include "qt_text.h"

namespace tavrelo::comparison {

QString OfferTitle(const ComparisonInput& input, int offer) { return ToQString(OfferName(input, offer)); }

QString ScenarioTitle(const ComparisonInput& input, int scenario) { return ToQString(ScenarioName(input, scenario)); }

QString AlternativeTitle(const ComparisonInput& input, const ComparisonResult& result, int alternative) {
    return ToQString(AlternativeName(input, result, alternative));
}

QString AdvantageText(std::int64_t advantage) { return plan::NetSavingText(advantage); }

QString MonthName(MonthIndex month) { return QStringLiteral("%1年%2月").arg(YearOf(month)).arg(MonthOf(month)); }

QString BreakEvenName(const std::optional<MonthIndex>& month) {
    if (!month) return QStringLiteral("回収できません");
    return MonthName(*month) + QStringLiteral("から得");
}

QString AnswerSentence(const ComparisonInput& input, const ComparisonResult& result) {
    return ToQString(AdviceSentence(input, result));
}

QStringList OfferWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer) {
    QStringList warnings;
    for (const std::string& warning : tavrelo::OfferWarnings(input, result, offer)) warnings << ToQString(warning);
    return warnings;
}

}  // namespace tavrelo::comparison
