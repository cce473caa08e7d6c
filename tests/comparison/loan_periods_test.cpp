// Rates that change within a loan by its own terms: a current loan inside its fixed period,
// and offers whose first periods are discounted. The worked figures, and agreement with a
// small reference ledger written here from the rules on generated documents.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "comparison.h"
#include "comparison_document.h"

namespace tavrelo {
namespace {

ComparisonInput ReadText(const std::string& text) {
    ComparisonInput input;
    DocumentFailure failure;
    EXPECT_EQ(ReadComparisonDocument(text, input, failure), DocumentStatus::Read)
        << failure.field << ": " << failure.message << "\n" << text;
    return input;
}

// The payment in force in month t of a loan's run.
std::int64_t PaymentIn(const ComparisonInput& input, int scenario, int offer, int t) {
    PreparedLoan run;
    PrepareLoan(input, scenario, offer, run);
    std::vector<LedgerMonth> rows;
    RunLedger(run.terms, run.rates, rows);
    return rows.at(static_cast<std::size_t>(t)).monthlyInForce;
}

constexpr const char* kRisingEachJuly =
    R"({"name":"毎年7月","changes":[["2027-07",0.25],["2028-07",0.25],["2029-07",0.25],["2030-07",0.25],)"
    R"(["2031-07",0.25],["2032-07",0.25],["2033-07",0.25],["2034-07",0.25]]})";

// 30,000,000 円 with 300 payments left at 0.85 % until 2029-12, 1.6 % after under the five-year
// rule, against a variable offer at 0.6 % and a fixed one at 1.9 % (each with a 2.2 % fee and
// 300,000 円 of registration; 33,000 円 to repay the current loan early).
TEST(CurrentLoanInItsFixedPeriod, TheWorkedExample) {
    const ComparisonInput input = ReadText(
        std::string(R"({"refinance":"2027-01","current":{"balance":30000000,"months":300,"rate":0.85,)"
                    R"("kind":"fixed_period","fixed_until":"2029-12","after_rate":1.6,"rule":"five_year"},)"
                    R"("costs":{"early":33000},"offers":[)"
                    R"({"name":"変動","kind":"variable","rate":0.6,"handling":"2.2%","registration":300000},)"
                    R"({"name":"全期間固定","kind":"fixed","rate":1.9,"handling":"2.2%","registration":300000}],)"
                    R"("scenarios":[{"name":"据え置き","changes":[]},)") +
        kRisingEachJuly + "]}");
    // The payments as the issue's worked example gives them: 0.85 % over 300 months, then
    // 1.6 % (or 2.35 % after three rises) over the 264 months left from 2030-01 (t = 36).
    EXPECT_EQ(PaymentIn(input, 0, -1, 0), 111'036);
    EXPECT_EQ(PaymentIn(input, 1, -1, 35), 111'036);  // the rises do not move the fixed period
    EXPECT_EQ(PaymentIn(input, 0, -1, 36), 120'167);
    EXPECT_EQ(PaymentIn(input, 1, -1, 36), 129'752);
    // The worst cost of each choice, the worked example's: staying 42,005,949 円, 変動
    // 39,607,234 円, 全期間固定 38,723,141 円, the robust choice.
    const ComparisonResult result = Compare(input);
    ASSERT_EQ(result.alternatives.size(), 3u);
    EXPECT_EQ(result.alternatives[kStaying].worstCost, 42'005'949);
    EXPECT_EQ(result.alternatives[OfferAlternative(0)].worstCost, 39'607'234);
    EXPECT_EQ(result.alternatives[OfferAlternative(1)].worstCost, 38'723'141);
    EXPECT_EQ(result.advice.robust, OfferAlternative(1));
}

// The README's example with its fixed offer at 1.9 % less 0.25 % for 60 months, its 2 %
// guarantee financed (on the contract amount, 26,180,988 円): the worked figures, 113,049 円
// then 115,524 円 from 2032-01, an advantage of −2,092,400 円 in each scenario against
// −2,414,237 円 without the discount.
TEST(DiscountedOffers, TheWorkedExample) {
    const std::string head =
        R"({"refinance":"2027-01","current":{"balance":25304369,"months":279,"rate":1.5,"kind":"fixed"},)"
        R"("costs":{"early":33000},"offers":[)"
        R"({"name":"全期間固定","kind":"fixed","rate":1.9,"guarantee":"2%","registration":300000,"financed":true)";
    const std::string scenarios = std::string(R"(],"scenarios":[{"name":"据え置き","changes":[]},)") + kRisingEachJuly +
                                  R"(,{"name":"2032年から+1.5%","changes":[["2032-01",1.5]]}],)"
                                  R"("tax":{"move_in":2019,"years":13,"rate":1.0,"limit":40000000}})";
    const ComparisonInput input = ReadText(head + R"(,"discounts":[{"months":60,"less":0.25}]})" + scenarios);
    EXPECT_EQ(PaymentIn(input, 0, 0, 0), 113'049);
    EXPECT_EQ(PaymentIn(input, 0, 0, 60), 115'524);
    const ComparisonResult with = Compare(input);
    EXPECT_EQ(with.offers[0].principal, 26'180'988);
    const ComparisonResult without = Compare(ReadText(head + "}" + scenarios));
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(with.offers[0].scenarios[s].advantage, -2'092'400) << s;
        EXPECT_EQ(without.offers[0].scenarios[s].advantage, -2'414'237) << s;
    }
}

// The README's fixed offer at 1.9 % less 0.25 % for 60 months, its 2 % guarantee paid in cash
// so that the principal is the balance, 25,304,369 円: by hand, 109,264 円 at 1.65 % over 279
// months, and from 2032-01 111,656 円, the 20,649,949 円 left at 1.9 % over 219 months
// (112,270 円 throughout without the discount).
TEST(DiscountedOffers, AFixedRateStepsUpAndThePaymentIsWorkedOutAgain) {
    const std::string head =
        R"({"refinance":"2027-01","current":{"balance":25304369,"months":279,"rate":1.5},"costs":{"early":33000},)"
        R"("offers":[{"name":"全期間固定","kind":"fixed","rate":1.9,"guarantee":"2%","registration":300000)";
    const ComparisonInput input = ReadText(head + R"(,"discounts":[{"months":60,"less":0.25}]}]})");
    EXPECT_EQ(PaymentIn(input, 0, 0, 0), 109'264);
    EXPECT_EQ(PaymentIn(input, 0, 0, 59), 109'264);
    EXPECT_EQ(PaymentIn(input, 0, 0, 60), 111'656);
    EXPECT_EQ(PaymentIn(input, 0, 0, 278), 111'656);
    const ComparisonInput plain = ReadText(head + "}]}");
    EXPECT_EQ(PaymentIn(plain, 0, 0, 0), 112'270);
    // What the discount is worth: the same costs, less paid.
    const ComparisonResult with = Compare(input);
    const ComparisonResult without = Compare(plain);
    EXPECT_EQ(with.offers[0].costs.cash, without.offers[0].costs.cash);
    EXPECT_GT(with.offers[0].scenarios[0].advantage, without.offers[0].scenarios[0].advantage);
}

// Under the five-year rule a variable loan's discount ending is a rate change: the payment
// holds until the review. Under the recompute rule it is worked out again at once. The rate
// never goes below 0, and the add-on comes after the discount.
TEST(DiscountedOffers, AFloatingRateStepsUnderTheLoansRule) {
    const auto input = [](const char* rule, const char* less) {
        return ReadText(std::string(R"({"refinance":"2027-01","current":{"balance":12000000,"months":120,"rate":1.5},)"
                                    R"("offers":[{"kind":"variable","rate":0.8,"add_on":0.1,"stamp":0,"rule":")") +
                        rule + R"(","discounts":[{"months":24,"less":)" + less + R"(}]}]})");
    };
    for (const char* rule : {"five_year", "recompute"}) {
        PreparedLoan run;
        PrepareLoan(input(rule, "0.3"), 0, 0, run);
        EXPECT_EQ(run.rates[0], 600);   // 0.8 − 0.3 + 0.1
        EXPECT_EQ(run.rates[23], 600);
        EXPECT_EQ(run.rates[24], 900);  // 0.8 + 0.1
        PrepareLoan(input(rule, "1.5"), 0, 0, run);
        EXPECT_EQ(run.rates[0], 100);   // floored at 0 before the add-on
    }
    const ComparisonInput fiveYear = input("five_year", "0.3");
    EXPECT_EQ(PaymentIn(fiveYear, 0, 0, 24), PaymentIn(fiveYear, 0, 0, 0));
    EXPECT_GT(PaymentIn(fiveYear, 0, 0, 60), PaymentIn(fiveYear, 0, 0, 0));
    const ComparisonInput recompute = input("recompute", "0.3");
    EXPECT_GT(PaymentIn(recompute, 0, 0, 24), PaymentIn(recompute, 0, 0, 0));
}

// ---- An independent reference: one loan's monthly part, month by month, from the rules. ----

// The lender's level payment: floor(B·i·f / (f − 1)), i = rate / 1,200,000 (thousandths of a
// percent a year, monthly), f = (1 + i)^n by repeated multiplication; B / n at no interest.
std::int64_t Level(std::int64_t base, int rate, int n) {
    if (base <= 0 || n <= 0) return 0;
    if (rate == 0) return base / n;
    const double i = rate / 1'200'000.0;
    double f = 1.0;
    for (int k = 0; k < n; ++k) f *= 1.0 + i;
    return static_cast<std::int64_t>(base * i * f / (f - 1.0));
}

enum class Rule { None, FiveYear, Recompute };

struct Figures {
    std::int64_t total = 0, final = 0, maxPayment = 0, maxUnpaid = 0;
};

Figures Reference(std::int64_t principal, const std::vector<int>& rates, Rule rule, int firstReview,
                  const std::set<int>& workedOutAgain) {
    const int n = static_cast<int>(rates.size());
    Figures f;
    std::int64_t balance = principal, unpaid = 0, payment = Level(principal, rates[0], n);
    int review = firstReview;
    for (int t = 0; t < n; ++t) {
        const int rate = rates[static_cast<std::size_t>(t)];
        const bool reviewed = rule == Rule::FiveYear && t == review;
        if (reviewed) review += 60;
        if (t > 0) {
            if (workedOutAgain.count(t) > 0 || (rule == Rule::Recompute && rate != rates[static_cast<std::size_t>(t - 1)])) {
                payment = Level(balance + unpaid, rate, n - t);
            } else if (reviewed) {
                payment = std::min(Level(balance + unpaid, rate, n - t), payment * 5 / 4);
            }
        }
        const bool owing = balance > 0 || unpaid > 0;
        if (owing && t <= n - 2) f.maxPayment = std::max(f.maxPayment, payment);
        std::int64_t paid = 0;
        if (owing) {
            const std::int64_t due = unpaid + balance * rate / 1'200'000;
            if (t == n - 1) {
                paid = balance + due;
                balance = unpaid = 0;
            } else if (payment >= due) {
                const std::int64_t repaid = std::min(payment - due, balance);
                paid = due + repaid;
                balance -= repaid;
                unpaid = 0;
            } else {
                paid = payment;
                unpaid = due - payment;
            }
        }
        f.total += paid;
        f.maxUnpaid = std::max(f.maxUnpaid, unpaid);
        if (t == n - 1) f.final = paid;
    }
    return f;
}

struct RefChange {
    int month;  // months after the refinancing month (negative: before it)
    int delta;
};

struct RefDiscount {
    int months, less;
};

// One generated comparison: its document, and the reference's figures of both loans.
struct Generated {
    std::string text;
    Figures current, offer;
};

std::string Rate(int milli) {
    return std::to_string(milli / 1000) + "." + std::to_string(1000 + milli % 1000).substr(1);
}

Generated Generate(std::mt19937_64& random) {
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const MonthIndex refinance = MakeMonthIndex(between(2000, 2090), between(1, 12));
    const std::int64_t balance = std::uniform_int_distribution<std::int64_t>(1'000'000, 90'000'000)(random);
    const int months = between(13, 420);
    std::vector<RefChange> changes;
    for (int k = between(0, 6); k > 0; --k) changes.push_back({between(-12, months), between(-1000, 3000)});
    // The move of every change dated up to month t.
    auto moved = [&](int t) {
        int sum = 0;
        for (const RefChange& c : changes) sum += c.month <= t ? c.delta : 0;
        return sum;
    };
    Generated g;
    std::string doc = R"({"refinance":")" + MonthText(refinance) + R"(","current":{"balance":)" +
                      std::to_string(balance) + R"(,"months":)" + std::to_string(months);

    // The current loan: fixed, or in a fixed period under either rule.
    const int rate = between(0, 8000);
    doc += R"(,"rate":)" + Rate(rate);
    std::vector<int> rates(static_cast<std::size_t>(months), rate);
    if (between(0, 3) > 0) {
        const int fixedMonths = between(1, months - 1);
        const int after = between(0, 8000);
        const bool recompute = between(0, 1) == 1;
        doc += R"(,"kind":"fixed_period","fixed_until":")" + MonthText(refinance + fixedMonths - 1) +
               R"(","after_rate":)" + Rate(after) + R"(,"rule":")" + (recompute ? "recompute" : "five_year") + "\"";
        for (int t = fixedMonths; t < months; ++t) rates[static_cast<std::size_t>(t)] = std::max(after + moved(t), 0);
        std::set<int> again{fixedMonths};
        g.current = Reference(balance, rates, recompute ? Rule::Recompute : Rule::FiveYear, fixedMonths + 60, again);
    } else {
        g.current = Reference(balance, rates, Rule::None, 0, {});
    }
    doc += "}";

    // The offer: any kind, up to three discounted periods, an add-on, no costs.
    const int kind = between(0, 2);
    const int offerMonths = between(13, 420);
    const int offerRate = between(0, 8000);
    const int fixedYears = between(1, (offerMonths - 1) / 12);
    const int after = between(0, 8000);
    const bool recompute = between(0, 1) == 1;
    const int addOn = between(0, 1) == 1 ? between(0, 500) : 0;
    std::vector<RefDiscount> discounts;
    for (int k = between(0, 3); k > 0; --k) discounts.push_back({between(1, 150), between(0, 2000)});
    doc += R"(,"offers":[{"kind":")" + std::string(kind == 0 ? "fixed" : kind == 1 ? "variable" : "fixed_period") +
           R"(","rate":)" + Rate(offerRate) + R"(,"months":)" + std::to_string(offerMonths) + R"(,"add_on":)" +
           Rate(addOn) + R"(,"stamp":0,"rule":")" + (recompute ? "recompute" : "five_year") + "\"";
    if (kind == 2) doc += R"(,"fixed_years":)" + std::to_string(fixedYears) + R"(,"after_rate":)" + Rate(after);
    doc += R"(,"discounts":[)";
    for (std::size_t k = 0; k < discounts.size(); ++k) {
        doc += std::string(k > 0 ? "," : "") + R"({"months":)" + std::to_string(discounts[k].months) +
               R"(,"less":)" + Rate(discounts[k].less) + "}";
    }
    doc += "]}]";
    const int fixedEnd = kind == 0 ? offerMonths : kind == 2 ? 12 * fixedYears : 0;
    std::vector<int> offerRates(static_cast<std::size_t>(offerMonths));
    std::set<int> again;
    if (kind == 2) again.insert(fixedEnd);
    int start = 0;
    for (const RefDiscount& d : discounts) {
        start += d.months;
        if (start < fixedEnd) again.insert(start);
    }
    for (int t = 0; t < offerMonths; ++t) {
        int r = t < fixedEnd ? offerRate : std::max((kind == 2 ? after : offerRate) + moved(t), 0);
        int end = 0;
        for (const RefDiscount& d : discounts) {
            if (t >= end && t < end + d.months) r = std::max(r - d.less, 0);
            end += d.months;
        }
        offerRates[static_cast<std::size_t>(t)] = r + addOn;
    }
    const Rule rule = kind == 0 ? Rule::None : recompute ? Rule::Recompute : Rule::FiveYear;
    g.offer = Reference(balance, offerRates, rule, fixedEnd + 60, again);

    doc += R"(,"scenarios":[{"changes":[)";
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const int d = changes[k].delta;
        doc += std::string(k > 0 ? "," : "") + "[\"" + MonthText(refinance + changes[k].month) + "\"," +
               (d < 0 ? "-" : "") + Rate(std::abs(d)) + "]";
    }
    doc += "]}]}";
    g.text = doc;
    return g;
}

TEST(LoanPeriods, AgreeWithTheReferenceOnGeneratedDocuments) {
    std::mt19937_64 random(31);
    for (int n = 0; n < 600; ++n) {
        const Generated g = Generate(random);
        const ComparisonInput input = ReadText(g.text);
        if (testing::Test::HasFailure()) return;
        const ComparisonResult result = Compare(input);
        const LoanOutcome& current = result.current[0];
        const LoanOutcome& offer = result.offers[0].scenarios[0].loan;
        ASSERT_EQ(current.total, g.current.total) << g.text;
        ASSERT_EQ(current.final, g.current.final) << g.text;
        ASSERT_EQ(current.maxPayment, g.current.maxPayment) << g.text;
        ASSERT_EQ(current.maxUnpaid, g.current.maxUnpaid) << g.text;
        ASSERT_EQ(offer.total, g.offer.total) << g.text;
        ASSERT_EQ(offer.final, g.offer.final) << g.text;
        ASSERT_EQ(offer.maxPayment, g.offer.maxPayment) << g.text;
        ASSERT_EQ(offer.maxUnpaid, g.offer.maxUnpaid) << g.text;
    }
}

}  // namespace
}  // namespace tavrelo
