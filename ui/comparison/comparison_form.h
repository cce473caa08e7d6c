// Everything the homeowner has typed into the comparison, as texts: the current loan and its
// lender's costs, the offers, the rate scenarios and the tax credit. Read into the core's
// document (its checks and messages), and filled back from a document that was read.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "amount_text.h"
#include "comparison_input.h"
#include "comparison_result.h"
#include "typed_texts.h"

namespace tavrelo::comparison {

// One box of the current loan, its lender's costs or the tax credit: its key is the path of the
// document's field it gives ("current.rate").
struct BoxField {
    const char* key;
    const char* objectName;
    char accessKey;  // of its caption; 0 for none
    QString unit;
    QString accessibleName;
    TextKind kind;  // Yen, Count, Percent or Month
    bool optional;  // empty means "left out" (its default)
    QString hint;   // the tool tip

    // 「残高(&B):」: the box's name as the core's messages call it, and its access key.
    QString caption() const;
};
const QList<BoxField>& LoanBoxes();  // current loan and costs, in reading order
const QList<BoxField>& TaxBoxes();
const QList<BoxField>& BorrowerBoxes();  // the borrower's birth month and income

// The offers' columns, in the table's order.
enum OfferColumn {
    OfferName, OfferKind, OfferRate, OfferMonths, OfferFixedYears, OfferAfterRate, OfferRule,
    OfferAddOn, OfferHandling, OfferHandlingUnit, OfferGuarantee, OfferGuaranteeUnit,
    OfferRegistration, OfferStamp, OfferElectronic, OfferFinanced, OfferDiscounts, OfferAgeLimit,
    OfferMaxYears, OfferScreeningRate, OfferMaxRatio, OfferColumnCount
};
QString OfferColumnTitle(int column);
// The document's name of the field a column gives ("rate"), empty for the units and the tick
// of an electronic contract (which give another column's field).
const char* OfferColumnField(int column);

struct OfferTexts {
    QString name;
    RateKind kind = RateKind::Fixed;
    QString rate;
    QString months;      // empty: as many payments as the current loan has left
    QString fixedYears;  // fixed period only
    QString afterRate;
    ReviewRuleKind rule = ReviewRuleKind::FiveYear;
    QString addOn;
    QString handling;
    bool handlingPercent = false;
    QString guarantee;
    bool guaranteePercent = false;
    QString registration;
    QString stamp;  // empty: the stamp-duty table
    bool electronic = false;  // an electronic contract pays no stamp duty
    BorrowedCosts financed;  // the costs borrowed in the new loan
    QString discounts;      // "0.25%×60か月、0.1%×60か月"; empty: none
    QString ageLimit;       // the lender's terms; empty: most lenders' (80, 35, 3, 35)
    QString maxYears;
    QString screeningRate;
    QString maxRatio;

    bool operator==(const OfferTexts&) const = default;
};

struct ChangeTexts {
    QString month;
    QString delta;
    bool operator==(const ChangeTexts&) const = default;
};

struct ScenarioTexts {
    QString name;
    QList<ChangeTexts> changes;
    bool operator==(const ScenarioTexts&) const = default;
};

// The early repayments' columns, in the table's order.
enum PrepaymentColumn {
    PrepaymentName, PrepaymentAmount, PrepaymentLike, PrepaymentKindColumn, PrepaymentFee, PrepaymentEvery,
    PrepaymentTimes, PrepaymentColumnCount
};
QString PrepaymentColumnTitle(int column);
// The document's name of the field a column gives ("fee").
const char* PrepaymentColumnField(int column);

struct PrepaymentTexts {
    QString name;
    QString amount;  // yen, when like is −1
    int like = -1;   // ≥ 0: the amount is the cash offer `like` costs
    PrepaymentKind kind = PrepaymentKind::Shorten;
    QString fee;
    QString every;  // months; empty with one repayment
    QString times;  // empty: once

    bool operator==(const PrepaymentTexts&) const = default;
};

struct ComparisonForm {
    QHash<QString, QString> texts;  // LoanBoxes() and TaxBoxes() by key; missing is empty
    RateKind currentKind = RateKind::Fixed;
    ReviewRuleKind currentRule = ReviewRuleKind::FiveYear;
    bool tax = false;  // whether the tax credit is counted
    // The credit's figures from the house by the core's rule, or the figures typed.
    bool taxByHouse = false;
    HouseKind taxHouse = HouseKind::NewCertified;
    Household taxHousehold = Household::General;
    int taxConsumption = -1;  // the consumption tax paid (0, 5, 8, 10); -1: as the rule assumes
    bool taxPermit = false;    // permit_2023
    bool taxContract = false;  // contract_2021
    QList<OfferTexts> offers;
    QList<ScenarioTexts> scenarios;
    QList<PrepaymentTexts> prepayments;

    QString text(const QString& key) const { return texts.value(key); }
    bool operator==(const ComparisonForm&) const = default;
};

inline constexpr int kMaxOffers = 8;
inline constexpr int kMaxScenarios = 8;
inline constexpr int kMaxPrepaymentRows = 4;

// The row 「同じ金額を繰上返済（期間短縮）」: the cash of the offer that gains most in the first
// scenario where it gains, otherwise of the offer with the least cash of at least 10,000 円,
// repaid early shortening the term; none when no offer costs 10,000 円 in cash.
std::optional<PrepaymentTexts> SameMoneyPrepayment(const ComparisonInput& input, const ComparisonResult& result);

// What the form reads as: the document and, when every check passed, the core's input;
// otherwise the Japanese message and the path of the field that failed ("offers[1].rate").
struct FormReading {
    std::string document;  // one line of JSON
    std::optional<ComparisonInput> input;
    QString message;
    QString field;  // rows counted as the tables show them
    // By scenario, the table's row of each change the document holds: the document leaves out
    // the blank rows, so its k-th change is the table's row changeRows[j][k].
    QList<QList<int>> changeRows;
};
FormReading ReadForm(const ComparisonForm& form);

// The move-in typed in the tax credit's box: "2019-10" as that month, "2019" alone as its
// January; none when it is neither.
std::optional<MonthIndex> MoveInOfBox(const QString& text);

// The rule's figures for a house of `kind` of the form's household and facts moved in
// `moveIn`: "借入限度額 4,500万円・13年間・控除率 0.7％" (and a second line for years 11–13);
// empty when the rule has none.
QString RuleFiguresText(const ComparisonForm& form, HouseKind kind, MonthIndex moveIn);

// The figures choosing `kind` fills in when the figures are typed: the rule's for the form's
// household moved in `moveIn`, the consumption tax as the rule assumes; none when the rule has
// none or the house earns no credit.
std::optional<CreditFigures> PresetFigures(const ComparisonForm& form, HouseKind kind, MonthIndex moveIn);
// The same as "4,500万円・13年・0.7％"; empty for none.
QString PresetFiguresText(const ComparisonForm& form, HouseKind kind, MonthIndex moveIn);

// The form that shows `input` (the texts as a person would type them).
ComparisonForm FormOf(const ComparisonInput& input);

// The example the face opens with the first time: a 1.5 % fixed loan of 25,304,369 円 with
// 279 payments left, refinanced in January 2027, three offers, three scenarios and the credit.
ComparisonForm ExampleForm();

// What of the example is still in `form`, each as the homeowner reads it ("繰上返済手数料
// 33,000円"); none once every example value has been typed over or cleared.
QStringList ExampleValuesLeft(const ComparisonForm& form);
// `form` without what is left of the example: its boxes emptied, its offers gone (an empty
// offer in their place when none is left), the tax credit off; what was typed stays.
ComparisonForm WithoutExampleValues(const ComparisonForm& form);

// The preset scenarios, from the refinancing month `refinance`.
struct ScenarioPreset {
    QString title;
    ScenarioTexts scenario;
};
QList<ScenarioPreset> ScenarioPresets(MonthIndex refinance);

// The month of a box's text ("2027-01"), when it reads as one.
std::optional<MonthIndex> ReadMonth(const QString& text);
QString MonthBoxText(MonthIndex month);
QString PercentText(MilliPercent milli);

// The discounted periods as a box shows them, "0.25%×60か月、0.1%×60か月".
QString DiscountsText(const std::vector<Discount>& discounts);

}  // namespace tavrelo::comparison
