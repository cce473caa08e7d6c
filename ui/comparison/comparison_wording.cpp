// The comparison's wording.
// SPDX-License-Identifier: MIT
#include "comparison_wording.h"

#include "plan_wording.h"
#include "qt_text.h"
#include "visible_text.h"

namespace tavrelo::comparison {

QString OfferTitle(const ComparisonInput& input, int offer) {
    const QString name = ToQString(WithControlPictures(input.offers[offer].name));
    return QStringLiteral("『%1』").arg(name.isEmpty() ? QStringLiteral("借り換え先%1").arg(offer + 1) : name);
}

QString ScenarioTitle(const ComparisonInput& input, int scenario) {
    const QString name = ToQString(WithControlPictures(input.scenarios[scenario].name));
    return name.isEmpty() ? QStringLiteral("シナリオ%1").arg(scenario + 1) : name;
}

QString AdvantageText(std::int64_t advantage) { return plan::NetSavingText(advantage); }

QString MonthName(MonthIndex month) { return QStringLiteral("%1年%2月").arg(YearOf(month)).arg(MonthOf(month)); }

QString BreakEvenName(const std::optional<MonthIndex>& month) {
    if (!month) return QStringLiteral("回収できません");
    return MonthName(*month) + QStringLiteral("から得");
}

bool EveryOfferLoses(const ComparisonResult& result) {
    for (const OfferOutcome& offer : result.offers)
        for (const OfferScenarioOutcome& scenario : offer.scenarios)
            if (scenario.advantage >= 0) return false;
    return true;
}

QString AnswerSentence(const ComparisonInput& input, const ComparisonResult& result) {
    if (result.offers.empty() || result.best.empty()) return {};
    const int robust = result.robust;
    const std::int64_t worst = result.offers[robust].worst;
    QStringList tied;
    for (int i = 0; i < static_cast<int>(result.offers.size()); ++i)
        if (i != robust && result.offers[i].worst == worst) tied << OfferTitle(input, i);
    const QString also = tied.isEmpty() ? QString() : QStringLiteral("（%1も同じ）").arg(tied.join(QStringLiteral("・")));
    const bool several = result.best.size() > 1;

    if (EveryOfferLoses(result)) {
        return QStringLiteral("どの借り換え先も、%1損になります。いまのローンを続けるほうが有利です"
                              "（損が最も小さいのは%2%3で、%4%5の損）。")
            .arg(several ? QStringLiteral("どのシナリオでも") : QString(), OfferTitle(input, robust), also,
                 several ? QStringLiteral("最も悪い場合で ") : QString(), plan::Yen(-worst));
    }
    QString text;
    if (several) {
        if (worst < 0)
            text = QStringLiteral("金利が上がっても損が最も小さいのは%1%2です（最も悪い場合で %3の損）。")
                       .arg(OfferTitle(input, robust), also, plan::Yen(-worst));
        else
            text = QStringLiteral("金利が上がっても得が最も大きいのは%1%2です（最も悪い場合でも %3 得）。")
                       .arg(OfferTitle(input, robust), also, plan::Yen(worst));
    }
    const int best = result.best[0];
    const std::int64_t advantage = result.offers[best].scenarios[0].advantage;
    const QString when = input.scenarios[0].changes.empty()
                             ? QStringLiteral("金利が変わらなければ")
                             : QStringLiteral("「%1」の場合、").arg(ScenarioTitle(input, 0));
    if (advantage >= 0)
        text += QStringLiteral("%1%2が %3 得です。").arg(when, OfferTitle(input, best), plan::Yen(advantage));
    else
        text += QStringLiteral("%1最も損が小さい%2でも %3の損です。").arg(when, OfferTitle(input, best), plan::Yen(-advantage));
    return text;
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
