// The housing-loan tax credit's figures by kind of house and year moved in.
// SPDX-License-Identifier: MIT
#include "tax_presets.h"

#include <QLocale>

#include "comparison_form.h"

namespace tavrelo::comparison {

QString HouseTitle(House house) {
    switch (house) {
        case House::Certified: return QStringLiteral("認定住宅（新築）");
        case House::Zeh: return QStringLiteral("ZEH水準省エネ住宅（新築）");
        case House::EnergySaving: return QStringLiteral("省エネ基準適合住宅（新築）");
        case House::Other: return QStringLiteral("その他の住宅（新築）");
        case House::UsedEnergySaving: return QStringLiteral("認定・ZEH・省エネ基準の中古住宅");
        case House::UsedOther: return QStringLiteral("その他の中古住宅");
    }
    return {};
}

TaxFigures TaxPreset(House house, int moveIn) {
    constexpr std::int64_t kMan = 10'000;
    const bool used = house == House::UsedEnergySaving || house == House::UsedOther;
    if (moveIn < 2022) {
        // Until 2021: 1 %, a limit of 4,000万円 (5,000万円 for a certified house) for a new one,
        // 2,000万円 for a used one; 13 years for a new house moved into from 2019 on.
        if (used) return {2000 * kMan, 10, 1000};
        const int years = moveIn >= 2019 ? 13 : 10;
        if (moveIn < 2014) return {(house == House::Certified ? 3000 : 2000) * kMan, 10, 1000};
        return {(house == House::Certified ? 5000 : 4000) * kMan, years, 1000};
    }
    if (used) return {(house == House::UsedOther ? 2000 : 3000) * kMan, 10, 700};
    if (moveIn <= 2023) {
        switch (house) {
            case House::Certified: return {5000 * kMan, 13, 700};
            case House::Zeh: return {4500 * kMan, 13, 700};
            case House::EnergySaving: return {4000 * kMan, 13, 700};
            default: return {3000 * kMan, 13, 700};
        }
    }
    // From 2024: the energy-saving kinds only; another new house counts only with a building
    // permit from before 2024 (2,000万円 for 10 years).
    switch (house) {
        case House::Certified: return {4500 * kMan, 13, 700};
        case House::Zeh: return {3500 * kMan, 13, 700};
        case House::EnergySaving: return {3000 * kMan, 13, 700};
        default: return {2000 * kMan, 10, 700};
    }
}

QString TaxPresetText(House house, int moveIn) {
    const TaxFigures figures = TaxPreset(house, moveIn);
    return QStringLiteral("%1：%2万円・%3年・%4％")
        .arg(HouseTitle(house))
        .arg(QLocale(QLocale::English).toString(static_cast<qlonglong>(figures.limit / 10'000)))
        .arg(figures.years)
        .arg(PercentText(figures.milliRate));
}

}  // namespace tavrelo::comparison
