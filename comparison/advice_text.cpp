// The advice in words.
// SPDX-License-Identifier: MIT
#include "advice_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "document_texts.h"
#include "visible_text.h"

namespace tavrelo {

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

int ScenarioCount(const ComparisonResult& result) { return static_cast<int>(result.advice.best.size()); }

// 「「毎年+0.25%」の場合」.
std::string InScenario(const ComparisonInput& input, int scenario) {
    return "「" + ScenarioName(input, scenario) + "」の場合";
}

// A scenario as a clause's condition: the first one without a change as 「金利が変わらなければ」,
// any other by name, as 「「名前」の場合」 (with は as the topic of what follows).
std::string When(const ComparisonInput& input, int scenario, bool topic) {
    if (scenario == 0 && (input.scenarios.empty() || input.scenarios.front().changes.empty())) {
        return "金利が変わらなければ";
    }
    return InScenario(input, scenario) + (topic ? "は" : "");
}

// The scenario with the lowest gain of alternative (the first of equals).
int WorstScenario(const ComparisonResult& result, int alternative) {
    int worst = 0;
    for (int s = 1; s < ScenarioCount(result); ++s) {
        if (GainOf(result, alternative, s) < GainOf(result, alternative, worst)) worst = s;
    }
    return worst;
}

// The scenario with the highest cost of alternative (the first of equals).
int CostliestScenario(const ComparisonResult& result, int alternative) {
    const std::vector<std::int64_t>& costs = result.alternatives[At(alternative)].costs;
    int costliest = 0;
    for (int s = 1; s < ScenarioCount(result); ++s) {
        if (costs[At(s)] > costs[At(costliest)]) costliest = s;
    }
    return costliest;
}

bool SameInEveryScenario(const ComparisonResult& result, int alternative) {
    const std::vector<std::int64_t>& costs = result.alternatives[At(alternative)].costs;
    return std::all_of(costs.begin(), costs.end(), [&](std::int64_t cost) { return cost == costs.front(); });
}

// An alternative's highest cost with where it falls: 「どのシナリオでも 40,360,844円」 or
// 「「名前」の場合に 48,705,206円」.
std::string HighestCost(const ComparisonInput& input, const ComparisonResult& result, int alternative) {
    const std::string yen = YenText(result.alternatives[At(alternative)].worstCost);
    if (SameInEveryScenario(result, alternative)) return "どのシナリオでも " + yen;
    return "最も高くつく" + InScenario(input, CostliestScenario(result, alternative)) + "に " + yen;
}

// What taking alternative does, before what it gains: 「『変動』に借り換えると」, or for an early
// repayment 「借り換えずに『同じ金額』をすると」.
// `also` follows the name.
std::string Taking(const ComparisonInput& input, const ComparisonResult& result, int alternative,
                   const std::string& also = {}) {
    if (result.alternatives[At(alternative)].kind == AlternativeKind::Prepayment) {
        return "借り換えずに" + AlternativeName(input, result, alternative) + also + "をすると";
    }
    return AlternativeName(input, result, alternative) + also + "に借り換えると";
}

// 「（『10年固定』も同じ）」 for the other alternatives whose highest cost equals the robust one's.
std::string AlsoRobust(const ComparisonInput& input, const ComparisonResult& result) {
    const int robust = result.advice.robust;
    std::string names;
    for (int a = 0; a < static_cast<int>(result.alternatives.size()); ++a) {
        if (a == robust || result.alternatives[At(a)].worstCost != result.alternatives[At(robust)].worstCost) continue;
        names += (names.empty() ? "" : "・") + AlternativeName(input, result, a);
    }
    return names.empty() ? std::string() : "（" + names + "も同じ）";
}

// 「「名前」の場合は 2,792,240円の損です。」, or 「…得も損もありません。」
std::string LossIn(const ComparisonInput& input, const ComparisonResult& result, int alternative, int scenario) {
    const std::int64_t gain = GainOf(result, alternative, scenario);
    if (gain < 0) return When(input, scenario, true) + " " + YenText(-gain) + "の損です。";
    return When(input, scenario, true) + "得も損もありません。";
}

// 1. Staying is robust and no offer gains anywhere: staying is better in every scenario.
std::string NothingGains(const ComparisonInput& input, const ComparisonResult& result) {
    const bool several = ScenarioCount(result) > 1;
    std::int64_t highest = GainOf(result, 1, 0);
    for (int a = 1; a < static_cast<int>(result.alternatives.size()); ++a)
        for (int s = 0; s < ScenarioCount(result); ++s) highest = std::max(highest, GainOf(result, a, s));
    // The offer that loses least at its worst, by the offers' own order; an early repayment
    // instead where it loses less.
    int least = result.robust >= 0 ? OfferAlternative(result.robust) : 1;
    for (int p = 0; p < static_cast<int>(result.prepayments.size()); ++p) {
        const int a = PrepaymentAlternative(result, p);
        if (GainOf(result, a, WorstScenario(result, a)) > GainOf(result, least, WorstScenario(result, least))) least = a;
    }
    const std::int64_t worst = GainOf(result, least, WorstScenario(result, least));
    std::string tied;
    for (int a = 1; a < static_cast<int>(result.alternatives.size()); ++a) {
        if (a != least && GainOf(result, a, WorstScenario(result, a)) == worst)
            tied += (tied.empty() ? "" : "・") + AlternativeName(input, result, a);
    }
    if (!tied.empty()) tied = "（" + tied + "も同じ）";
    std::string text = std::string(result.prepayments.empty() ? "どの借り換え先も、" : "どの借り換え先も繰上返済も、") +
                       (several ? "どのシナリオでも" : "") +
                       (highest < 0 ? "損になります。" : "得になりません。") + "いまのローンを続けるほうが有利です";
    if (worst < 0) {
        text += "（損が最も小さいのは" + AlternativeName(input, result, least) + tied + "で、" +
                (several ? "最も悪い場合で " : "") + YenText(-worst) + "の損）。";
    } else {
        text += "（" + AlternativeName(input, result, least) + tied + "は" + (several ? "どのシナリオでも" : "") +
                "得も損もありません）。";
    }
    return text;
}

// 2. Staying is robust, and an offer gains in some scenario.
std::string StayingSafest(const ComparisonInput& input, const ComparisonResult& result) {
    const Alternative& staying = result.alternatives[kStaying];
    std::string text = "いまのローンのままが最も安全です（控除後の総負担は" +
                       (SameInEveryScenario(result, kStaying)
                            ? "金利がどう動いても " + YenText(staying.worstCost) + "）。"
                            : HighestCost(input, result, kStaying) + "で、どの借り換え先の最も高い場合もこれを下回りません）。");
    // The alternative that gains most if rates stay; where none gains there, the largest gain
    // in any scenario.
    int chosen = result.advice.best.front();
    int scenario = 0;
    if (chosen == kStaying) {
        std::int64_t most = 0;
        for (int s = 0; s < ScenarioCount(result); ++s) {
            const int best = result.advice.best[At(s)];
            if (best != kStaying && GainOf(result, best, s) > most) {
                most = GainOf(result, best, s);
                chosen = best;
                scenario = s;
            }
        }
    }
    if (chosen == kStaying) return text;
    text += When(input, scenario, false) + "、" + Taking(input, result, chosen) + " " +
            YenText(GainOf(result, chosen, scenario)) + "の得ですが、" +
            LossIn(input, result, chosen, WorstScenario(result, chosen));
    return text;
}

// 3. Another alternative is robust and loses in no scenario.
std::string GainsEverywhere(const ComparisonInput& input, const ComparisonResult& result) {
    const int robust = result.advice.robust;
    const std::string name = AlternativeName(input, result, robust) + AlsoRobust(input, result);
    std::string text;
    if (ScenarioCount(result) == 1) {
        text = When(input, 0, false) + "、" + Taking(input, result, robust, AlsoRobust(input, result)) + " " +
               YenText(GainOf(result, robust, 0)) + "の得です。";
    } else {
        const int least = WorstScenario(result, robust);
        const std::int64_t gain = GainOf(result, robust, least);
        bool same = true;
        for (int s = 0; s < ScenarioCount(result); ++s) same = same && GainOf(result, robust, s) == gain;
        if (same) {
            text = name + "なら、どのシナリオでも";
            if (gain > 0) {
                text += ' ';
                text += YenText(gain);
                text += "の得です。";
            } else {
                text += "得も損もありません。";
            }
        } else if (gain > 0) {
            text = name + "なら、どのシナリオでも得です（得が最も少ない" + InScenario(input, least) + "でも " +
                   YenText(gain) + "）。";
        } else {
            text = name + "なら、どのシナリオでも損はありません（" + InScenario(input, least) +
                   "は得も損もありません）。";
        }
    }
    const int first = result.advice.best.front();
    if (first != robust && GainOf(result, first, 0) > GainOf(result, robust, 0)) {
        text += When(input, 0, false) + "、得が最も大きいのは" + AlternativeName(input, result, first) + "です（" +
                YenText(GainOf(result, first, 0)) + "）。";
    }
    return text;
}

// 4. Another alternative is robust but loses in some scenario: it keeps the highest cost lowest.
std::string LowestIfRatesRise(const ComparisonInput& input, const ComparisonResult& result) {
    const int robust = result.advice.robust;
    std::string text = "金利が上がったときの控除後の総負担を最も低く抑えられるのは" +
                       AlternativeName(input, result, robust) + AlsoRobust(input, result) + "です（" +
                       HighestCost(input, result, robust) + "。いまのローンのままでは" +
                       HighestCost(input, result, kStaying) + "）。ただし、";
    return text + LossIn(input, result, robust, GainOf(result, robust, 0) < 0 ? 0 : WorstScenario(result, robust));
}

}  // namespace

std::string OfferName(const ComparisonInput& input, int offer) {
    if (At(offer) >= input.offers.size()) return PrepaymentName(input, offer - static_cast<int>(input.offers.size()));
    // A control character typed in a name is shown as its picture, never as the character.
    const std::string name = WithControlPictures(input.offers[At(offer)].name);
    return "『" + (name.empty() ? "借り換え先" + std::to_string(offer + 1) : name) + "』";
}

std::string PrepaymentName(const ComparisonInput& input, int prepayment) {
    const Prepayment& chosen = input.prepayments[At(prepayment)];
    if (!chosen.name.empty()) return "『" + WithControlPictures(chosen.name) + "』";
    return "『繰上返済" + std::to_string(prepayment + 1) +
           (chosen.kind == PrepaymentKind::Shorten ? "（期間短縮）』" : "（返済額軽減）』");
}

std::string ScenarioName(const ComparisonInput& input, int scenario) {
    const std::string name =
        At(scenario) < input.scenarios.size() ? WithControlPictures(input.scenarios[At(scenario)].name) : "";
    return name.empty() ? "シナリオ" + std::to_string(scenario + 1) : name;
}

std::string AlternativeName(const ComparisonInput& input, const ComparisonResult& result, int alternative) {
    const Alternative& chosen = result.alternatives[At(alternative)];
    switch (chosen.kind) {
    case AlternativeKind::Staying:
        break;
    case AlternativeKind::Offer:
        return OfferName(input, chosen.index);
    case AlternativeKind::Prepayment:
        return PrepaymentName(input, chosen.index);
    }
    return "いまのローンのまま";
}

std::string YenText(std::int64_t yen) { return Grouped(yen) + "円"; }

std::int64_t GainOf(const ComparisonResult& result, int alternative, int scenario) {
    return result.alternatives[kStaying].costs[At(scenario)] - result.alternatives[At(alternative)].costs[At(scenario)];
}

namespace {

// The answer by the case of the advice.
std::string AdviceByCase(const ComparisonInput& input, const ComparisonResult& result) {
    const int robust = result.advice.robust;
    if (robust == kStaying) {
        for (int a = 1; a < static_cast<int>(result.alternatives.size()); ++a)
            for (int s = 0; s < ScenarioCount(result); ++s)
                if (GainOf(result, a, s) > 0) return StayingSafest(input, result);
        return NothingGains(input, result);
    }
    return GainOf(result, robust, WorstScenario(result, robust)) >= 0 ? GainsEverywhere(input, result)
                                                                      : LowestIfRatesRise(input, result);
}

// An offer the answer names that its lender may not grant (its age, term or ratio warnings),
// said so after it: 「ただし『変動』は、…借りられないことがあります。」
std::string LenderNote(const ComparisonInput& input, const ComparisonResult& result, const std::string& answer) {
    std::string names;
    for (int o = 0; o < static_cast<int>(result.offers.size()); ++o) {
        const std::string name = OfferName(input, o);
        if (!result.offers[At(o)].warnings.empty() && answer.find(name) != std::string::npos) {
            names += (names.empty() ? "" : "・") + name;
        }
    }
    if (names.empty()) return {};
    return "ただし" + names + "は、完済時の年齢・返済期間・返済負担率が審査の目安を超え、借りられないことがあります。";
}

}  // namespace

std::string AdviceSentence(const ComparisonInput& input, const ComparisonResult& result) {
    if (result.alternatives.size() < 2 || result.advice.best.empty()) return {};
    const std::string answer = AdviceByCase(input, result);
    return answer + LenderNote(input, result, answer);
}

}  // namespace tavrelo
