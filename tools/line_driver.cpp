// The driver's main loop: lines in, answers out in input order, I/O failures reported.
// SPDX-License-Identifier: MIT

#include "line_driver.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "line_reader.h"
#include "output_sink.h"

namespace tavrelo {

namespace {

int ReportIoError(const DriverIo& io, const char* what, int error) {
    std::fprintf(stderr, "%s: cannot %s: %s\n", io.program, what, std::strerror(error));
    return kStatusIoError;
}

int ReadFailure(const DriverIo& io, int error) { return ReportIoError(io, "read the input", error); }

int WriteFailure(const DriverIo& io, int error) {
    return ReportIoError(io, "write the output", error);
}

// Answers one line as the reader gave it; false when it was malformed.
bool Answer(const LineMode& mode, LineReader::Status status, std::string_view line,
            std::uint64_t number, std::string& out) {
    if (status == LineReader::Status::TooLong) {
        mode.error(TooLongReason(number), out);
        return false;
    }
    return mode.line(line, number, out);
}

int RunOneThread(const LineMode& mode, LineReader& reader, OutputSink& sink, const DriverIo& io) {
    bool allWellFormed = true;
    std::string_view line;
    for (;;) {
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End) break;
        if (status == LineReader::Status::Error) {
            // What was answered before the failure still goes out.
            if (!sink.Flush()) return WriteFailure(io, sink.Error());
            return ReadFailure(io, reader.Error());
        }
        allWellFormed &= Answer(mode, status, line, reader.LineNumber(), sink.Buffer());
        if (!sink.Commit()) return WriteFailure(io, sink.Error());
    }
    if (!sink.Flush()) return WriteFailure(io, sink.Error());
    return allWellFormed ? kStatusSuccess : kStatusMalformed;
}

}  // namespace

std::string TooLongReason(std::uint64_t number) {
    return "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes) +
           " bytes";
}

int RunLines(const LineMode& mode, unsigned jobs, DriverIo io) {
    (void)jobs;
    // A closed output would only show at the first write, after all the work.
    if (fcntl(io.output, F_GETFL) == -1) return WriteFailure(io, errno);
    OutputSink::EnlargePipe(io.output);
    LineReader reader(io.input);
    OutputSink sink(io.output);
    return RunOneThread(mode, reader, sink, io);
}

}  // namespace tavrelo
