// Output of the scenario driver: checked, buffered writes to a file descriptor.
// SPDX-License-Identifier: MIT

#include "output_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace tavrelo {

OutputSink::OutputSink(int fd) : fd_(fd) {
    pending_.reserve(2 * kWriteSize);
    // Only a regular file is cut back after a failed write: only there is what was written
    // kept count of.
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // Appending (>>), the output begins at the file's end whatever the offset says yet.
        const int flags = fcntl(fd, F_GETFL);
        start_ = flags >= 0 && (flags & O_APPEND) != 0 ? static_cast<std::int64_t>(status.st_size) : lseek(fd, 0, SEEK_CUR);
    }
}

bool OutputSink::WriteAll(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            if (start_ >= 0) {
                const std::string_view taken = bytes.substr(0, static_cast<std::size_t>(written));
                const std::size_t last = taken.rfind('\n');
                if (last != std::string_view::npos) {
                    lines_ += static_cast<std::uint64_t>(std::count(taken.begin(), taken.end(), '\n'));
                    lineEnd_ = written_ + last + 1;
                }
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
            written_ += static_cast<std::uint64_t>(written);
        } else if (written == 0) {
            error_ = EIO;  // no progress: never spin on a descriptor that takes nothing
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    return error_ == 0;
}

bool OutputSink::Flush() {
    const bool ok = WriteAll(pending_);
    pending_.clear();
    return ok;
}

bool OutputSink::Write(std::string_view bytes) {
    queued_ += bytes.size();
    if (pending_.size() + bytes.size() < kWriteSize) {
        pending_.append(bytes);
        return error_ == 0;
    }
    return Flush() && WriteAll(bytes);
}

void OutputSink::MarkAnswers(std::uint64_t answers) {
    if (start_ < 0) return;
    if (!prologueEnd_) {
        prologueEnd_ = queued_;
        prologueLines_ = static_cast<std::uint64_t>(std::count(pending_.begin(), pending_.end(), '\n'));
    }
    // Only the last mark the system has taken in whole, and those after it, can still matter.
    while (marks_.size() >= 2 && marks_[1].first <= written_) marks_.pop_front();
    marks_.emplace_back(queued_, answers);
}

std::optional<std::uint64_t> OutputSink::CutToCompleteAnswers(bool lineAnswers) {
    if (start_ < 0 || !prologueEnd_) return std::nullopt;
    // The last mark the system took in whole.
    std::uint64_t keep = 0;
    std::uint64_t answers = 0;
    for (const auto& [bytes, count] : marks_) {
        if (bytes > written_) break;
        keep = bytes;
        answers = count;
    }
    // Each answer one line: every whole line after the prologue is an answer.
    if (lineAnswers && written_ >= *prologueEnd_ && lineEnd_ > keep) {
        keep = lineEnd_;
        answers = lines_ - prologueLines_;
    }
    if (ftruncate(fd_, static_cast<off_t>(start_ + static_cast<std::int64_t>(keep))) != 0) return std::nullopt;
    return answers;
}

void OutputSink::EnlargePipe(int fd) {
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        constexpr int kPipeSize = 1 << 20;
        (void)fcntl(fd, F_SETPIPE_SZ, kPipeSize);
    }
}

}  // namespace tavrelo
