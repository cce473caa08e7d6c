// The comparison over many random comparisons: every loan repays its principal and nothing is
// owed at its end, the figures agree with each loan's ledger, the advantage is what the
// payments, credits and cash add up to, and the choices follow the advantages.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "comparison.h"

namespace tavrelo {
namespace {

// Draws reproducible comparisons from a seed and holds the engine's results to rules that need no
// expected figures. Next builds the current loan, costs, scenarios and tax credit first and the
// offers last, since NextOffer reads them to keep each offer valid. The tests pass each input to
// Compare, then derive the same figures again through PrepareLoan, RunLedger and PositionsOf. All
// draws share one engine, so their order decides every later document. A final test replaces the
// random input with one fixed, extreme one.
class RandomComparisons {
public:
    // The standard fixes the engine's numbers but not how the distributions use them, so a seed
    // repeats its documents within one standard library and may give others elsewhere.
    explicit RandomComparisons(std::uint64_t seed) : random_(seed) {}

    ComparisonInput Next() {
        ComparisonInput input;
        input.refinance = MakeMonthIndex(Between(2000, 2100), Between(1, 12));
        CurrentLoan& current = input.current;
        current.balance = Amount(1, 999'999'999);
        // A fifth of the loans are held to two years, because an even draw up to 600 would give
        // few that end soon after the refinance.
        current.months = Chance(0.2) ? Between(1, 24) : Between(1, 600);
        current.rate = Rate(20'000);
        current.kind = Chance(0.5) ? RateKind::Variable : RateKind::Fixed;
        current.rule = Chance(0.5) ? ReviewRuleKind::Recompute : ReviewRuleKind::FiveYear;
        if (Chance(0.4)) {
            current.bonusMonth = Between(1, 12);
            // One time in ten the bonus part takes the whole balance, which leaves a monthly part
            // of 0.
            current.bonusBalance = Chance(0.1) ? current.balance : Amount(0, current.balance);
            // Months from the refinance to the first bonus month, 0 to 5, bonuses being six months
            // apart. The remainder of a negative number is negative in C++, hence the + 6: a
            // refinance in October with bonus month 1 gives -9 % 6 = -3, then 3, which is January.
            const int firstBonus = ((current.bonusMonth - MonthOf(input.refinance)) % 6 + 6) % 6;
            // Payments fall at offsets 0 to months - 1, so a three-month loan with its first bonus
            // at offset 3 would never repay the bonus part. Balance and month are cleared together
            // so that neither is left without the other.
            if (current.bonusBalance == 0 || firstBonus >= current.months) {
                current.bonusBalance = 0;
                current.bonusMonth = 0;
            }
        }
        if (current.kind == RateKind::Variable && current.rule == ReviewRuleKind::FiveYear) {
            current.reset = input.refinance + Between(1, 60);
        }
        const std::int64_t monthly = current.balance - current.bonusBalance;
        // The payment is bounded by the part repaid monthly, without the bonus part. The + 1 keeps
        // the range from 1 valid when that part is under 12 yen or 0.
        if (Chance(0.3)) current.payment = Amount(1, std::min<std::int64_t>(monthly / 12 + 1, 999'999'999));
        if (current.bonusBalance > 0 && Chance(0.3)) current.bonusPayment = Amount(1, current.bonusBalance);

        input.costs.early = Chance(0.5) ? Amount(0, 100'000) : 0;
        // The refund can be larger than all the costs together, so the cash paid may come out
        // negative.
        input.costs.refund = Chance(0.3) ? Amount(0, 2'000'000) : 0;

        const int scenarios = Between(1, 8);
        for (int s = 0; s < scenarios; ++s) {
            RateScenario scenario{std::to_string(s), {}};
            const int changes = Between(0, 10);
            for (int k = 0; k < changes; ++k) {
                // Changes are neither sorted nor unique, and may fall before the refinance or
                // after the loans end. Large cuts can add up to more than the starting rate.
                scenario.changes.push_back({input.refinance + Between(-12, 600), Between(-20'000, 20'000)});
            }
            // A scenario repeated now and then, as documents do (the same path run once).
            if (s > 0 && Chance(0.2)) scenario.changes = input.scenarios.back().changes;
            input.scenarios.push_back(scenario);
        }

        if (Chance(0.6)) {
            TaxCredit tax;
            // The credit may already have run out or not have begun: for a refinance in 2027, a
            // move in 2012 with 5 years ends before it, and a move in 2029 comes after it.
            tax.moveIn = YearOf(input.refinance) + Between(-15, 2);
            tax.years = Between(1, 15);
            tax.rate = Between(0, 2000);
            tax.limit = Amount(0, 999'999'999);
            if (Chance(0.3)) tax.cap = Amount(0, 400'000);
            input.tax = tax;
        }

        const int offers = Between(1, 8);
        // Offers come last because each one is fitted to the bonus month and checked against the
        // balance and costs already drawn.
        for (int o = 0; o < offers; ++o) input.offers.push_back(NextOffer(input));
        return input;
    }

private:
    Offer NextOffer(const ComparisonInput& input) {
        Offer offer;
        const int kind = Between(0, 2);
        offer.kind = kind == 0 ? RateKind::Fixed : kind == 1 ? RateKind::Variable : RateKind::FixedPeriod;
        offer.rate = Rate(20'000);
        offer.months = Chance(0.3) ? input.current.months : Between(1, 600);
        if (input.current.bonusBalance > 0) {
            const int firstBonus = ((input.current.bonusMonth - MonthOf(input.refinance)) % 6 + 6) % 6;
            // The term must reach the first bonus month: at offset 5 the offer needs at least 6
            // months.
            offer.months = std::max(offer.months, firstBonus + 1);
        }
        if (offer.kind == RateKind::FixedPeriod) {
            // A fixed period must leave at least one month after it. With 12 months or fewer not
            // even one year fits, so the offer becomes variable; 24 months allow (24 - 1) / 12 = 1
            // year, 25 months allow 2.
            if (offer.months <= 12) {
                offer.kind = RateKind::Variable;
            } else {
                offer.fixedYears = Between(1, (offer.months - 1) / 12);
                offer.afterRate = Rate(20'000);
            }
        }
        offer.rule = Chance(0.5) ? ReviewRuleKind::Recompute : ReviewRuleKind::FiveYear;
        offer.addOn = Chance(0.3) ? Between(0, 2000) : 0;
        offer.handling = NextFee();
        offer.guarantee = NextFee();
        offer.registration = Chance(0.5) ? Amount(0, 500'000) : 0;
        // Left unset, the duty comes from the table; a drawn 0 stands for a contract without duty.
        if (Chance(0.3)) offer.stamp = Amount(0, 200'000);
        // Every cost borrowed, or some of them.
        if (Chance(0.4)) offer.financed = BorrowedCosts::All();
        if (Chance(0.2)) {
            // Sets every item either way, so this draw replaces the choice made just above it.
            for (int i = 0; i < kCostItems; ++i) offer.financed.Set(static_cast<CostItem>(i), Chance(0.5));
        }
        std::int64_t principal = 0;
        // Called only for the contract amount. The two percentage fees are at most 5 % each, far
        // below the 100 % at which borrowing them would never settle.
        CostsOf(input, offer, principal);
        // Borrowed costs can lift a balance near the bound past it. With nothing borrowed the
        // principal is the balance again, which is within the bound.
        if (principal > 999'999'999) offer.financed = BorrowedCosts::None();
        return offer;
    }

    Fee NextFee() {
        // The rate is in thousandths of a percent, so 5'000 is 5 %.
        if (Chance(0.4)) return Fee{true, 0, Between(0, 5'000)};
        return Fee{false, Chance(0.5) ? Amount(0, 800'000) : 0, 0};
    }

    // Both ends are included, and low must not exceed high or the distribution is undefined.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    MilliPercent Rate(int high) { return Chance(0.1) ? 0 : Between(0, high); }
    // Spread over the orders of magnitude, not only the largest.
    std::int64_t Amount(std::int64_t low, std::int64_t high) {
        // Also covers an upper bound below the lower one, which the distribution would not accept.
        if (high <= low) return low;
        const std::int64_t digits = std::uniform_int_distribution<int>(1, 9)(random_);
        std::int64_t top = 1;
        for (std::int64_t d = 0; d < digits; ++d) top *= 10;
        // The power of ten is drawn first, then the amount below it: 3 digits give at most 1,000
        // and 9 digits the full range up to high. An even draw up to 999,999,999 would almost
        // never give a small amount.
        return std::uniform_int_distribution<std::int64_t>(low, std::max(low, std::min(high, top)))(random_);
    }

    // Each draw advances it, so adding, removing or moving one changes everything drawn
    // afterwards, including the later documents of a test.
    std::mt19937_64 random_;
};

// A loan's own ledger: each payment its interest and principal, the principal repaid in
// full, nothing owed at the end, and the comparison's figures of it.
void ExpectLedgerAgrees(const ComparisonInput& input, int scenario, int offer, std::int64_t principal,
                        const LoanOutcome& outcome) {
    PreparedLoan run;
    PrepareLoan(input, scenario, offer, run);
    std::vector<LedgerMonth> rows;
    const LedgerTotals totals = RunLedger(run.terms, run.rates, rows);
    // Stops here on an empty ledger, since front() and back() below need a row. An ASSERT leaves
    // only this function; the calling test goes on.
    ASSERT_FALSE(rows.empty());
    std::int64_t paid = 0, interest = 0, repaid = 0;
    for (const LedgerMonth& row : rows) {
        ASSERT_EQ(row.Payment(), row.interest + row.principal);
        paid += row.Payment();
        interest += row.interest;
        repaid += row.principal;
    }
    // For an offer this is the contract amount, borrowed costs included, and not the balance
    // refinanced.
    EXPECT_EQ(repaid, principal);
    EXPECT_EQ(paid, principal + interest);
    EXPECT_EQ(rows.back().Owed(), 0);
    EXPECT_EQ(totals.total, outcome.total);
    EXPECT_EQ(totals.final, outcome.final);
    EXPECT_EQ(totals.maxPayment, outcome.maxPayment);
    EXPECT_EQ(totals.maxUnpaid, outcome.maxUnpaid);
    EXPECT_EQ(rows.front().monthlyInForce, outcome.firstPayment);
}

TEST(RandomComparisons, LoansRepayTheirPrincipalAndTheFiguresAddUp) {
    RandomComparisons random(20261220);
    std::vector<std::int64_t> positions;
    for (int document = 0; document < 400; ++document) {
        // Names the failing document, which can be reached again by drawing that many from the
        // same seed.
        SCOPED_TRACE("document " + std::to_string(document));
        const ComparisonInput input = random.Next();
        const ComparisonResult result = Compare(input);
        const auto scenarios = input.scenarios.size();
        ASSERT_EQ(result.current.size(), scenarios);
        ASSERT_EQ(result.offers.size(), input.offers.size());
        ASSERT_EQ(result.best.size(), scenarios);
        for (std::size_t s = 0; s < scenarios; ++s) {
            // Offer index -1 selects the current loan.
            ExpectLedgerAgrees(input, static_cast<int>(s), -1, input.current.balance, result.current[s]);
        }
        for (std::size_t o = 0; o < input.offers.size(); ++o) {
            const OfferOutcome& offer = result.offers[o];
            const int months = input.offers[o].months;
            // The comparison runs until the longer of the two loans has ended.
            const int longest = std::max(months, input.current.months);
            std::int64_t worst = offer.scenarios.at(0).advantage;
            for (std::size_t s = 0; s < scenarios; ++s) {
                const OfferScenarioOutcome& out = offer.scenarios[s];
                ExpectLedgerAgrees(input, static_cast<int>(s), static_cast<int>(o), offer.principal, out.loan);
                // At the end nothing is owed: the advantage is the payments saved and the
                // credit gained, less the cash paid.
                EXPECT_EQ(out.advantage, -offer.costs.cash + result.current[s].total - out.loan.total +
                                             out.loan.credit - result.current[s].credit);
                if (months < 120) {
                    EXPECT_EQ(out.loan.credit, 0);
                }
                // An advantage of exactly 0 counts as breaking even, as when both loans are the
                // same.
                EXPECT_EQ(out.breakEven.has_value(), out.advantage >= 0);
                if (out.breakEven) {
                    EXPECT_GE(*out.breakEven, input.refinance);
                    EXPECT_LT(*out.breakEven, input.refinance + longest);
                }
                // The positions month by month end at the advantage and stay at 0 or above
                // from the break-even month on, having been below it the month before.
                PositionsOf(input, static_cast<int>(s), static_cast<int>(o), positions);
                // Must hold before back() and the indexing below; the vector is reused, so entries
                // left from a longer comparison would show here too.
                ASSERT_EQ(positions.size(), static_cast<std::size_t>(longest));
                EXPECT_EQ(positions.back(), out.advantage);
                if (out.breakEven) {
                    // Month indexes count single months, so the difference is the position's
                    // index: May 2031 less January 2027 is 52.
                    const auto from = static_cast<std::size_t>(*out.breakEven - input.refinance);
                    EXPECT_TRUE(std::all_of(positions.begin() + static_cast<std::ptrdiff_t>(from), positions.end(),
                                            [](std::int64_t p) { return p >= 0; }));
                    // An offer ahead from the first month has no earlier position to look at.
                    if (from > 0) {
                        EXPECT_LT(positions[from - 1], 0);
                    }
                }
                worst = std::min(worst, out.advantage);
                EXPECT_GE(result.offers[static_cast<std::size_t>(result.best[s])].scenarios[s].advantage,
                          out.advantage);
                // Together with the check above this allows one index only: for advantages 5, 9, 9
                // a best of 2 would fail at offer 1, which is equal but earlier.
                if (out.advantage == result.offers[static_cast<std::size_t>(result.best[s])].scenarios[s].advantage) {
                    EXPECT_LE(static_cast<std::size_t>(result.best[s]), o);  // ties: the lower index
                }
            }
            EXPECT_EQ(offer.worst, worst);
            // The robust offer has the highest worst advantage: between -10 and -3 it is the one
            // with -3.
            EXPECT_GE(result.offers[static_cast<std::size_t>(result.robust)].worst, offer.worst);
            if (offer.worst == result.offers[static_cast<std::size_t>(result.robust)].worst) {
                EXPECT_LE(static_cast<std::size_t>(result.robust), o);
            }
        }
    }
}

// The scenarios in the other order give the same figures in the other order, and a result
// reused for another comparison first holds nothing of it.
TEST(RandomComparisons, ScenarioOrderAndReusedStorageChangeNothing) {
    RandomComparisons random(7);
    // Lives outside the loop, so each comparison is written over the previous document's, which
    // may have had more scenarios or offers.
    ComparisonResult reused;
    for (int document = 0; document < 200; ++document) {
        SCOPED_TRACE("document " + std::to_string(document));
        const ComparisonInput input = random.Next();
        ComparisonInput reversed = input;
        std::reverse(reversed.scenarios.begin(), reversed.scenarios.end());
        const ComparisonResult result = Compare(input);
        Compare(reversed, reused);
        const std::size_t count = input.scenarios.size();
        ASSERT_EQ(reused.current.size(), count);
        ASSERT_EQ(reused.offers.size(), result.offers.size());
        for (std::size_t s = 0; s < count; ++s) {
            // The scenario's place after the reversal: of three, 0 becomes 2 and 1 stays.
            const std::size_t r = count - 1 - s;
            EXPECT_EQ(reused.current[r].total, result.current[s].total);
            EXPECT_EQ(reused.current[r].credit, result.current[s].credit);
            // The entry moves with its scenario, but its value is an offer index, and the offers
            // were not reordered.
            EXPECT_EQ(reused.best[r], result.best[s]);
            for (std::size_t o = 0; o < result.offers.size(); ++o) {
                const OfferScenarioOutcome& a = result.offers[o].scenarios[s];
                const OfferScenarioOutcome& b = reused.offers[o].scenarios.at(r);
                EXPECT_EQ(b.loan.total, a.loan.total);
                EXPECT_EQ(b.loan.final, a.loan.final);
                EXPECT_EQ(b.loan.maxPayment, a.loan.maxPayment);
                EXPECT_EQ(b.loan.maxUnpaid, a.loan.maxUnpaid);
                EXPECT_EQ(b.loan.credit, a.loan.credit);
                EXPECT_EQ(b.advantage, a.advantage);
                EXPECT_EQ(b.breakEven, a.breakEven);
            }
        }
        EXPECT_EQ(reused.robust, result.robust);
    }
}

// Changes far beyond any real rate (a line of a hundred thousand rises of 20 %) hold the
// rate at its highest, 1,000 % a year; the ledgers stay exact to the yen, nothing overflows.
TEST(ExtremeComparisons, RatesHeldAtTheirHighestKeepEveryFigureDefined) {
    ComparisonInput input;
    input.refinance = MakeMonthIndex(2027, 1);
    input.current = CurrentLoan{999'999'999, 333'333'333, 600, 20'000, RateKind::Variable, ReviewRuleKind::Recompute,
                                1, std::nullopt, 1, 1, 0, 0, std::nullopt};
    RateScenario scenario;
    // All the changes share one month, adding up to 2,000,000 %, so the rate has to be held within
    // a single step.
    scenario.changes.assign(100'000, RateChange{MakeMonthIndex(2030, 1), 20'000});
    input.scenarios = {RateScenario{}, scenario};
    // The index counts from 0: 48 changes make 960 %, and the 49th, at index 48, makes 980 %.
    EXPECT_EQ(FirstChangeBeyondLimit(scenario), 48);  // 49 × 20 % > 978 %
    EXPECT_EQ(FirstChangeBeyondLimit(RateScenario{}), -1);
    for (const RateKind kind : {RateKind::Variable, RateKind::FixedPeriod, RateKind::Fixed}) {
        Offer offer;
        offer.kind = kind;
        offer.rate = 20'000;
        offer.afterRate = 20'000;
        // The fixed period ends in January 2029, a year before the rises, so they reach this offer
        // too.
        offer.fixedYears = 2;
        offer.addOn = 2'000;
        offer.months = 600;
        input.offers.push_back(offer);
    }
    const ComparisonResult result = Compare(input);
    for (std::size_t s = 0; s < 2; ++s) {
        ExpectLedgerAgrees(input, static_cast<int>(s), -1, input.current.balance, result.current[s]);
        for (std::size_t o = 0; o < input.offers.size(); ++o) {
            ExpectLedgerAgrees(input, static_cast<int>(s), static_cast<int>(o), result.offers[o].principal,
                               result.offers[o].scenarios[s].loan);
        }
    }
    PreparedLoan run;
    // Scenario 1 with offer 0, the variable one: its last rate shows that the limit was really
    // reached, which the ledger checks alone would not.
    PrepareLoan(input, 1, 0, run);
    EXPECT_EQ(run.rates.back(), kMaxRateInForce);
}

}  // namespace
}  // namespace tavrelo
