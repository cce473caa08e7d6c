// The sections of a comparison document, each read into the input and checked in its fixed
// order: the current loan, its costs, the rate scenarios, the tax credit, the borrower,
// the offers, the early repayments. Each
// throws a Rejection at the first value that fails.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "comparison_input.h"
#include "document_checker.h"
#include "document_dom.h"

namespace tavrelo::document {

// "current" (required); input.refinance must already be read.
void ReadCurrent(const Checker& c, const Value* value, ComparisonInput& input);

// "costs": none without the section.
void ReadCosts(const Checker& c, const Value* value, CurrentCosts& costs);

// "scenarios": one unnamed scenario without changes when the section is left out.
void ReadScenarios(const Checker& c, const Value* value, std::vector<RateScenario>& scenarios);

// "tax": no credit when the section is left out or null.
void ReadTax(const Checker& c, const Value* value, std::optional<TaxCredit>& tax);

// "borrower": none when the section is left out or null; the birth month no later than the
// refinancing month.
void ReadBorrower(const Checker& c, const Value* value, MonthIndex refinance, std::optional<Borrower>& borrower);

// "offers" (required); the current loan must already be read.
void ReadOffers(const Checker& c, const Value* value, ComparisonInput& input);

// "prepayments": none without the section; the offers must already be read.
void ReadPrepayments(const Checker& c, const Value* value, ComparisonInput& input);

}  // namespace tavrelo::document
