// The comparison's wording.
// SPDX-License-Identifier: MIT
#include "comparison_wording.h"

#include "advice_text.h"
#include "comparison_form.h"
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
    const Eligibility& lender = input.offers[offer].eligibility;
    for (const OfferWarning& warning : result.offers[offer].warnings) {
        switch (warning.kind) {
            case WarningKind::Age:
                warnings << QStringLiteral("最後の返済（%1）のとき %2 歳で、完済時の年齢の上限 %3 歳を超えます。借りられないことがあります。")
                                .arg(MonthName(warning.month)).arg(warning.value).arg(warning.limit);
                break;
            case WarningKind::Term: {
                const QString term = warning.value % 12 == 0
                                         ? QStringLiteral("%1年").arg(warning.value / 12)
                                         : QStringLiteral("%1年%2か月").arg(warning.value / 12).arg(warning.value % 12);
                warnings << QStringLiteral("返済期間 %1 が最長の返済期間 %2 年より長くなります。借りられないことがあります。")
                                .arg(term).arg(warning.limit);
                break;
            }
            case WarningKind::Ratio:
                warnings << QStringLiteral("審査金利 %1％ での年間返済額 %2 は年収の %3％ で、返済負担率の上限 %4％（%5）を超えます。"
                                           "借りられないことがあります。")
                                .arg(PercentText(lender.screeningRate), plan::Yen(warning.value), PercentText(warning.ratio),
                                     PercentText(lender.maxRatio), plan::Yen(warning.limit));
                break;
        }
    }
    return warnings;
}

QStringList OfferWarnings(const ComparisonInput& input, const ComparisonResult& result, int offer) {
    QStringList warnings = EligibilityWarnings(input, result, offer);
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

QStringList AllWarnings(const ComparisonInput& input, const ComparisonResult& result) {
    QStringList lines;
    for (int i = 0; i < static_cast<int>(result.offers.size()); ++i)
        for (const QString& warning : OfferWarnings(input, result, i)) lines << OfferTitle(input, i) + QStringLiteral("：") + warning;
    const int offers = static_cast<int>(result.offers.size());
    for (int p = 0; p < static_cast<int>(result.prepayments.size()); ++p)
        for (const QString& warning : PrepaymentWarnings(input, result, p))
            lines << OfferTitle(input, offers + p) + QStringLiteral("：") + warning;
    return lines;
}

}  // namespace tavrelo::comparison
