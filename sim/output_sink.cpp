// Output of the scenario driver: checked, buffered writes to a file descriptor.
// SPDX-License-Identifier: MIT

#include "output_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavrelo {

OutputSink::OutputSink(int fd) : fd_(fd) { pending_.reserve(2 * kWriteSize); }

bool OutputSink::WriteAll(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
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
    if (pending_.size() + bytes.size() < kWriteSize) {
        pending_.append(bytes);
        return error_ == 0;
    }
    return Flush() && WriteAll(bytes);
}

void OutputSink::EnlargePipe(int fd) {
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        constexpr int kPipeSize = 1 << 20;
        (void)fcntl(fd, F_SETPIPE_SZ, kPipeSize);
    }
}

}  // namespace tavrelo
