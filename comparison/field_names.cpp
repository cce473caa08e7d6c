// The comparison's boxes and columns by name, as the window and the messages call them.
// SPDX-License-Identifier: MIT
#include "field_names.h"

#include <string>

namespace tavrelo {

namespace {

constexpr FieldName kBoxes[] = {
    {"refinance", "借り換えの月"},
    {"current.balance", "残高"},
    {"current.bonus_balance", "うちボーナス分"},
    {"current.months", "残りの返済回数"},
    {"current.rate", "いまの金利"},
    {"current.kind", "いまのローンの金利の種類"},
    {"current.rule", "いまのローンの返済額の見直し"},
    {"current.reset", "次の返済額見直し"},
    {"current.fixed_until", "固定期間の最後の月"},
    {"current.after_rate", "固定期間後の金利"},
    {"current.payment", "いまの毎月の返済額"},
    {"current.bonus_month", "ボーナス月"},
    {"current.bonus_payment", "いまのボーナス返済額"},
    {"current.first_payment", "最初の返済の月"},
    {"costs.early", "繰上返済手数料"},
    {"costs.refund", "保証料の戻り"},
    {"tax.move_in", "入居した年月"},
    {"tax.years", "控除の年数"},
    {"tax.rate", "控除率"},
    {"tax.limit", "借入限度額"},
    {"tax.building_price", "建物の価格"},
    {"tax.cap", "控除できる税額"},
    {"tax.house", "住宅の種類"},
    {"tax.household", "世帯"},
    {"borrower.birth", "生まれた年月"},
    {"borrower.income", "年収"},
    {"tax.consumption_tax", "購入時の消費税"},
    {"tax.permit_2023", "「2023年までに建築確認を受けた」"},
    {"tax.contract_2021", "「2021年に契約した」"},
    {"current", "いまのローン"},
    {"costs", "いまのローンの費用"},
    {"tax", "住宅ローン控除"},
    {"borrower", "借りる人"},
    {"offers", "借り換え先"},
    {"scenarios", "金利のシナリオ"},
    {"prepayments", "繰上返済"},
};

constexpr FieldName kOfferColumns[] = {
    {"name", "名前"},
    {"kind", "金利タイプ"},
    {"rate", "金利", "％"},
    {"months", "返済回数"},
    {"fixed_years", "固定期間", "年"},
    {"after_rate", "期間後の金利", "％"},
    {"rule", "返済額の見直し"},
    {"add_on", "団信・保証料の上乗せ", "％"},
    {"discounts", "当初の引き下げ"},
    {"handling", "事務手数料"},
    {"guarantee", "保証料"},
    {"registration", "登記費用", "円"},
    {"stamp", "印紙税", "円"},
    {"financed", "借入に含める諸費用"},
    {"age_limit", "完済時の年齢の上限", "歳"},
    {"max_years", "最長の返済期間", "年"},
    {"screening_rate", "審査金利", "％"},
    {"max_ratio", "返済負担率の上限", "％"},
};

constexpr FieldName kPrepaymentColumns[] = {
    {"name", "名前"},
    {"amount", "金額", "円"},
    {"like", "金額の決め方"},
    {"kind", "種類"},
    {"fee", "手数料", "円"},
    {"every", "間隔", "か月"},
    {"times", "回数"},
};

}  // namespace

std::span<const FieldName> BoxNames() { return kBoxes; }
std::span<const FieldName> OfferColumnNames() { return kOfferColumns; }
std::span<const FieldName> PrepaymentColumnNames() { return kPrepaymentColumns; }

std::string_view NameOf(std::span<const FieldName> names, std::string_view key) {
    for (const FieldName& field : names)
        if (field.key == key) return field.name;
    return {};
}

std::string ColumnTitle(std::span<const FieldName> names, std::string_view key) {
    for (const FieldName& field : names) {
        if (field.key != key) continue;
        std::string title(field.name);
        if (!field.unit.empty()) title += "（" + std::string(field.unit) + "）";
        return title;
    }
    return {};
}

}  // namespace tavrelo
