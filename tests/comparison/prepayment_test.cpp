// Early repayments (繰上返済) as alternatives to refinancing: the worked example's figures, the
// document's checks of them, and agreement with a small reference ledger written here, on
// generated documents (fixed and variable loans under the five-year rule, bonus parts,
// repeated amounts, the ten-year rule of the credit both ways).
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "advice_text.h"
#include "comparison.h"
#include "comparison_document.h"
#include "worked_comparison.h"

namespace tavrelo {
namespace {

std::string WithPrepayments(const std::string& prepayments, const std::string& current = "") {
    std::string text = kWorkedComparison;
    if (!current.empty()) text.insert(text.find("\"kind\":\"fixed\"}") + 14, "," + current);
    text.insert(text.size() - 1, ",\"prepayments\":[" + prepayments + "]");
    return text;
}

ComparisonInput Read(const std::string& text) {
    ComparisonInput input;
    DocumentFailure failure;
    EXPECT_EQ(ReadComparisonDocument(text, input, failure), DocumentStatus::Read) << failure.field << ": " << failure.message;
    return input;
}

struct Worked {
    const char* name;
    const char* prepayment;
    std::int64_t payment;   // the monthly payment after the repayment
    const char* lastMonth;
    std::int64_t last;      // the last payment
    std::int64_t credit;
    std::int64_t advantage;
};

// The figures the issue states for 変動's cash of 909,696 円 repaid early; by hand: the
// payment 107,485 円 stays and the balance 25,304,369 − 75,855 (January's principal) −
// 909,696 is repaid at 1.5 % by April 2049; lowered, A(24,317,818, 1.5 %, 278) = 103,609 円.
// Staying costs 29,988,287 円 less a credit of 1,124,700 円.
const Worked kWorkedCases[] = {
    {"Shortened", R"({"name":"短縮","amount":"cash","like":0,"kind":"shorten"})", 107'485, "2049-04", 11'125, 1'077'200,
     321'471},
    {"Lowered", R"({"name":"軽減","amount":909696,"kind":"lower"})", 103'609, "2050-03", 103'665, 1'084'100, 127'148},
};

class WorkedExample : public testing::TestWithParam<Worked> {};

TEST_P(WorkedExample, FiguresOfTheIssue) {
    const Worked& c = GetParam();
    const ComparisonInput input = Read(WithPrepayments(c.prepayment));
    ASSERT_EQ(input.prepayments.size(), 1u);
    EXPECT_EQ(input.prepayments[0].amount, 909'696);
    const ComparisonResult result = Compare(input);
    ASSERT_EQ(result.prepayments.size(), 1u);
    const PrepaymentOutcome& out = result.prepayments[0];
    EXPECT_EQ(out.amounts, 909'696);
    EXPECT_EQ(out.fees, 0);
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const PrepaymentScenarioOutcome& scenario = out.scenarios[s];
        EXPECT_EQ(MonthText(scenario.lastMonth), c.lastMonth);
        EXPECT_EQ(scenario.outcome.loan.final, c.last);
        EXPECT_EQ(scenario.outcome.loan.credit, c.credit);
        EXPECT_EQ(scenario.outcome.loan.firstPayment, c.payment);  // the one in force after it
        EXPECT_EQ(scenario.outcome.advantage, c.advantage);
        // What is owed falls by what was paid: the position is 0 from the first month.
        EXPECT_EQ(scenario.outcome.breakEven, MakeMonthIndex(2027, 1));
        EXPECT_EQ(result.current[s].credit, 1'124'700);
    }
    PreparedLoan run;
    PrepareLoan(input, 0, 3, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    EXPECT_EQ(rows[0].prepaid, 909'696);
    EXPECT_EQ(rows[1].monthlyInForce, c.payment);
    EXPECT_EQ(out.worst, c.advantage);
    // The offers keep their figures beside it (the README: 変動 +1,948,448 円 if rates stay).
    EXPECT_EQ(result.offers[0].scenarios[0].advantage, 1'948'448);
    // The advice (the issue's {"best":[0,3,3],"robust":3}): staying is alternative 0, the offers
    // 1 to 3, the early repayment 4: 変動 if rates stay, repaying early where they rise, and
    // repaying early the robust choice, its cost 28,863,587 円 (staying's) less its advantage.
    EXPECT_EQ(result.advice.best, (std::vector<int>{1, 4, 4}));
    EXPECT_EQ(result.advice.robust, 4);
    EXPECT_EQ(result.alternatives[4].kind, AlternativeKind::Prepayment);
    EXPECT_EQ(result.alternatives[4].worstCost, 28'863'587 - c.advantage);
    // best and robust still name offers only (the README: 10年固定 is the robust offer).
    EXPECT_EQ(result.best, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(result.robust, 1);
}

INSTANTIATE_TEST_SUITE_P(Prepayment, WorkedExample, testing::ValuesIn(kWorkedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The positions month by month end at the advantage, and the result line carries the fields.
TEST(Prepayment, PositionsAndResultLine) {
    const ComparisonInput input =
        Read(WithPrepayments(R"({"name":"短縮","amount":"cash","like":0,"kind":"shorten","fee":5500})"));
    const ComparisonResult result = Compare(input);
    std::vector<std::int64_t> positions;
    PositionsOf(input, 1, 3, positions);
    ASSERT_EQ(positions.size(), 279u);
    // The fee is the only loss of the first month; the advantage is 321,471 − 5,500.
    EXPECT_EQ(positions.front(), -5'500);
    EXPECT_EQ(positions.back(), 315'971);
    EXPECT_EQ(result.prepayments[0].scenarios[1].outcome.advantage, 315'971);
    // Ahead from the fifth month on the interest saved (some 1,137 円 a month at 1.5 % on
    // 909,696 円), behind again when December 2027's lower balance earns less credit, ahead for
    // good from February 2028.
    EXPECT_EQ(result.prepayments[0].scenarios[1].outcome.breakEven, MakeMonthIndex(2028, 2));
    std::string line;
    AppendComparisonResultJson(line, input, result);
    EXPECT_NE(line.find(R"("prepayments":[{"name":"短縮","paid":{"amounts":909696,"fees":5500},"scenarios":[{"total":28709620,)"
                        R"("final":11125,"max_payment":107485,"max_unpaid":0,"credit":1077200,"advantage":315971,)"
                        R"("cost":28547616,"break_even":"2028-02","last_month":"2049-04"})"),
              std::string::npos)
        << line;
    // Its cost is staying's 28,863,587 円 less its advantage; in the advice it comes after the
    // three offers, as 3.
    EXPECT_NE(line.find(R"("worst":315971,"worst_cost":28547616,"warnings":[{"kind":"ten_year_unchecked"}]}],)"
                        R"("best":[0,1,0],"robust":1,"advice":{"best":[0,3,3],"robust":3})"),
              std::string::npos)
        << line;
}

// The ten-year rule, both ways: the loan's first payment in 2018-03 leaves 2049-04 − 2018-03
// + 1 = 374 months, no warning; a first payment in 2026-01 with 3,000,000 円 a year, three
// times, shortens the loan under ten years at the second repayment (2028-01) in each scenario.
TEST(Prepayment, TenYearRule) {
    const ComparisonResult kept = Compare(Read(WithPrepayments(
        R"({"amount":"cash","like":0,"kind":"shorten"})", R"("first_payment":"2018-03")")));
    EXPECT_TRUE(kept.prepayments[0].warnings.empty());
    EXPECT_EQ(kept.prepayments[0].scenarios[0].outcome.loan.credit, 1'077'200);

    const std::string text = WithPrepayments(R"({"amount":10000000,"kind":"shorten","every":12,"times":2})",
                                       R"("first_payment":"2026-01")");
    const ComparisonInput input = Read(text);
    const ComparisonResult ended = Compare(input);
    const PrepaymentOutcome& out = ended.prepayments[0];
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0].kind, PrepaymentWarning::Kind::TenYear);
    // The second repayment, in 2028-01: 25,304,369 − 10,000,000 − two years' principal leaves
    // some 2.7 million, repaid in about 26 months, by 2030: 2030 − 2026 < 10 years.
    EXPECT_EQ(out.warnings[0].year, 2028);
    EXPECT_EQ(out.warnings[0].scenarios, (std::vector<int>{0, 1, 2}));
    // Only the credits of 2027 count: December 2027's balance, 1 % of it floored to 100 円.
    PreparedLoan run;
    PrepareLoan(input, 0, 3, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    EXPECT_EQ(out.scenarios[0].outcome.loan.credit, rows[11].balance / 100 / 100 * 100);
}

// The advice's sentence with early repayments among the choices: the shortened repayment of the
// worked example gains 321,471 円 in every scenario and is the robust choice; at 0 % nothing
// gains, and repaying 1,000,000 円 early loses only its fee of 5,500 円, less than the offer's
// 110,000 円 of costs.
TEST(Prepayment, AdviceSentenceNamesThem) {
    struct Case {
        std::string document;
        std::string sentence;
    };
    const Case cases[] = {
        {WithPrepayments(R"({"name":"同じ金額を繰上返済（期間短縮）","amount":"cash","like":0,"kind":"shorten"})"),
         "『同じ金額を繰上返済（期間短縮）』なら、どのシナリオでも 321,471円の得です。金利が変わらなければ、得が最も大きいのは"
         "『変動』です（1,948,448円）。"},
        {R"({"refinance":"2027-01","current":{"balance":12000000,"months":120,"rate":0},)"
         R"("offers":[{"name":"A","rate":0,"handling":110000,"stamp":0}],)"
         R"("scenarios":[{"name":"据え置き","changes":[]},{"name":"2028年から+1%","changes":[["2028-01",1]]}],)"
         R"("prepayments":[{"name":"手数料だけ","amount":1000000,"kind":"shorten","fee":5500}]})",
         "どの借り換え先も繰上返済も、どのシナリオでも損になります。いまのローンを続けるほうが有利です（損が最も小さいのは"
         "『手数料だけ』で、最も悪い場合で 5,500円の損）。"},
    };
    for (const Case& c : cases) {
        const ComparisonInput input = Read(c.document);
        EXPECT_EQ(AdviceSentence(input, Compare(input)), c.sentence);
    }
}

struct Rejected {
    const char* name;
    std::string document;
    const char* field;
    const char* message;
};

// The balance after January's payment is 25,304,369 − 75,855 = 25,228,514 円 (interest
// 31,630 of the 107,485 円 payment, by hand).
const Rejected kRejections[] = {
    {"FirstPaymentAfterRefinancing", WithPrepayments("", R"("first_payment":"2027-02")"), "current.first_payment",
     "最初の返済の月（first_payment）は 1900-01 から借り換えの月（2027-01）までの年月の文字列 \"YYYY-MM\" で書いてください。"
     "2027-02 は範囲の外です。"},
    {"MoreThanFour", WithPrepayments(R"({"amount":10000,"kind":"lower"},{"amount":10000,"kind":"lower"},)"
                                     R"({"amount":10000,"kind":"lower"},{"amount":10000,"kind":"lower"},)"
                                     R"({"amount":10000,"kind":"lower"})"),
     "prepayments",
     "繰上返済（prepayments）は 0 から 4 個の繰上返済 {\"name\": …, \"amount\": …, \"kind\": …} の配列で書いてください。"
     "5 個書かれています。"},
    {"AmountMissing", WithPrepayments(R"({"kind":"lower"})"), "prepayments[0].amount",
     "繰上返済額（amount）は 10,000 から 999,999,999 までの整数（円）か、案の現金での費用と同じ額にする \"cash\"（like に案の番号）"
     "で書いてください。値がありません。"},
    {"AmountUnderTenThousand", WithPrepayments(R"({"amount":9999,"kind":"lower"})"), "prepayments[0].amount",
     "繰上返済額（amount）は 10,000 から 999,999,999 までの整数（円）か、案の現金での費用と同じ額にする \"cash\"（like に案の番号）"
     "で書いてください。9999 は範囲の外です。"},
    {"LikeNamesNoOffer", WithPrepayments(R"({"amount":"cash","like":3,"kind":"lower"})"), "prepayments[0].like",
     "費用と同じ額にする案の番号（like）は 0 から 2 までの整数（借り換えの案（offers）の 0 から数えた番号）で書いてください。"
     "3 は範囲の外です。"},
    {"CashUnderTenThousand", WithPrepayments(R"({"amount":"cash","like":2,"kind":"lower"})"), "prepayments[0].amount",
     "案 2（全期間固定）の現金での費用は 0 円で、繰上返済の最低額 10,000 円に届きません。繰上返済額（amount）は 10,000 から "
     "999,999,999 までの整数（円）か、案の現金での費用と同じ額にする \"cash\"（like に案の番号）で書いてください。"},
    {"LikeWithYen", WithPrepayments(R"({"amount":10000,"like":0,"kind":"lower"})"), "prepayments[0].like",
     "案の番号（like）は、繰上返済額（amount）が \"cash\"（案の費用と同じ額）のときだけ書けます。金額を円で書いたときは "
     "like を消してください。"},
    {"KindUnknown", WithPrepayments(R"({"amount":10000,"kind":"short"})"), "prepayments[0].kind",
     "繰上返済の種類（kind）は \"shorten\"（期間短縮型）か \"lower\"（返済額軽減型）で書いてください。\"short\" は使えません。"},
    {"EveryMissing", WithPrepayments(R"({"amount":10000,"kind":"lower","times":2})"), "prepayments[0].every",
     "繰上返済の間隔（every）は 1 から 600 までの整数（か月。回数（times）が 2 回以上なので、何か月ごとに繰り返すか）で"
     "書いてください。値がありません。"},
    {"MoreThanOwed", WithPrepayments(R"({"amount":25228515,"kind":"lower"})"), "prepayments[0].amount",
     "金利の見通し「据え置き」では、繰上返済の 25,228,515 円が、その月の返済後に残る 25,228,514 円を超えます。"
     "繰上返済額（amount）は残る額以内にしてください。"},
    {"RepetitionAfterTheEnd", WithPrepayments(R"({"amount":25228514,"kind":"shorten","every":1,"times":2})"),
     "prepayments[0].amount",
     "金利の見通し「据え置き」では、2 回目（2027-02）の繰上返済の月にはローンの返済が終わっています。回数（times）か間隔（every）を"
     "減らして、最後の返済より前に収めてください。"},
    {"NothingLeftAfterTheMonth",
     R"({"refinance":"2027-01","current":{"balance":100000,"months":1,"rate":1},"offers":[{"rate":0.5}],)"
     R"("prepayments":[{"amount":10000,"kind":"lower"}]})",
     "prepayments[0].amount",
     "借り換えの月の返済でローンの返済が終わるので、繰上返済はできません。繰上返済（prepayments）を消してください。"},
    {"RepetitionMoreThanOwed", WithPrepayments(R"({"amount":10000000,"kind":"lower","every":12,"times":3})"),
     "prepayments[0].amount",
     "金利の見通し「据え置き」では、3 回目（2029-01）の繰上返済の 10,000,000 円が、その月の返済後に残る "},
};

TEST(PrepaymentRejections, MessagesNameWhatIsAccepted) {
    for (const Rejected& c : kRejections) {
        SCOPED_TRACE(c.name);
        ComparisonInput input;
        DocumentFailure failure;
        ASSERT_EQ(ReadComparisonDocument(c.document, input, failure), DocumentStatus::Rejected);
        EXPECT_EQ(failure.field, c.field) << failure.message;
        // The last case gives the beginning of its text, which goes on with what was owed then.
        EXPECT_EQ(failure.message.substr(0, std::string(c.message).size()), c.message);
    }
}

// A document with early repayments written and read again gives the same input.
TEST(Prepayment, WrittenDocumentReadsBackTheSame) {
    const ComparisonInput input = Read(WithPrepayments(
        R"({"name":"毎年","amount":500000,"kind":"lower","fee":3300,"every":12,"times":5},)"
        R"({"name":"同額","amount":"cash","like":1,"kind":"shorten"})",
        R"("first_payment":"2019-04")"));
    const ComparisonInput back = Read(WriteComparisonDocument(input));
    ASSERT_EQ(back.prepayments.size(), 2u);
    EXPECT_EQ(back.current.firstPayment, MakeMonthIndex(2019, 4));
    for (std::size_t p = 0; p < 2; ++p) {
        const Prepayment& a = input.prepayments[p];
        const Prepayment& b = back.prepayments[p];
        EXPECT_EQ(std::tie(a.name, a.amount, a.like, a.kind, a.fee, a.every, a.times),
                  std::tie(b.name, b.amount, b.like, b.kind, b.fee, b.every, b.times));
    }
    EXPECT_EQ(back.prepayments[1].amount, Compare(back).offers[1].costs.cash);
}

// ---------------------------------------------------------------------------------------------
// The reference: the current loan kept, with or without early repayments, run month by month
// from the rules as a lender states them, written without the product's ledger.

std::int64_t RefLevel(std::int64_t base, std::int64_t rate, int n, int perYear) {
    if (base <= 0 || n <= 0) return 0;
    if (rate == 0) return base / n;
    const double i = static_cast<double>(rate) / (100000.0 * perYear);
    double f = 1.0;
    for (int k = 0; k < n; ++k) f *= 1.0 + i;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(base) * i * f / (f - 1.0)));
}

std::int64_t RefInterest(std::int64_t balance, std::int64_t rate, int months) { return balance * rate * months / 1'200'000; }

struct RefLoan {
    int n = 0;
    std::int64_t monthly = 0, bonus = 0;  // balances
    std::vector<std::int64_t> rate;       // per month
    int firstBonus = -1;
    int firstReview = -1;  // five-year rule: the first review month; −1 for a fixed loan
};

struct RefPrepayment {
    std::int64_t amount = 0;
    bool shorten = true;
    int every = 0, times = 1;
};

struct RefRun {
    std::vector<std::int64_t> paid, balance, owed;
    std::vector<int> endAfter;  // per repetition: the scheduled last month after it
    int lastMonth = -1;
    std::int64_t final = 0;
};

RefRun RefLedger(const RefLoan& loan, const std::optional<RefPrepayment>& pre) {
    RefRun run;
    std::int64_t b[2] = {loan.monthly, loan.bonus}, u[2] = {0, 0}, pay[2] = {0, 0};
    int end = loan.n - 1;
    int lastBonus = -1;
    for (int t = loan.firstBonus; t >= 0 && t < loan.n; t += 6) lastBonus = t;
    bool bonusStarted = false, reviewWaiting = false;
    for (int t = 0; t < loan.n; ++t) {
        const std::int64_t r = loan.rate[static_cast<std::size_t>(t)];
        const bool review = loan.firstReview >= 0 && t >= loan.firstReview && (t - loan.firstReview) % 60 == 0;
        if (t == 0) {
            pay[0] = RefLevel(b[0], r, loan.n, 12);
        } else if (review) {
            pay[0] = std::min(RefLevel(b[0] + u[0], r, end + 1 - t, 12), pay[0] * 5 / 4);
        }
        reviewWaiting = reviewWaiting || review;
        std::int64_t paid = 0;
        auto payPart = [&](int part, int months, bool last) {
            if (b[part] == 0 && u[part] == 0) return;
            const std::int64_t due = u[part] + RefInterest(b[part], r, months);
            if (last || pay[part] >= due + b[part]) {
                paid += due + b[part];
                b[part] = 0;
                u[part] = 0;
            } else if (pay[part] >= due) {
                paid += pay[part];
                b[part] -= pay[part] - due;
                u[part] = 0;
            } else {
                paid += pay[part];
                u[part] = due - pay[part];
            }
        };
        payPart(0, 1, t == end);
        if (t >= loan.firstBonus && loan.firstBonus >= 0 && (t - loan.firstBonus) % 6 == 0 && t <= lastBonus) {
            const int left = (lastBonus - t) / 6 + 1;
            if (!bonusStarted) {
                // The statement's bonus payment, set at the current rate (that of t = 0, which
                // these scenarios never move): it holds until a review, whatever the rate of
                // the bonus month.
                pay[1] = RefLevel(b[1], loan.rate[0], left, 2);
                bonusStarted = true;
            }
            if (reviewWaiting) pay[1] = std::min(RefLevel(b[1] + u[1], r, left, 2), pay[1] * 5 / 4);
            reviewWaiting = false;
            payPart(1, 6, t == lastBonus);
        }
        if (pre && t % std::max(pre->every, 1) == 0 && t / std::max(pre->every, 1) < pre->times &&
            (pre->every > 0 || t == 0)) {
            const std::int64_t monthlyBefore = b[0] + u[0], bonusBefore = b[1];
            std::int64_t left = pre->amount;
            for (std::int64_t* owed : {&u[0], &u[1], &b[0], &b[1]}) {
                const std::int64_t taken = std::min(*owed, left);
                *owed -= taken;
                left -= taken;
            }
            if (b[0] + u[0] > 0 && b[0] + u[0] != monthlyBefore) {
                if (!pre->shorten) {
                    pay[0] = RefLevel(b[0] + u[0], r, end - t, 12);
                } else {
                    // The month in which the payment repays what is left at this rate.
                    std::int64_t bb = b[0], uu = u[0];
                    int month = t + 1;
                    for (; month < end; ++month) {
                        const std::int64_t due = uu + RefInterest(bb, r, 1);
                        if (pay[0] >= due + bb) break;
                        if (pay[0] >= due) {
                            bb -= pay[0] - due;
                            uu = 0;
                        } else {
                            uu = due - pay[0];
                        }
                    }
                    end = month;
                }
            }
            if (b[1] + u[1] > 0 && b[1] != bonusBefore) {
                int after = 0;
                for (int m = t + 1; m <= lastBonus; ++m) after += (m - loan.firstBonus) % 6 == 0 ? 1 : 0;
                pay[1] = RefLevel(b[1] + u[1], r, after, 2);
                bonusStarted = true;
            }
            const int scheduled = std::max(b[0] + u[0] > 0 ? end : -1, b[1] + u[1] > 0 ? lastBonus : -1);
            run.endAfter.push_back(scheduled >= 0 ? scheduled : t);
        }
        run.paid.push_back(paid);
        run.balance.push_back(b[0] + b[1]);
        run.owed.push_back(b[0] + b[1] + u[0] + u[1]);
        if (paid > 0) {
            run.lastMonth = t;
            run.final = paid;
        }
    }
    return run;
}

struct RefTax {
    int moveIn = 0, years = 0;
    std::int64_t rate = 0, limit = 0;
};

// The credit of each December within the credit years, none from `endsFrom` on.
std::int64_t RefCredit(const RefRun& run, int refinance, const RefTax& tax, int endsFrom) {
    std::int64_t credit = 0;
    for (std::size_t t = 0; t < run.balance.size(); ++t) {
        const int month = refinance + static_cast<int>(t);
        const int year = month / 12;
        if (month % 12 == 11 && year >= tax.moveIn && year < tax.moveIn + tax.years && year < endsFrom) {
            credit += std::min(run.balance[t], tax.limit) * tax.rate / 10'000'000 * 100;
        }
    }
    return credit;
}

std::string RateText(std::int64_t milli) {
    return std::to_string(milli / 1000) + "." + std::to_string(milli % 1000 + 1000).substr(1);
}

std::string MonthJson(int month) {
    std::string text(1, '"');
    text += MonthText(month);
    text += '"';
    return text;
}

// Generated loans, each with one early repayment in three scenarios, against the reference:
// the regular payments, the last payment and its month, the credit, the advantage and the
// ten-year warnings.
TEST(PrepaymentReference, AgreesOnGeneratedDocuments) {
    std::mt19937_64 random(33);
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    int compared = 0, warned = 0, notWarned = 0, refused = 0;
    for (int n = 0; n < 400; ++n) {
        const int refinance = MakeMonthIndex(static_cast<int>(pick(2020, 2035)), static_cast<int>(pick(1, 12)));
        RefLoan loan;
        loan.n = static_cast<int>(pick(60, 420));
        const std::int64_t balance = pick(5'000'000, 60'000'000);
        const bool bonus = pick(0, 2) == 0;
        loan.bonus = bonus ? pick(1, balance / 2) : 0;
        loan.monthly = balance - loan.bonus;
        const int bonusMonth = static_cast<int>(pick(1, 12));
        loan.firstBonus = bonus ? ((bonusMonth - (refinance % 12 + 1)) % 6 + 6) % 6 : -1;
        const std::int64_t rate = pick(0, 3000);
        const bool variable = pick(0, 1) == 1;
        const int reset = static_cast<int>(pick(1, 60));
        loan.firstReview = variable ? reset : -1;
        RefPrepayment pre;
        pre.shorten = pick(0, 1) == 1;
        pre.times = pick(0, 2) == 0 ? static_cast<int>(pick(2, 5)) : 1;
        pre.every = pre.times > 1 ? static_cast<int>(pick(6, 24)) : 0;
        pre.amount = pick(10'000, balance / (pre.times + 1));
        const bool first = pick(0, 2) != 0;
        // Near ten years before the end or long before it, so that the rule goes both ways.
        const int firstPayment = refinance - static_cast<int>(pick(0, std::max(0, 150 - loan.n)) + pick(0, 60));
        const RefTax tax{refinance / 12 - static_cast<int>(pick(0, 5)), 13, 1000, 40'000'000};

        std::vector<std::vector<std::int64_t>> changes(3);  // (month t, cumulative delta) pairs
        std::string scenarios = R"([{"name":"据え置き","changes":[]})";
        for (int s = 1; s < 3; ++s) {
            const int from = static_cast<int>(pick(1, 120));
            const std::int64_t delta = pick(-500, 2000);
            changes[static_cast<std::size_t>(s)] = {from, delta};
            scenarios += R"(,{"changes":[[)" + MonthJson(refinance + from) + "," + (delta < 0 ? "-" : "") +
                         RateText(std::llabs(delta)) + "]]}";
        }
        scenarios += "]";
        std::string current = "{\"balance\":" + std::to_string(balance) + ",\"months\":" + std::to_string(loan.n) +
                              ",\"rate\":" + RateText(rate) + ",\"kind\":\"" + (variable ? "variable" : "fixed") + "\"";
        if (variable) current += ",\"rule\":\"five_year\",\"reset\":" + MonthJson(refinance + reset);
        if (bonus) current += ",\"bonus_balance\":" + std::to_string(loan.bonus) + ",\"bonus_month\":" + std::to_string(bonusMonth);
        if (first) current += ",\"first_payment\":" + MonthJson(firstPayment);
        current += "}";
        std::string prepayment = "{\"amount\":" + std::to_string(pre.amount) + ",\"kind\":\"" +
                                 (pre.shorten ? "shorten" : "lower") + "\",\"fee\":1100,\"times\":" +
                                 std::to_string(pre.times);
        if (pre.times > 1) prepayment += ",\"every\":" + std::to_string(pre.every);
        prepayment += "}";
        const std::string text = "{\"refinance\":" + MonthJson(refinance) + ",\"current\":" + current +
                                 R"(,"offers":[{"rate":0.5}],"scenarios":)" + scenarios + ",\"tax\":{\"move_in\":" +
                                 std::to_string(tax.moveIn) + R"(,"years":13,"rate":1.0,"limit":40000000},"prepayments":[)" +
                                 prepayment + "]}";
        SCOPED_TRACE(text);

        // The reference's own runs: staying, and keeping the loan with the repayment.
        std::vector<RefRun> stays, keeps;
        bool fits = true;
        for (int s = 0; s < 3; ++s) {
            loan.rate.assign(static_cast<std::size_t>(loan.n), rate);
            if (variable && s > 0) {
                for (int t = static_cast<int>(changes[static_cast<std::size_t>(s)][0]); t < loan.n; ++t) {
                    loan.rate[static_cast<std::size_t>(t)] = std::max<std::int64_t>(0, rate + changes[static_cast<std::size_t>(s)][1]);
                }
            }
            stays.push_back(RefLedger(loan, std::nullopt));
            keeps.push_back(RefLedger(loan, pre));
            // Refused by the reader: a repetition finds the loan repaid, or less owed than the amount.
            for (int k = 0; k < pre.times && fits; ++k) {
                const int t = k * pre.every;
                RefRun upTo = RefLedger(loan, RefPrepayment{pre.amount, pre.shorten, pre.every, k});
                fits = t < loan.n && upTo.owed[static_cast<std::size_t>(t)] >= pre.amount &&
                       upTo.owed[static_cast<std::size_t>(t)] > 0;
            }
        }
        ComparisonInput input;
        DocumentFailure failure;
        const DocumentStatus status = ReadComparisonDocument(text, input, failure);
        if (!fits) {
            EXPECT_EQ(status, DocumentStatus::Rejected);
            EXPECT_EQ(failure.field, "prepayments[0].amount");
            ++refused;
            continue;
        }
        ASSERT_EQ(status, DocumentStatus::Read) << failure.field << ": " << failure.message;
        const ComparisonResult result = Compare(input);
        const PrepaymentOutcome& out = result.prepayments[0];
        std::vector<int> endedIn;  // per scenario: the year the credit ends from, or 0
        for (std::size_t s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            const RefRun& stay = stays[s];
            const RefRun& keep = keeps[s];
            int endsFrom = 1 << 30;
            if (first && pre.shorten && refinance + loan.n - firstPayment >= 120) {
                for (int k = 0; k < pre.times; ++k) {
                    if (refinance + keep.endAfter[static_cast<std::size_t>(k)] - firstPayment + 1 < 120) {
                        const int year = (refinance + k * pre.every) / 12;
                        if (year < tax.moveIn + tax.years) endsFrom = year;
                        break;
                    }
                }
            }
            endedIn.push_back(endsFrom == (1 << 30) ? 0 : endsFrom);
            const std::int64_t stayCredit = RefCredit(stay, refinance, tax, 1 << 30);
            const std::int64_t keepCredit = RefCredit(keep, refinance, tax, endsFrom);
            std::int64_t stayPaid = 0, keepPaid = 0;
            for (std::int64_t p : stay.paid) stayPaid += p;
            for (std::int64_t p : keep.paid) keepPaid += p;
            const std::int64_t cash = (pre.amount + 1100) * pre.times;
            const PrepaymentScenarioOutcome& got = out.scenarios[s];
            EXPECT_EQ(got.outcome.loan.total, keepPaid);
            EXPECT_EQ(got.outcome.loan.final, keep.final);
            EXPECT_EQ(got.lastMonth, refinance + keep.lastMonth);
            EXPECT_EQ(got.outcome.loan.credit, keepCredit);
            EXPECT_EQ(result.current[s].credit, stayCredit);
            EXPECT_EQ(got.outcome.advantage, stayPaid - keepPaid - cash + keepCredit - stayCredit);
            // The payment the details table shows: the one in force the month after the first
            // repayment, as the loan's own ledger under this scenario has it.
            PreparedLoan kept;
            PrepareLoan(input, static_cast<int>(s), static_cast<int>(input.offers.size()), kept);
            std::vector<LedgerMonth> rows;
            RunLedger(kept.terms, kept.rates, rows);
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(got.outcome.loan.firstPayment, rows[std::min<std::size_t>(1, rows.size() - 1)].monthlyInForce);
        }
        // One warning per year the credit ends from, naming its scenarios, the earliest year first.
        std::vector<std::pair<int, std::vector<int>>> warnings, expected;
        for (const PrepaymentWarning& warning : out.warnings) {
            if (warning.kind == PrepaymentWarning::Kind::TenYear) warnings.emplace_back(warning.year, warning.scenarios);
        }
        for (int year : std::vector<int>(endedIn)) {
            if (year == 0 || std::any_of(expected.begin(), expected.end(), [&](const auto& e) { return e.first == year; })) {
                continue;
            }
            std::vector<int> in;
            for (int s = 0; s < 3; ++s) {
                if (endedIn[static_cast<std::size_t>(s)] == year) in.push_back(s);
            }
            expected.emplace_back(year, in);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(warnings, expected);
        const bool unchecked = std::any_of(out.warnings.begin(), out.warnings.end(), [](const PrepaymentWarning& w) {
            return w.kind == PrepaymentWarning::Kind::TenYearUnchecked;
        });
        EXPECT_EQ(unchecked, !first && pre.shorten);
        (expected.empty() ? notWarned : warned) += first && pre.shorten ? 1 : 0;
        ++compared;
        if (HasFailure()) return;
    }
    // The generated documents reach both sides of each rule.
    EXPECT_GT(compared, 200);
    EXPECT_GT(refused, 0);
    EXPECT_GT(warned, 0);
    EXPECT_GT(notWarned, 0);
}

}  // namespace
}  // namespace tavrelo
