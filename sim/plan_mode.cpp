// The driver's plan modes over the line loop.
// SPDX-License-Identifier: MIT

#include "plan_mode.h"

#include "current_year.h"

namespace tavrelo {

namespace {

// A schedule runs to some 1,200 CSV rows a plan: few plans to a block.
constexpr std::size_t kSchedulesPerBlock = 8;
constexpr std::size_t kPlansPerBlock = 256;

}  // namespace

LineMode PlanLineMode(PlanMode mode, std::optional<Date> fixedToday) {
    LineMode lineMode;
    lineMode.linesPerBlock = mode.schedule ? kSchedulesPerBlock : kPlansPerBlock;
    AppendPlanOutputStart(lineMode.prologue, mode);
    lineMode.lineAnswers = !mode.schedule;
    lineMode.lines = [mode, year = CurrentYear(fixedToday), writer = PlanLineWriter()](
                         std::span<const InputLine> lines, std::string& out, std::string&) mutable {
        bool wellFormed = true;
        for (const InputLine& line : lines) {
            if (line.tooLong) {
                AppendPlanError(out, TooLongReason(line.number), mode, line.first);
                wellFormed = false;
            } else {
                wellFormed &= writer.Append(out, line.text, line.number, mode, year.Get(), line.first);
            }
        }
        return wellFormed;
    };
    return lineMode;
}

}  // namespace tavrelo
