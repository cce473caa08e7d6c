// The driver's ordinary mode: lines answered through the fast path where they are plain.
// SPDX-License-Identifier: MIT

#include "scenario_mode.h"

#include <algorithm>
#include <array>
#include <string>

#include "current_year.h"
#include "scenario_fast.h"
#include "scenario_io.h"

namespace tavrelo {

namespace {

// Lines read before their plain scenarios are calculated side by side.
constexpr std::size_t kGroup = 64;

// The general path for one line, with its scratch kept from line to line.
class GeneralPath {
public:
    bool Answer(const InputLine& line, int currentYear, std::string& out, std::string& diagnostics) {
        const bool wellFormed = ParseScenario(line.text, scenario_, error_);
        if (wellFormed) {
            out += OutcomeToJson(Calculate(scenario_.texts, scenario_.simType, currentYear));
        } else {
            out += ErrorToJson(error_);
            diagnostics += "tavrelo-sim: line " + std::to_string(line.number) + ": " + error_ + "\n";
        }
        out += '\n';
        return wellFormed;
    }

private:
    Scenario scenario_;
    std::string error_;
};

void AnswerTooLong(const InputLine& line, std::string& out, std::string& diagnostics) {
    const std::string reason = TooLongReason(line.number);
    out += ErrorToJson(reason);
    out += '\n';
    diagnostics += "tavrelo-sim: " + reason + "\n";
}

}  // namespace

LineMode ScenarioMode(std::optional<Date> fixedToday) {
    LineMode mode;
    mode.lineAnswers = true;
    mode.lines = [year = CurrentYear(fixedToday), general = GeneralPath()](
                     std::span<const InputLine> lines, std::string& out,
                     std::string& diagnostics) mutable {
        bool wellFormed = true;
        std::array<PlainScenario, kGroup> plain;
        std::array<SimInput, kGroup> inputs;
        std::array<SimValues, kGroup> values;
        std::array<bool, kGroup> isPlain;
        while (!lines.empty()) {
            const std::size_t n = std::min(lines.size(), kGroup);
            const int currentYear = year.Get();
            std::size_t count = 0;
            for (std::size_t i = 0; i < n; ++i) {
                isPlain[i] = !lines[i].tooLong &&
                             ReadPlainScenario(lines[i].text, currentYear, plain[count]);
                if (isPlain[i]) ++count;
            }
            for (std::size_t k = 0; k < count; ++k) inputs[k] = plain[k].input;
            CalcSimValues(std::span(inputs).first(count), std::span(values).first(count));
            std::size_t k = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (isPlain[i] && AppendPlainAnswer(plain[k], values[k], out)) {
                    ++k;
                    continue;
                }
                if (isPlain[i]) ++k;
                if (lines[i].tooLong) {
                    AnswerTooLong(lines[i], out, diagnostics);
                    wellFormed = false;
                } else {
                    wellFormed &= general.Answer(lines[i], currentYear, out, diagnostics);
                }
            }
            lines = lines.subspan(n);
        }
        return wellFormed;
    };
    return mode;
}

LineMode GeneralScenarioMode(std::optional<Date> fixedToday) {
    LineMode mode;
    mode.lineAnswers = true;
    mode.lines = [year = CurrentYear(fixedToday), general = GeneralPath()](
                     std::span<const InputLine> lines, std::string& out,
                     std::string& diagnostics) mutable {
        bool wellFormed = true;
        for (const InputLine& line : lines) {
            if (line.tooLong) {
                AnswerTooLong(line, out, diagnostics);
                wellFormed = false;
            } else {
                wellFormed &= general.Answer(line, year.Get(), out, diagnostics);
            }
        }
        return wellFormed;
    };
    return mode;
}

}  // namespace tavrelo
