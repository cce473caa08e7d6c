// The driver's comparison modes over the line loop.
// SPDX-License-Identifier: MIT

#include "compare_mode.h"

#include <optional>
#include <span>

#include "comparison.h"
#include "comparison_csv.h"
#include "comparison_document.h"
#include "schedule_csv.h"

namespace tavrelo {

namespace {

// A document's schedules run to some 8,000 CSV rows: one or two to a block.
constexpr std::size_t kSchedulesPerBlock = 2;
constexpr std::size_t kDocumentsPerBlock = 64;

// What one thread keeps from line to line.
struct CompareWork {
    ComparisonInput input;
    ComparisonResult result;
    ComparisonCsvScratch csv;
};

std::string LineError(std::uint64_t lineNumber, std::string_view reason) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(reason);
}

// A malformed line's answer: {"error":…} or a CSV comment.
void AppendLineError(std::string& out, const std::string& error, CompareMode mode, bool first) {
    if (mode.schedule) {
        if (!first) out += kCsvScenarioSeparator;
        AppendCsvComment(out, error);
    } else {
        AppendDocumentFailureJson(out, DocumentFailure{"", error});
        out += '\n';
    }
}

bool AppendLine(std::string& out, std::string_view line, std::uint64_t lineNumber,
                CompareMode mode, bool first, CompareWork& work) {
    DocumentFailure failure;
    const DocumentStatus status = ReadComparisonDocument(line, work.input, failure);
    if (status == DocumentStatus::Malformed) {
        AppendLineError(out, LineError(lineNumber, failure.message), mode, first);
        return false;
    }
    if (mode.schedule) {
        if (!first) out += kCsvScenarioSeparator;
        if (status == DocumentStatus::Rejected) {
            AppendComparisonCsvFailure(out, failure);
        } else {
            AppendComparisonCsv(out, work.input, work.csv);
        }
        return true;
    }
    if (status == DocumentStatus::Rejected) {
        AppendDocumentFailureJson(out, failure);
    } else {
        Compare(work.input, work.result);
        AppendComparisonResultJson(out, work.input, work.result);
    }
    out += '\n';
    return true;
}

}  // namespace

bool AppendCompareLine(std::string& out, std::string_view line, std::uint64_t lineNumber,
                       CompareMode mode, bool first) {
    CompareWork work;
    return AppendLine(out, line, lineNumber, mode, first, work);
}

LineMode CompareLineMode(CompareMode mode) {
    LineMode lineMode;
    lineMode.linesPerBlock = mode.schedule ? kSchedulesPerBlock : kDocumentsPerBlock;
    if (mode.schedule) lineMode.prologue = kUtf8ByteOrderMark;
    lineMode.lineAnswers = !mode.schedule;
    // Each thread's copy of the function holds its own work storage: a shared_ptr would
    // share it, so the storage is created on the copy's first call.
    lineMode.lines = [mode, work = std::optional<CompareWork>()](
                         std::span<const InputLine> lines, std::string& out,
                         std::string&) mutable {
        if (!work) work.emplace();
        bool wellFormed = true;
        for (const InputLine& line : lines) {
            if (line.tooLong) {
                AppendLineError(out, TooLongReason(line.number), mode, line.first);
                wellFormed = false;
            } else {
                wellFormed &= AppendLine(out, line.text, line.number, mode, line.first, *work);
            }
        }
        return wellFormed;
    };
    return lineMode;
}

}  // namespace tavrelo
