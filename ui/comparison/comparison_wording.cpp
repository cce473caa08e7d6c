// The comparison's wording.
// SPDX-License-Identifier: MIT
#include "comparison_wording.h"

#include "advice_text.h"
#include "offer_warnings.h"
#include "plan_wording.h"
#include "qt_text.h"

namespace tavrelo::comparison {

QString OfferTitle(const ComparisonInput& input, int offer) { return ToQString(tavrelo::OfferName(input, offer)); }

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

QStringList EligibilityWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer) {
    QStringList warnings;
    for (const std::string& warning : tavrelo::EligibilityWarnings(input, result, offer)) warnings << ToQString(warning);
    return warnings;
}

QStringList OfferWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer) {
    QStringList warnings;
    for (const std::string& warning : tavrelo::OfferWarnings(input, result, offer)) warnings << ToQString(warning);
    return warnings;
}

namespace {

// The warnings of one early repayment: the credit ended by the ten-year rule, or not checked.
QStringList PrepaymentWarnings(const ComparisonInput& input, const ComparisonResult& result, int prepayment) {
    QStringList warnings;
    const PrepaymentOutcome& outcome = result.prepayments[static_cast<std::size_t>(prepayment)];
    for (const PrepaymentWarning& warning : outcome.warnings) {
        if (warning.kind == PrepaymentWarning::Kind::TenYearUnchecked) {
            warnings << QStringLiteral("期間短縮で返済期間が最初の返済から10年未満になると、住宅ローン控除は受けられなくなります。"
                                       "「最初の返済の月」が空欄のため、確かめていません。");
            continue;
        }
        QStringList scenarios;
        for (int s : warning.scenarios) scenarios << QStringLiteral("「%1」").arg(ScenarioTitle(input, s));
        const bool every = static_cast<std::size_t>(warning.scenarios.size()) == input.scenarios.size();
        warnings << QStringLiteral("返済期間が最初の返済から10年未満になるため、%1年から住宅ローン控除を受けられなくなります%2。")
                        .arg(warning.year)
                        .arg(every ? QString() : QStringLiteral("（%1の場合）").arg(scenarios.join(QStringLiteral("・"))));
    }
    return warnings;
}

}  // namespace

QStringList AllWarnings(const ComparisonInput& input, const ComparisonResult& result) {
    QStringList lines;
    for (int i = 0; i < static_cast<int>(result.offers.size()); ++i)
        for (const QString& warning : comparison::OfferWarnings(input, result, i)) lines << OfferTitle(input, i) + QStringLiteral("：") + warning;
    const int offers = static_cast<int>(result.offers.size());
    for (int p = 0; p < static_cast<int>(result.prepayments.size()); ++p)
        for (const QString& warning : PrepaymentWarnings(input, result, p))
            lines << OfferTitle(input, offers + p) + QStringLiteral("：") + warning;
    return lines;
}

}  // namespace tavrelo::comparison
