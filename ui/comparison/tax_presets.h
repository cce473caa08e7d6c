// The housing-loan tax credit's figures by the kind of house and the year moved in, as the
// law sets them: the balance limit, the years and the rate. Offered as presets the homeowner
// can change (a household raising children, a permit date and later reforms change them).
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tavrelo::comparison {

enum class House { Certified, Zeh, EnergySaving, Other, UsedEnergySaving, UsedOther };
inline constexpr int kHouseCount = 6;

QString HouseTitle(House house);

struct TaxFigures {
    std::int64_t limit = 0;
    int years = 0;
    int milliRate = 0;  // 700 for 0.7 %
};

// The figures for a house of `house` moved into in `moveIn`.
TaxFigures TaxPreset(House house, int moveIn);

// "認定住宅（新築）：5,000万円・13年・0.7％".
QString TaxPresetText(House house, int moveIn);

}  // namespace tavrelo::comparison
