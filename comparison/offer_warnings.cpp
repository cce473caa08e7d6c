// The warnings of an offer.
// SPDX-License-Identifier: MIT
#include "offer_warnings.h"

#include "advice_text.h"
#include "document_texts.h"

namespace tavrelo {

std::vector<std::string> EligibilityWarnings(const ComparisonInput& input, const ComparisonResult& result,
                                             int offer) {
    std::vector<std::string> warnings;
    const Eligibility& lender = input.offers[static_cast<std::size_t>(offer)].eligibility;
    for (const OfferWarning& warning : result.offers[static_cast<std::size_t>(offer)].warnings) {
        switch (warning.kind) {
            case WarningKind::Age:
                warnings.push_back("最後の返済（" + std::to_string(YearOf(warning.month)) + "年" +
                                   std::to_string(MonthOf(warning.month)) + "月）のとき " + std::to_string(warning.value) +
                                   " 歳で、完済時の年齢の上限 " + std::to_string(warning.limit) +
                                   " 歳を超えます。借りられないことがあります。");
                break;
            case WarningKind::Term: {
                const std::string term = std::to_string(warning.value / 12) + "年" +
                                         (warning.value % 12 == 0 ? "" : std::to_string(warning.value % 12) + "か月");
                warnings.push_back("返済期間 " + term + " が最長の返済期間 " + std::to_string(warning.limit) +
                                   " 年より長くなります。借りられないことがあります。");
                break;
            }
            case WarningKind::Ratio:
                warnings.push_back("審査金利 " + document::RateText(lender.screeningRate) + "％ での年間返済額 " +
                                   YenText(warning.value) + " は年収の " + document::RateText(warning.ratio) +
                                   "％ で、返済負担率の上限 " + document::RateText(lender.maxRatio) + "％（" +
                                   YenText(warning.limit) + "）を超えます。借りられないことがあります。");
                break;
        }
    }
    return warnings;
}

std::vector<std::string> OfferWarnings(const ComparisonInput& input, const ComparisonResult& result,
                                       int offer) {
    std::vector<std::string> warnings = EligibilityWarnings(input, result, offer);
    const OfferOutcome& outcome = result.offers[static_cast<std::size_t>(offer)];
    int unpaidScenario = -1;
    int lumpScenario = -1;
    for (int j = 0; j < static_cast<int>(outcome.scenarios.size()); ++j) {
        const LoanOutcome& loan = outcome.scenarios[static_cast<std::size_t>(j)].loan;
        const auto at = [&](int s) { return outcome.scenarios[static_cast<std::size_t>(s)].loan; };
        if (loan.maxUnpaid > 0 && (unpaidScenario < 0 || loan.maxUnpaid > at(unpaidScenario).maxUnpaid)) {
            unpaidScenario = j;
        }
        // A last payment well above the payment in force is what the 125 % cap leaves behind.
        if (loan.maxPayment > 0 && loan.final > loan.maxPayment * 3 / 2 &&
            (lumpScenario < 0 || loan.final > at(lumpScenario).final)) {
            lumpScenario = j;
        }
    }
    const auto loanIn = [&](int s) { return outcome.scenarios[static_cast<std::size_t>(s)].loan; };
    if (unpaidScenario >= 0) {
        warnings.push_back("未払利息が発生します（最大 " + YenText(loanIn(unpaidScenario).maxUnpaid) + "、「" +
                           ScenarioName(input, unpaidScenario) + "」の場合）。");
    }
    if (lumpScenario >= 0) {
        warnings.push_back("最終回にまとめて " + YenText(loanIn(lumpScenario).final) + " の返済が残ります（「" +
                           ScenarioName(input, lumpScenario) + "」の場合）。");
    }
    const Offer& terms = input.offers[static_cast<std::size_t>(offer)];
    if (input.tax && terms.months < 120) {
        warnings.push_back("返済期間が10年未満のため、住宅ローン控除を受けられなくなります。");
    }
    if (input.tax && outcome.costs.financed > 0) {
        warnings.push_back("借入に含めた諸費用 " + YenText(outcome.costs.financed) +
                           " は住宅ローン控除の対象になりません。");
    }
    return warnings;
}

}  // namespace tavrelo
