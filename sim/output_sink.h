#pragma once
// Output of the scenario driver: bytes gathered into large writes to a file descriptor, every
// write checked, so that a lost output is reported and never taken for success.
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tavrelo {

class OutputSink {
public:
    explicit OutputSink(int fd);

    // The buffer the caller appends to; Commit writes it out once it has grown large.
    std::string& Buffer() { return pending_; }
    bool Commit() { return pending_.size() < kWriteSize || Flush(); }

    // Writes the bytes, after what the buffer holds. False once any write has failed.
    bool Write(std::string_view bytes);
    // Writes what the buffer holds. False once any write has failed.
    bool Flush();

    // What has been handed to Write so far ends with `answers` complete answers in all.
    void MarkAnswers(std::uint64_t answers);
    // After a failed write to a regular file: cuts the file back to the end of the last complete
    // answer (with `lineAnswers`, each answer one line, to its last line end) and returns how
    // many answers it holds; nothing when the output is not a regular file or cannot be cut.
    std::optional<std::uint64_t> CutToCompleteAnswers(bool lineAnswers);

    bool Failed() const { return error_ != 0; }
    // The errno of the failed write.
    int Error() const { return error_; }

    // Asks for a larger pipe buffer when the descriptor is a pipe: fewer, larger transfers to
    // the reader. Nothing changes where the system refuses.
    static void EnlargePipe(int fd);

private:
    static constexpr std::size_t kWriteSize = std::size_t{1} << 16;

    bool WriteAll(std::string_view bytes);

    int fd_;
    std::string pending_;
    int error_ = 0;
    std::int64_t start_ = -1;  // a regular file's offset when the output began; −1: another output
    std::uint64_t queued_ = 0;   // bytes handed to Write
    std::uint64_t written_ = 0;  // bytes the system took
    std::deque<std::pair<std::uint64_t, std::uint64_t>> marks_;  // (queued bytes, answers)
    std::optional<std::uint64_t> prologueEnd_;  // the bytes before the first mark
    std::uint64_t lines_ = 0;          // line ends the system took
    std::uint64_t lineEnd_ = 0;        // the bytes up to and with the last of them
    std::uint64_t prologueLines_ = 0;  // line ends in what came before the first mark
};

}  // namespace tavrelo
