// Time from process start to the first paint of the window: the program (built as
// timed_tavrelo, which skips the version box and reports its first paint) against a bare
// QWidget window (and, for reference, the bare window with one line of text), each started
// many times in turn; prints the medians of the wall time, the processor time and the peak
// resident memory, and the program's ratios to the bare windows.
//   startup_bench [runs] [program] [bare window]
// Needs a display (or QT_QPA_PLATFORM=offscreen); run_gui_bench.sh provides one.
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "first_paint_probe.h"

extern char** environ;

namespace {

using tavrelo::MonotonicNanoseconds;

struct Run {
    double wallMs;  // from just before the start to the reported first paint
    double cpuMs;   // processor time of the whole run, which ends just after that paint
    double rssMiB;  // the run's peak resident memory
};

// Starts a timed program, which reports its first paint; nothing when it fails or takes over
// 30 seconds.
std::optional<Run> TimeToFirstPaint(const std::string& program, const char* option = nullptr) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    std::string path = program;
    std::string extra = option ? option : "";
    char* argv[] = {path.data(), option ? extra.data() : nullptr, nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long started = MonotonicNanoseconds();
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return std::nullopt;
    }
    std::string output;
    pollfd readable{out[0], POLLIN, 0};
    char buffer[256];
    while (poll(&readable, 1, 30'000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const std::size_t at = output.find("first_paint_ns=");
    if (at == std::string::npos) kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    if (at == std::string::npos) return std::nullopt;
    const long long painted = std::atoll(output.c_str() + at + 15);
    const auto ms = [](timeval t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return Run{static_cast<double>(painted - started) / 1e6,
               ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string program = argc > 2 ? argv[2] : TAVRELO_PROGRAM;
    const std::string bare = argc > 3 ? argv[3] : TAVRELO_BARE_WINDOW;

    // One start of each first, to fill the caches, not counted.
    if (!TimeToFirstPaint(program) || !TimeToFirstPaint(bare) ||
        !TimeToFirstPaint(bare, "--label")) {
        std::fprintf(stderr, "startup_bench: no first paint reported (is there a display?)\n");
        return 1;
    }
    // Wall and processor times of the program, the bare window and the window with text.
    std::vector<double> wall[3], cpu[3], rss[3];
    for (int i = 0; i < runs; ++i) {
        const std::optional<Run> run[3] = {TimeToFirstPaint(program), TimeToFirstPaint(bare),
                                           TimeToFirstPaint(bare, "--label")};
        for (int k = 0; k < 3; ++k) {
            if (!run[k]) {
                std::fprintf(stderr, "startup_bench: run %d reported no first paint\n", i + 1);
                return 1;
            }
            wall[k].push_back(run[k]->wallMs);
            cpu[k].push_back(run[k]->cpuMs);
            rss[k].push_back(run[k]->rssMiB);
        }
    }
    double wallMedian[3], cpuMedian[3], rssMedian[3];
    for (int k = 0; k < 3; ++k) {
        wallMedian[k] = Median(wall[k]);
        cpuMedian[k] = Median(cpu[k]);
        rssMedian[k] = Median(rss[k]);
    }
    const std::string timed = program.substr(program.rfind('/') + 1);
    const char* names[3] = {timed.c_str(), "bare QWidget window",
                            "bare window with one line of text"};
    std::printf("process start to first paint, median of %d runs each "
                "(wall, processor, peak resident memory)\n", runs);
    for (int k = 0; k < 3; ++k) {
        std::printf("  %-34s %7.1f ms %7.1f ms %7.1f MiB\n", names[k], wallMedian[k],
                    cpuMedian[k], rssMedian[k]);
    }
    for (int k = 1; k < 3; ++k) {
        std::printf("  %-34s %7.2f    %7.2f    %7.2f\n",
                    k == 1 ? "ratio to the bare window" : "ratio to the window with text",
                    wallMedian[0] / wallMedian[k], cpuMedian[0] / cpuMedian[k],
                    rssMedian[0] / rssMedian[k]);
    }
    return 0;
}
