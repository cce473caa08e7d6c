// The driver's plan modes, one input line at a time: a plan line (the nine loan texts of its
// way, then six costs, TAB-separated) in, a JSON line or the line's schedule as CSV out.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "plan.h"

namespace tavrelo {

struct PlanMode {
    LoanWay way = LoanWay::Contract;  // --from-balance: the statement way
    bool schedule = false;            // --schedule: CSV instead of JSON
};

inline constexpr std::size_t kPlanLineFieldCount = kLoanFieldCount + kCostFieldCount;

// Splits a line (a trailing CR dropped) into the loan texts and the cost texts; the fees may
// end in "%". On a malformed line returns false and says why.
bool ParsePlanLine(std::string_view line, LoanWay way, PlanTexts& texts, std::string& error);

// What the output starts with before any line: the byte-order mark of the CSV.
void AppendPlanOutputStart(std::string& out, PlanMode mode);

// A malformed line's output, appended: {"error":…} or a CSV comment (preceded by the blank
// line that separates it from an earlier scenario unless first is set).
void AppendPlanError(std::string& out, std::string_view error, PlanMode mode, bool first);

// One input line's output, appended: a JSON line ({"texts":[…],"balance":…,"costs":{…},
// "plans":[{…},{…}]} or {"texts":[…],"failure":{…}}), or the scenario's CSV block (preceded by
// the blank line that separates it from an earlier one unless first is set); a malformed line
// as {"error":"line N: …"} or a CSV comment. Returns whether the line was well formed.
bool AppendPlanLine(std::string& out, std::string_view line, std::size_t lineNumber, PlanMode mode,
                    int currentYear, bool first);

// AppendPlanLine for one thread's lines, to the byte, with the texts, the plan, its schedules
// and the JSON buffer kept from line to line: a well-formed line allocates nothing once they
// have grown to its size. A copy starts with storage of its own.
class PlanLineWriter {
public:
    PlanLineWriter() = default;
    PlanLineWriter(const PlanLineWriter&) : PlanLineWriter() {}
    PlanLineWriter& operator=(const PlanLineWriter&) { return *this; }

    bool Append(std::string& out, std::string_view line, std::size_t lineNumber, PlanMode mode,
                int currentYear, bool first);

private:
    PlanTexts texts_;
    PlanOutcome outcome_;
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_{buffer_};
};

}  // namespace tavrelo
