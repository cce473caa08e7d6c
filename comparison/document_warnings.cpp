// The warnings of a comparison document and their sentences.
// SPDX-License-Identifier: MIT
#include "document_warnings.h"

#include <cstddef>

#include "comparison_document.h"
#include "tax_credit_rules.h"

namespace tavrelo {

namespace {

// A change dated before the refinancing month moves the rate from that month on.
void EarlyChanges(const ComparisonInput& input, std::vector<DocumentWarning>& warnings) {
    for (std::size_t j = 0; j < input.scenarios.size(); ++j) {
        const std::vector<RateChange>& changes = input.scenarios[j].changes;
        for (std::size_t k = 0; k < changes.size(); ++k) {
            if (changes[k].from >= input.refinance) continue;
            warnings.push_back({"change_before_refinance",
                                "scenarios[" + std::to_string(j) + "].changes[" + std::to_string(k) + "]",
                                MonthText(changes[k].from) + " は借り換えの月より前の月です。借り換えの月 " +
                                    MonthText(input.refinance) + " から金利が動くものとして計算しています。",
                                static_cast<int>(j), static_cast<int>(k)});
        }
    }
}

}  // namespace

std::vector<DocumentWarning> DocumentWarnings(const ComparisonInput& input) {
    std::vector<DocumentWarning> warnings;
    EarlyChanges(input, warnings);
    if (!input.tax || !input.tax->house) return warnings;
    const TaxCredit& tax = *input.tax;
    const HouseFacts& facts = tax.house->facts;
    if (tax.limit == 0) {
        warnings.push_back({"no_credit", "tax.house",
                            std::string(HouseKindTitle(facts.kind)) + "に " + MonthText(facts.moveIn) +
                                " に入居した場合は、住宅ローン控除を受けられません（2024 年からの入居では、2023 年までに"
                                "建築確認を受けた住宅だけが借入限度額 2,000 万円・10 年で対象になります）。控除なしで比べています。"});
    }
    if (tax.laterYearsByPrice && !tax.house->buildingPrice) {
        warnings.push_back({"building_price", "tax.building_price",
                            "11〜13 年目の控除は、年末残高の 1% と、建物の価格（消費税を除く）の 2% を 3 で割った額の少ない方です。"
                            "建物の価格がわからないので、年末残高の 1% で数えています。実際の控除はこれより少ないことがあります。"});
    }
    return warnings;
}

}  // namespace tavrelo
