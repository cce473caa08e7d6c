// The least time any driver can take to hand over a batch's answers: the answers, read
// beforehand from a file, written to stdout exactly as the driver writes its output (the same
// sink, the pipe enlarged the same way, about a block's answers at a time) with nothing
// computed. Prints the seconds the writing took to stderr. Through a pipe this is the bound
// that the pipe and its reader set.
//   pipe_floor ANSWERS-FILE | cat >/dev/null
// SPDX-License-Identifier: MIT

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "output_sink.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pipe_floor ANSWERS-FILE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    std::string answers(file ? static_cast<std::size_t>(file.tellg()) : 0, '\0');
    if (!file || !file.seekg(0).read(answers.data(), static_cast<std::streamsize>(answers.size()))) {
        std::fprintf(stderr, "pipe_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    // About one block's answers: a block holds 256 KiB of input lines, some 1 MB of answers.
    constexpr std::size_t kBlockAnswers = std::size_t{1} << 20;
    const auto start = std::chrono::steady_clock::now();
    tavrelo::OutputSink::EnlargePipe(STDOUT_FILENO);
    tavrelo::OutputSink sink(STDOUT_FILENO);
    std::string_view rest = answers;
    while (!rest.empty()) {
        const std::size_t size = std::min(rest.size(), kBlockAnswers);
        if (!sink.Write(rest.substr(0, size))) break;
        rest.remove_prefix(size);
    }
    if (!sink.Flush()) {
        std::fprintf(stderr, "pipe_floor: cannot write the output\n");
        return 3;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "%.6f\n", took.count());
    return 0;
}
