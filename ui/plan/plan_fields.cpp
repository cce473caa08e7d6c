// The plan window's input boxes as data: each box's key, caption, unit and the group it is in.
// SPDX-License-Identifier: MIT
#include "plan_fields.h"

#include <array>

namespace tavrelo::plan {
namespace {

using G = FieldGroup;

constexpr std::array kFields = {
    FieldSpec{"txtDebt", G::Contract, "借入額(&M)", "万円", "借入額（万円）", 8},
    FieldSpec{"txtDebtBns", G::Contract, "うちボーナス分(&B)", "万円", "うちボーナス分の借入額（万円）", 8},
    FieldSpec{"txtKinri", G::Contract, "金利(&I)", "％", "現在の金利（年利、％）", 8},
    FieldSpec{"txtPayTrm", G::Contract, "返済期間(&T)", "年", "返済期間（年）", 4},
    FieldSpec{"txtLoanYYYY", G::Contract, "契約した年月(&Y)", "年", "ローンを契約した年", 4},
    FieldSpec{"txtLoanMM", G::Contract, "", "月", "ローンを契約した月", 2},

    FieldSpec{"txtRestDebt", G::Statement, "借り換え月の残高(&M)", "円", "借り換え予定月の残高（円）", 12},
    FieldSpec{"txtRestDebtBns", G::Statement, "うちボーナス分(&B)", "円", "借り換え予定月の残高のうちボーナス返済分（円）", 12},
    FieldSpec{"txtRestYer", G::Statement, "残り返済期間(&T)", "年", "借り換え予定月からの残り返済期間の年数", 3},
    FieldSpec{"txtRestMon", G::Statement, "", "か月", "借り換え予定月からの残り返済期間の月数", 2},
    FieldSpec{"txtRestKinri", G::Statement, "金利(&I)", "％", "現在の金利（年利、％）", 8},
    FieldSpec{"txtBnsMM", G::Statement, "ボーナス返済月(&Y)", "月", "ボーナス返済の月（二回のうち一回）", 2},

    FieldSpec{"txtKariYYYY", G::Refinancing, "借り換え予定(&K)", "年", "借り換え予定の年", 4},
    FieldSpec{"txtKariMM", G::Refinancing, "", "月", "借り換え予定の月", 2},
    FieldSpec{"txtKinri2", G::Refinancing, "借り換え後の金利(&N)", "％", "借り換え後の金利（年利、％）", 8},

    FieldSpec{kHandlingFee, G::Costs, "事務手数料(&A)", "", "事務手数料", 12},
    FieldSpec{kGuaranteeFee, G::Costs, "保証料(&G)", "", "保証料", 12},
    FieldSpec{"txtRegistration", G::Costs, "登記費用(&E)", "円", "登記費用（円）", 12},
    FieldSpec{kStampDuty, G::Costs, "印紙税(&S)", "円", "印紙税（円、空欄なら税額の表から）", 12},
    FieldSpec{"txtEarly", G::Costs, "繰上返済手数料(&R)", "円", "いまの金融機関の繰上返済手数料（円）", 12},
    FieldSpec{"txtRefund", G::Costs, "保証料の戻り(&U)", "円", "戻ってくる保証料（円）", 12},
};

}  // namespace

std::span<const FieldSpec> FieldSpecs() { return kFields; }

const FieldSpec* FindField(std::string_view key) {
    for (const FieldSpec& field : kFields) {
        if (field.key == key) return &field;
    }
    return nullptr;
}

}  // namespace tavrelo::plan
