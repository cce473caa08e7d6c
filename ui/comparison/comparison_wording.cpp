// The comparison's wording.
// SPDX-License-Identifier: MIT
#include "comparison_wording.h"

#include "advice_text.h"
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
    const OfferOutcome& outcome = result.offers[offer];
    int unpaidScenario = -1;
    int lumpScenario = -1;
    for (int j = 0; j < static_cast<int>(outcome.scenarios.size()); ++j) {
        const LoanOutcome& loan = outcome.scenarios[j].loan;
        if (loan.maxUnpaid > 0 && (unpaidScenario < 0 || loan.maxUnpaid > outcome.scenarios[unpaidScenario].loan.maxUnpaid))
            unpaidScenario = j;
        // A last payment well above the payment in force is what the 125 % cap leaves behind.
        if (loan.maxPayment > 0 && loan.final > loan.maxPayment * 3 / 2 &&
            (lumpScenario < 0 || loan.final > outcome.scenarios[lumpScenario].loan.final))
            lumpScenario = j;
    }
    if (unpaidScenario >= 0)
        warnings << QStringLiteral("未払利息が発生します（最大 %1、「%2」の場合）。")
                        .arg(plan::Yen(outcome.scenarios[unpaidScenario].loan.maxUnpaid), ScenarioTitle(input, unpaidScenario));
    if (lumpScenario >= 0)
        warnings << QStringLiteral("最終回にまとめて %1 の返済が残ります（「%2」の場合）。")
                        .arg(plan::Yen(outcome.scenarios[lumpScenario].loan.final), ScenarioTitle(input, lumpScenario));
    if (input.tax && input.offers[offer].months < 120)
        warnings << QStringLiteral("返済期間が10年未満のため、住宅ローン控除を受けられなくなります。");
    if (input.tax && outcome.costs.financed > 0)
        warnings << QStringLiteral("借入に含めた諸費用 %1 は住宅ローン控除の対象になりません。").arg(plan::Yen(outcome.costs.financed));
    return warnings;
}

}  // namespace tavrelo::comparison
