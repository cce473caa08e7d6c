// The rate scenarios of a comparison document read and checked.
// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "comparison.h"
#include "document_limits.h"
#include "document_sections.h"

namespace tavrelo::document {

void ReadScenarios(const Checker& c, const Value* value, std::vector<RateScenario>& scenarios) {
    scenarios.clear();
    if (value == nullptr) {
        scenarios.emplace_back();
        return;
    }
    constexpr std::string_view label = "金利のシナリオ（scenarios）";
    constexpr std::string_view accepted = "1 から 8 個のシナリオ {\"name\": …, \"changes\": […]} の配列";
    if (!value->IsArray()) c.RejectType("scenarios", label, accepted, *value);
    if (value->Empty() || value->Size() > kMaxLoans) {
        c.RejectValue("scenarios", label, accepted,
                      std::to_string(value->Size()) + " 個書かれています。");
    }
    constexpr std::string_view changeAccepted =
        "[\"YYYY-MM\", 変化幅]（その月から短期金利が動く幅、-20 から 20 までの数で %、小数は 3 桁まで）";
    for (rapidjson::SizeType j = 0; j < value->Size(); ++j) {
        const std::string path = Checker::Index("scenarios", j);
        const Value& object = c.Object((*value)[j], path, "シナリオ", {"name", "changes"});
        RateScenario& scenario = scenarios.emplace_back();
        if (const Value* name = Checker::Member(object, "name")) {
            scenario.name = c.Text(*name, path + ".name", "シナリオの名前（name）");
        }
        const Value* changes = Checker::Member(object, "changes");
        if (changes == nullptr) continue;
        constexpr std::string_view changesLabel = "金利の変化（changes）";
        if (!changes->IsArray()) {
            c.RejectType(path + ".changes", changesLabel, "[\"YYYY-MM\", 変化幅] の配列", *changes);
        }
        for (rapidjson::SizeType k = 0; k < changes->Size(); ++k) {
            const std::string changePath = Checker::Index(path + ".changes", k);
            const Value& change = (*changes)[k];
            constexpr std::string_view changeLabel = "金利の変化";
            if (!change.IsArray()) c.RejectType(changePath, changeLabel, changeAccepted, change);
            if (change.Size() != 2) {
                c.RejectValue(changePath, changeLabel, changeAccepted,
                              "値が " + std::to_string(change.Size()) + " 個あります。");
            }
            RateChange& entry = scenario.changes.emplace_back();
            entry.from = c.Month(change[0], changePath, changeLabel, changeAccepted);
            entry.delta = static_cast<MilliPercent>(
                c.Number(change[1], changePath, changeLabel, changeAccepted, 3, false, -kMaxRate, kMaxRate));
        }
        if (const int beyond = FirstChangeBeyondLimit(scenario); beyond >= 0) {
            c.RejectValue(Checker::Index(path + ".changes", static_cast<rapidjson::SizeType>(beyond)),
                          "金利の変化",
                          "変化幅の大きさ（符号を除いた値）を順に足し合わせて " +
                              std::to_string(kMaxRateChangeTotal / 1000) + "% を超えない値",
                          "ここまでの変化の大きさの合計が上限を超えます。");
        }
    }
}

}  // namespace tavrelo::document
