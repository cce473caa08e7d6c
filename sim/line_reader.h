#pragma once
// Line reader of the scenario driver: the lines of a file descriptor, read in large blocks,
// with a bound on the length of one line so that memory stays constant whatever the input.
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

namespace tavrelo {

// Longest line kept, in bytes, without its line end ('\n' or "\r\n": a line is as long with
// either). A scenario line is under 100 bytes.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

class LineReader {
public:
    enum class Status {
        Line,     // a line, without its '\n' (a CR before it kept)
        TooLong,  // a line longer than the bound, its CR not counted: skipped up to its end
        End,      // end of the input
        Error,    // a read failed: Error() names the cause
    };

    explicit LineReader(int fd, std::size_t maxLine = kMaxLineBytes);

    // The next line; its text stays valid until the next call. The last line needs no '\n'.
    Status Next(std::string_view& line);

    // Appends to text, each with its '\n', up to maxLines of the lines already read whose end
    // has been seen, none longer than the bound, at most maxBytes in all; returns how many.
    // No read: 0 when the next line is not complete in what was read (Next reads on).
    std::size_t TakeLines(std::string& text, std::size_t maxLines, std::size_t maxBytes);

    // Number of the line Next or TakeLines returned last, counting from 1.
    std::uint64_t LineNumber() const { return lineNumber_; }
    std::size_t MaxLine() const { return maxLine_; }
    // The errno of the failed read.
    int Error() const { return error_; }

private:
    // Reads more after the unconsumed bytes; false at the end or on an error.
    bool Fill();

    int fd_;
    std::size_t maxLine_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // first unconsumed byte
    std::size_t end_ = 0;    // one past the last byte read
    std::uint64_t lineNumber_ = 0;
    int error_ = 0;
    bool atEnd_ = false;
};

}  // namespace tavrelo
