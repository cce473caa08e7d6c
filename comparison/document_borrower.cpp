// The borrower of a comparison document read and checked: the birth month and yearly income
// that whether an offer can be had is judged by.
// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "comparison_document.h"
#include "document_limits.h"
#include "document_sections.h"
#include "document_texts.h"

namespace tavrelo::document {

void ReadBorrower(const Checker& c, const Value* value, MonthIndex refinance, std::optional<Borrower>& borrower) {
    borrower.reset();
    if (value == nullptr || value->IsNull()) return;
    const Value& object = c.Object(*value, "borrower", "借りる人（borrower）", {"birth", "income"});
    Borrower person;
    constexpr std::string_view birthLabel = "生まれた年月（birth）";
    const auto birthAccepted = [&] {
        return std::to_string(kFirstYear) + "-01 から借り換えの月 " + MonthText(refinance) + " までの" +
               std::string(kMonthAccepted);
    };
    const Value* birth = Checker::Member(object, "birth");
    if (birth == nullptr) c.RejectMissing("borrower.birth", birthLabel, birthAccepted);
    person.birth = c.Month(*birth, "borrower.birth", birthLabel, birthAccepted);
    if (YearOf(person.birth) < kFirstYear || person.birth > refinance) {
        c.RejectValue("borrower.birth", birthLabel, birthAccepted, MonthText(person.birth) + " は範囲の外です。");
    }
    constexpr std::string_view incomeLabel = "年収（income）";
    const Value* income = Checker::Member(object, "income");
    if (income == nullptr) c.RejectMissing("borrower.income", incomeLabel, YenRange(1, kMaxIncome));
    person.income = c.Yen(*income, "borrower.income", incomeLabel, 1, kMaxIncome);
    borrower = person;
}

}  // namespace tavrelo::document
