#pragma once
// Output of the scenario driver: bytes gathered into large writes to a file descriptor, every
// write checked, so that a lost output is reported and never taken for success.
// SPDX-License-Identifier: MIT

#include <cstddef>
#include <string>
#include <string_view>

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
};

}  // namespace tavrelo
