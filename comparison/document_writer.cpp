// The comparison document written back: pretty-printed, only the values that apply to each
// loan's kind, defaults written out.
// SPDX-License-Identifier: MIT
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstddef>

#include "comparison_document.h"
#include "document_texts.h"
#include "document_words.h"
#include "json_writing.h"

namespace tavrelo {

namespace {

using namespace document;

template <typename Writer>
void FeeValue(Writer& writer, std::string_view key, const Fee& fee) {
    String(writer, key);
    if (fee.percent) {
        String(writer, RateText(fee.milliPercent) + "%");
    } else {
        writer.Int64(fee.yen);
    }
}

template <typename Writer>
void WriteDocument(Writer& writer, const ComparisonInput& input) {
    writer.StartObject();
    Text(writer, "refinance", MonthText(input.refinance));
    const CurrentLoan& loan = input.current;
    String(writer, "current");
    writer.StartObject();
    Integer(writer, "balance", loan.balance);
    Integer(writer, "bonus_balance", loan.bonusBalance);
    Integer(writer, "months", loan.months);
    Rate(writer, "rate", loan.rate);
    Text(writer, "kind", kCurrentKindWords[loan.kind == RateKind::Fixed      ? 0
                                           : loan.kind == RateKind::Variable ? 1
                                                                             : 2]);
    if (loan.kind != RateKind::Fixed) Text(writer, "rule", RuleWord(loan.rule));
    if (loan.bonusMonth != 0) Integer(writer, "bonus_month", loan.bonusMonth);
    if (loan.reset) Text(writer, "reset", MonthText(*loan.reset));
    if (loan.kind == RateKind::FixedPeriod) {
        Text(writer, "fixed_until", MonthText(loan.fixedUntil));
        Rate(writer, "after_rate", loan.afterRate);
    }
    if (loan.payment) Integer(writer, "payment", *loan.payment);
    if (loan.bonusPayment) Integer(writer, "bonus_payment", *loan.bonusPayment);
    if (loan.firstPayment) Text(writer, "first_payment", MonthText(*loan.firstPayment));
    writer.EndObject();
    String(writer, "costs");
    writer.StartObject();
    Integer(writer, "early", input.costs.early);
    Integer(writer, "refund", input.costs.refund);
    writer.EndObject();
    String(writer, "offers");
    writer.StartArray();
    for (const Offer& offer : input.offers) {
        writer.StartObject();
        Text(writer, "name", offer.name);
        Text(writer, "kind", kOfferKindWords[static_cast<std::size_t>(offer.kind)]);
        Rate(writer, "rate", offer.rate);
        // Left out, it follows the current loan again when the document is read back.
        if (!offer.monthsAsCurrent) Integer(writer, "months", offer.months);
        if (offer.kind == RateKind::FixedPeriod) {
            Integer(writer, "fixed_years", offer.fixedYears);
            Rate(writer, "after_rate", offer.afterRate);
        }
        if (offer.kind != RateKind::Fixed) Text(writer, "rule", RuleWord(offer.rule));
        Rate(writer, "add_on", offer.addOn);
        FeeValue(writer, "handling", offer.handling);
        FeeValue(writer, "guarantee", offer.guarantee);
        Integer(writer, "registration", offer.registration);
        String(writer, "stamp");
        if (offer.stamp) {
            writer.Int64(*offer.stamp);
        } else {
            writer.Null();
        }
        Borrowed(writer, "financed", offer.financed);
        String(writer, "discounts");
        writer.StartArray();
        for (const Discount& discount : offer.discounts) {
            writer.StartObject();
            Integer(writer, "months", discount.months);
            Rate(writer, "less", discount.less);
            writer.EndObject();
        }
        writer.EndArray();
        Integer(writer, "age_limit", offer.eligibility.ageLimit);
        Integer(writer, "max_years", offer.eligibility.maxYears);
        Rate(writer, "screening_rate", offer.eligibility.screeningRate);
        Rate(writer, "max_ratio", offer.eligibility.maxRatio);
        writer.EndObject();
    }
    writer.EndArray();
    String(writer, "scenarios");
    writer.StartArray();
    for (const RateScenario& scenario : input.scenarios) {
        writer.StartObject();
        Text(writer, "name", scenario.name);
        String(writer, "changes");
        writer.StartArray();
        for (const RateChange& change : scenario.changes) {
            writer.StartArray();
            String(writer, MonthText(change.from));
            RateNumber(writer, change.delta);
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    if (!input.prepayments.empty()) {
        String(writer, "prepayments");
        writer.StartArray();
        for (const Prepayment& prepayment : input.prepayments) {
            writer.StartObject();
            Text(writer, "name", prepayment.name);
            if (prepayment.like) {
                Text(writer, "amount", kCashWord);
                Integer(writer, "like", *prepayment.like);
            } else {
                Integer(writer, "amount", prepayment.amount);
            }
            Text(writer, "kind", kPrepaymentKindWords[prepayment.kind == PrepaymentKind::Shorten ? 0 : 1]);
            Integer(writer, "fee", prepayment.fee);
            if (prepayment.times > 1) Integer(writer, "every", prepayment.every);
            Integer(writer, "times", prepayment.times);
            writer.EndObject();
        }
        writer.EndArray();
    }
    if (input.tax) {
        const TaxCredit& tax = *input.tax;
        String(writer, "tax");
        writer.StartObject();
        if (tax.house) {
            const HouseFacts& facts = tax.house->facts;
            Text(writer, "house", kHouseKindWords[static_cast<std::size_t>(facts.kind)]);
            Text(writer, "household", kHouseholdWords[static_cast<std::size_t>(facts.household)]);
            Text(writer, "move_in", MonthText(facts.moveIn));
            Integer(writer, "consumption_tax", facts.consumptionTax);
            String(writer, "permit_2023");
            writer.Bool(facts.permit2023);
            String(writer, "contract_2021");
            writer.Bool(facts.contract2021);
            if (tax.house->buildingPrice) Integer(writer, "building_price", *tax.house->buildingPrice);
        } else {
            if (tax.moveInMonth) {
                Text(writer, "move_in", MonthText(*tax.moveInMonth));
            } else {
                Integer(writer, "move_in", tax.moveIn);
            }
            Integer(writer, "years", tax.years);
            Rate(writer, "rate", tax.rate);
            Integer(writer, "limit", tax.limit);
        }
        if (tax.cap) Integer(writer, "cap", *tax.cap);
        writer.EndObject();
    }
    if (input.borrower) {
        String(writer, "borrower");
        writer.StartObject();
        Text(writer, "birth", MonthText(input.borrower->birth));
        Integer(writer, "income", input.borrower->income);
        writer.EndObject();
    }
    writer.EndObject();
}

}  // namespace

std::string WriteComparisonDocument(const ComparisonInput& input) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    WriteDocument(writer, input);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace tavrelo
