// The plan's checks of the current loan in both ways: the wider ranges, the order, the
// messages and the field each names.
// SPDX-License-Identifier: MIT
#include "loan_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "plan.h"
#include "plan_cases.h"

namespace tavrelo {
namespace {

struct CheckCase {
    const char* name;
    LoanWay way;
    std::function<void(LoanTexts&)> change;
    std::optional<PlanFailure> failure;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class PlanLoanCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(PlanLoanCheckTest, FirstFailureAndField) {
    PlanTexts t = GetParam().way == LoanWay::Contract ? WorkedPlanTexts() : StatementPlanTexts();
    GetParam().change(t.loan);
    const PlanOutcome o = CalculatePlan(t, GetParam().way == LoanWay::Contract ? 2002 : 2025);
    EXPECT_EQ(o.failure, GetParam().failure) << (o.failure ? o.failure->message : "passed");
}

template <class Field>
std::function<void(LoanTexts&)> Set(Field field, std::string text) {
    return [field, text](LoanTexts& t) { t[static_cast<std::size_t>(field)] = text; };
}
auto Two(std::function<void(LoanTexts&)> a, std::function<void(LoanTexts&)> b) {
    return [a, b](LoanTexts& t) {
        a(t);
        b(t);
    };
}

using IF = InputField;
using SF = StatementField;
constexpr auto kC = LoanWay::Contract;
constexpr auto kS = LoanWay::Statement;
const std::optional<PlanFailure> kPasses;
PlanFailure F(const char* message, PlanField field) { return {message, field}; }

const char* const kDebt = "計算可能な借入額の範囲は 1万円～99,999万円 です";
const char* const kRate = "計算可能な金利の範囲は 0.01～20％ です";
const char* const kRate2 = "計算可能な借換後金利の範囲は 0.01～20％ です";
const char* const kRestDebt = "計算可能な借入残高の範囲は 10,000円～999,990,000円 です";
const char* const kRestTerm = "計算可能な残り返済期間の範囲は 1か月～50年 です";
const char* const kNotLower = "現在のローンより低い金利に対してのみ計算可能です";
// What the plan window and the driver say of a box that does not read as its kind of number.
const char* const kDebtUnit = "借入額は万円単位の数字で入力してください（例：3000、3,000）";
const char* const kDebtBnsUnit = "うちボーナス分は万円単位の数字で入力してください（例：3000、3,000）";
const char* const kRestDebtUnit = "残高は円単位の整数で入力してください（例：25304369、25,304,369円）";
const char* const kRestDebtBnsUnit = "うちボーナス分は円単位の整数で入力してください（例：25304369、25,304,369円）";
const char* const kRateComma = "金利は 1.5 のように数字で入力してください（小数点は「.」です）";
const char* const kRate2Comma = "借り換え後の金利は 1.5 のように数字で入力してください（小数点は「.」です）";
const char* const kRateStep = "金利は 0.001％ 単位（小数点以下3桁まで）で入力してください";
const char* const kRate2Step = "借換後金利は 0.001％ 単位（小数点以下3桁まで）で入力してください";

INSTANTIATE_TEST_SUITE_P(
    Contract, PlanLoanCheckTest,
    testing::Values(
        CheckCase{"SmallestDebt", kC, Two(Set(IF::Debt, "1"), Set(IF::DebtBns, "0.5")), kPasses},
        CheckCase{"DebtBelow", kC, Set(IF::Debt, "0.99"), F(kDebt, PlanField::Debt)},
        CheckCase{"LargestDebt", kC, Set(IF::Debt, "99999"), kPasses},
        CheckCase{"DebtAbove", kC, Set(IF::Debt, "100000"), F(kDebt, PlanField::Debt)},
        CheckCase{"BonusAboveHalf", kC, Set(IF::DebtBns, "400.01"),
                  F("計算可能なボーナス分借入額の範囲は 借入額の50%以下 です", PlanField::DebtBns)},
        CheckCase{"RateHighest", kC, Set(IF::Kinri, "20"), kPasses},
        CheckCase{"RateAbove", kC, Set(IF::Kinri, "20.01"), F(kRate, PlanField::Kinri)},
        CheckCase{"OneYearTerm", kC, Two(Set(IF::PayTrm, "1"), Set(IF::KariYYYY, "1993")), kPasses},
        CheckCase{"NoTerm", kC, Set(IF::PayTrm, "0"),
                  F("計算可能な返済期間の範囲は 1～50年 です", PlanField::PayTrm)},
        CheckCase{"ContractYearBelow", kC, Set(IF::LoanYYYY, "1951"),
                  F("計算可能なローン契約の範囲は 1952～2002 です", PlanField::LoanYYYY)},
        CheckCase{"LoanMonth", kC, Set(IF::LoanMM, "13"),
                  F("ローン契約締結の月が正しく入力されていません", PlanField::LoanMM)},
        CheckCase{"KariMonth", kC, Set(IF::KariMM, "0"),
                  F("借り換え予定の月が正しく入力されていません", PlanField::KariMM)},
        CheckCase{"SixMonths", kC, Two(Set(IF::KariYYYY, "1993"), Set(IF::KariMM, "2")),
                  F("半年以上返済していないローンに対しては計算できません", PlanField::KariYYYY)},
        CheckCase{"LowestNewRate", kC, Set(IF::Kinri2, "0.01"), kPasses},
        CheckCase{"NewRateBelow", kC, Set(IF::Kinri2, "0.009"), F(kRate2, PlanField::Kinri2)},
        CheckCase{"EqualRates", kC, Set(IF::Kinri2, "5.7"), F(kNotLower, PlanField::Kinri2)},
        CheckCase{"Repaid", kC, Two(Set(IF::KariYYYY, "2012"), Set(IF::KariMM, "9")),
                  F("返済が終わったローンに対しては計算できません", PlanField::KariYYYY)},
        CheckCase{"LastMonth", kC, Two(Set(IF::KariYYYY, "2012"), Set(IF::KariMM, "8")), kPasses}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Statement, PlanLoanCheckTest,
    testing::Values(
        CheckCase{"Smallest", kS, Set(SF::RestDebt, "10000"), kPasses},
        CheckCase{"BalanceBelow", kS, Set(SF::RestDebt, "9999"), F(kRestDebt, PlanField::RestDebt)},
        CheckCase{"BalanceAbove", kS, Set(SF::RestDebt, "999,990,001"),
                  F(kRestDebt, PlanField::RestDebt)},
        CheckCase{"CommaBadlyGrouped", kS, Set(SF::RestDebt, "25,30,4369"),
                  F(kRestDebtUnit, PlanField::RestDebt)},
        CheckCase{"FullWidthDigits", kS, Set(SF::RestDebt, "２５，３０４，３６９円"), kPasses},
        CheckCase{"BonusHalf", kS,
                  Two(Two(Set(SF::RestDebt, "25304368"), Set(SF::RestDebtBns, "12652184")),
                      Set(SF::BnsMM, "6")),
                  kPasses},
        CheckCase{"BonusAboveHalf", kS, Set(SF::RestDebtBns, "12652185"),
                  F("計算可能なボーナス分残高の範囲は 借入残高の50%以下 です",
                    PlanField::RestDebtBns)},
        CheckCase{"YearsAbove", kS, Set(SF::RestYer, "51"), F(kRestTerm, PlanField::RestYer)},
        CheckCase{"MonthsAbove", kS, Set(SF::RestMon, "12"),
                  F("残り返済期間の月数は 0～11 で入力してください", PlanField::RestMon)},
        CheckCase{"NoMonthLeft", kS, Two(Set(SF::RestYer, "0"), Set(SF::RestMon, "0")),
                  F(kRestTerm, PlanField::RestYer)},
        CheckCase{"OneMonthLeft", kS, Two(Set(SF::RestYer, "0"), Set(SF::RestMon, "1")), kPasses},
        CheckCase{"FiftyYears", kS, Two(Set(SF::RestYer, "50"), Set(SF::RestMon, "0")), kPasses},
        CheckCase{"FiftyYearsAndAMonth", kS, Two(Set(SF::RestYer, "50"), Set(SF::RestMon, "1")),
                  F(kRestTerm, PlanField::RestYer)},
        CheckCase{"RateBelow", kS, Set(SF::Kinri, "0"), F(kRate, PlanField::Kinri)},
        CheckCase{"BonusWithoutMonth", kS, Set(SF::RestDebtBns, "1000000"),
                  F("ボーナス返済の月が正しく入力されていません", PlanField::BnsMM)},
        CheckCase{"BonusMonthAbove", kS, Set(SF::BnsMM, "13"),
                  F("ボーナス返済の月が正しく入力されていません", PlanField::BnsMM)},
        CheckCase{"RefinancingYearAbove", kS, Set(SF::KariYYYY, "2076"),
                  F("計算可能な借り換え予定の範囲は 1975～2075 です", PlanField::KariYYYY)},
        CheckCase{"RefinancingMonth", kS, Set(SF::KariMM, "13"),
                  F("借り換え予定の月が正しく入力されていません", PlanField::KariMM)},
        // Five months left from April, bonuses in October and April: April itself counts.
        CheckCase{"BonusInTheFirstMonth", kS,
                  Two(Two(Set(SF::RestYer, "0"), Set(SF::RestMon, "5")),
                      Two(Set(SF::RestDebtBns, "1000000"), Set(SF::BnsMM, "10"))),
                  kPasses},
        // Five months left from April, bonuses in September and March: none left.
        CheckCase{"NoBonusMonthLeft", kS,
                  Two(Two(Set(SF::RestYer, "0"), Set(SF::RestMon, "5")),
                      Two(Set(SF::RestDebtBns, "1000000"), Set(SF::BnsMM, "9"))),
                  F("残り返済期間にボーナス返済月がありません。ボーナス分残高は 0 にしてください",
                    PlanField::RestDebtBns)},
        CheckCase{"NewRateAbove", kS, Set(SF::Kinri2, "20.5"), F(kRate2, PlanField::Kinri2)},
        CheckCase{"NewRateNotLower", kS, Set(SF::Kinri2, "1.5"), F(kNotLower, PlanField::Kinri2)}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Amounts and rates as people write them: grouped digits read whole, the box's own unit
// allowed; another unit, a decimal comma or a rate finer than the ledgers' thousandths of a
// percent refused with the message the window and the driver show, naming the box, never
// read as something else.
INSTANTIATE_TEST_SUITE_P(
    Reading, PlanLoanCheckTest,
    testing::Values(
        CheckCase{"GroupedDebt", kC, Set(IF::Debt, "3,000"), kPasses},
        CheckCase{"DebtInManYen", kC, Set(IF::Debt, "８００万円"), kPasses},
        CheckCase{"DebtInYen", kC, Set(IF::Debt, "8,000,000円"), F(kDebtUnit, PlanField::Debt)},
        CheckCase{"DebtInOku", kC, Set(IF::Debt, "1億"), F(kDebtUnit, PlanField::Debt)},
        CheckCase{"BonusDebtInYen", kC, Set(IF::DebtBns, "400 円"), F(kDebtBnsUnit, PlanField::DebtBns)},
        CheckCase{"ContractDecimalComma", kC, Set(IF::Kinri, "5,7"), F(kRateComma, PlanField::Kinri)},
        CheckCase{"WideDecimalComma", kC, Set(IF::Kinri2, "２，３７"), F(kRate2Comma, PlanField::Kinri2)},
        CheckCase{"ContractRateTooFine", kC, Set(IF::Kinri, "5.7001"), F(kRateStep, PlanField::Kinri)},
        CheckCase{"TrailingZeros", kC, Set(IF::Kinri2, "2.375000"), kPasses},
        CheckCase{"BalanceInManYen", kS, Set(SF::RestDebt, "2,530万円"), F(kRestDebtUnit, PlanField::RestDebt)},
        CheckCase{"BalanceInMan", kS, Set(SF::RestDebt, "2530万"), F(kRestDebtUnit, PlanField::RestDebt)},
        CheckCase{"BalanceFraction", kS, Set(SF::RestDebt, "25304369.5"), F(kRestDebtUnit, PlanField::RestDebt)},
        CheckCase{"BonusBalanceInManYen", kS, Two(Set(SF::RestDebtBns, "600万円"), Set(SF::BnsMM, "6")),
                  F(kRestDebtBnsUnit, PlanField::RestDebtBns)},
        CheckCase{"StatementDecimalComma", kS, Set(SF::Kinri, "1,5"), F(kRateComma, PlanField::Kinri)},
        // The step is checked once every box reads as a number: a box after the rate that
        // does not is named first.
        CheckCase{"StepAfterEveryBoxReads", kC,
                  Two(Set(IF::Kinri, "5.7001"), Set(IF::KariMM, "八")),
                  F("借り換え予定の月は整数（半角または全角の数字）で入力してください", PlanField::KariMM)},
        CheckCase{"WideRateTooFine", kS, Set(SF::Kinri, "１．５００１％"), F(kRateStep, PlanField::Kinri)},
        CheckCase{"StatementRateTooFine", kS, Set(SF::Kinri2, "0.6125"), F(kRate2Step, PlanField::Kinri2)},
        CheckCase{"ThousandthsOfAPercent", kS, Set(SF::Kinri2, "0.625"), kPasses}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    LoanWay way;
    std::size_t field;
    std::string typed;
    std::string read;  // the text written back
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class PlanLoanReadingTest : public testing::TestWithParam<ReadCase> {};

// What an accepted amount is read as, and a refused one is kept as typed.
TEST_P(PlanLoanReadingTest, ReadsTheWholeAmount) {
    const ReadCase& c = GetParam();
    PlanTexts t = c.way == LoanWay::Contract ? WorkedPlanTexts() : StatementPlanTexts();
    t.loan[c.field] = c.typed;
    const PlanOutcome o = CalculatePlan(t, c.way == LoanWay::Contract ? 2002 : 2025);
    EXPECT_EQ(o.written.loan[c.field], c.read);
}

constexpr std::size_t At(InputField f) { return static_cast<std::size_t>(f); }
constexpr std::size_t At(StatementField f) { return static_cast<std::size_t>(f); }

INSTANTIATE_TEST_SUITE_P(
    Amounts, PlanLoanReadingTest,
    testing::Values(ReadCase{"GroupedManYen", kC, At(IF::Debt), "3,000", "3000"},
                    ReadCase{"WideManYen", kC, At(IF::Debt), "３，０００万円", "3000"},
                    ReadCase{"GroupedYen", kS, At(SF::RestDebt), "12,000,000円", "12000000"},
                    ReadCase{"RateTrailingZeros", kS, At(SF::Kinri), "1.500", "1.5"},
                    ReadCase{"RefusedKeptAsTyped", kS, At(SF::RestDebt), "12,000万円", "12,000万円"},
                    ReadCase{"DecimalCommaKept", kC, At(IF::Kinri), "2,5", "2,5"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct BonusCountCase {
    int years, months, bonusMonth, kariMonth, expected;
};

class BonusMonthsWithinTest : public testing::TestWithParam<BonusCountCase> {};

TEST_P(BonusMonthsWithinTest, CountsEverySixthMonthFromTheGivenOne) {
    StatementInput in;
    in.RestYer = static_cast<std::int16_t>(GetParam().years);
    in.RestMon = static_cast<std::int16_t>(GetParam().months);
    in.BnsMM = static_cast<std::int16_t>(GetParam().bonusMonth);
    in.KariMM = static_cast<std::int16_t>(GetParam().kariMonth);
    EXPECT_EQ(BonusMonthsWithin(in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, BonusMonthsWithinTest,
                         testing::Values(BonusCountCase{0, 1, 4, 4, 1},    // this month
                                         BonusCountCase{0, 1, 10, 4, 1},   // six months on is this month
                                         BonusCountCase{0, 1, 5, 4, 0},
                                         BonusCountCase{0, 6, 9, 4, 1},    // September only
                                         BonusCountCase{0, 6, 3, 4, 1},    // September only
                                         BonusCountCase{0, 7, 3, 4, 1},    // still September only
                                         BonusCountCase{1, 0, 3, 4, 2},    // September, March
                                         BonusCountCase{1, 0, 12, 1, 2},
                                         BonusCountCase{50, 0, 8, 8, 100},
                                         BonusCountCase{1, 0, 0, 1, 0}));  // no bonus calendar

}  // namespace
}  // namespace tavrelo
