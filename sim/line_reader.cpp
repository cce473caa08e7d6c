// Line reader of the scenario driver: large reads, lines cut in place, overlong lines skipped.
// SPDX-License-Identifier: MIT

#include "line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavrelo {

namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 18;

// The length of the line that starts at `begin` and ends before `end`, its line end's CR not
// counted.
std::size_t ContentLength(const char* data, std::size_t begin, std::size_t end) {
    return end > begin && data[end - 1] == '\r' ? end - begin - 1 : end - begin;
}

}  // namespace

LineReader::LineReader(int fd, std::size_t maxLine)
    : fd_(fd), maxLine_(maxLine), buffer_(maxLine + 1 + kReadSize) {}

bool LineReader::Fill() {
    if (atEnd_ || error_ != 0) return false;
    if (begin_ > 0) {
        // Keep the start of the unfinished line at the front.
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    for (;;) {
        const ssize_t got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        if (errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
}

std::size_t LineReader::TakeLines(std::string& text, std::size_t maxLines, std::size_t maxBytes) {
    const char* const data = buffer_.data();
    std::size_t taken = 0;
    std::size_t end = begin_;  // one past the last line taken
    while (taken < maxLines) {
        const std::size_t room = std::min(end_ - end, maxBytes - (end - begin_));
        const void* found = std::memchr(data + end, '\n', room);
        if (found == nullptr) break;
        const auto newline = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (ContentLength(data, end, newline) > maxLine_) break;  // too long: Next says so
        end = newline + 1;
        ++taken;
    }
    text.append(data + begin_, end - begin_);
    begin_ = end;
    lineNumber_ += taken;
    return taken;
}

LineReader::Status LineReader::Next(std::string_view& line) {
    std::size_t scanned = 0;  // bytes after begin_ known to hold no '\n'
    bool skipping = false;    // inside a line longer than the bound
    for (;;) {
        const char* const data = buffer_.data();
        if (const void* found = std::memchr(data + begin_ + scanned, '\n', end_ - begin_ - scanned)) {
            const auto newline = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            ++lineNumber_;
            const bool over = skipping || ContentLength(data, begin_, newline) > maxLine_;
            line = std::string_view(data + begin_, newline - begin_);
            begin_ = newline + 1;
            return over ? Status::TooLong : Status::Line;
        }
        // A line at the bound may still have its CR here, waiting for its '\n'.
        if (end_ - begin_ > maxLine_ + 1) {
            // Too long already: drop what was read of it and look for its end.
            skipping = true;
            begin_ = end_ = 0;
        }
        scanned = end_ - begin_;
        if (!Fill()) {
            if (error_ != 0) return Status::Error;
            if (!skipping && end_ == begin_) return Status::End;
            // A last line without a line end.
            ++lineNumber_;
            const bool over = skipping || ContentLength(buffer_.data(), begin_, end_) > maxLine_;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return over ? Status::TooLong : Status::Line;
        }
    }
}

}  // namespace tavrelo
