// A key as a user sees it, from outside the programs: each program started in turn (as in
// start_watch), then keys sent through XTEST one at a time, and for each the time until the
// first change of the window's pixels (the typed character, the echo) and until the last
// change within 200 ms (everything the key brings: the results). Reports the median, the
// quartiles and the 99th percentile of each program's keys, and the ratios.
//   key_watch [rounds] [keys a round] [program...]   (only the programs named, when any are)
// Needs an X server with DAMAGE and XTEST (run_gui_bench.sh starts an Xvfb).
// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "watched_programs.h"
#include "x_watch.h"

using namespace tavrelo::bench;

namespace {

constexpr long long kKeyWindowNs = 200'000'000;

struct Times {
    std::vector<double> first, last;
    int unchanged = 0;  // keys after which no pixel changed
};

void PrintRow(const char* program, const char* key, const char* what, const std::vector<double>& ms) {
    std::printf("  %-13s %-10s %-8s %4zu %8.2f %6.2f-%-6.2f %8.2f %8.2f\n", program, key, what, ms.size(),
                Percentile(ms, 0.5), Percentile(ms, 0.25), Percentile(ms, 0.75), Percentile(ms, 0.99),
                ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    XWatch watch;
    if (!watch.ok()) {
        std::fprintf(stderr, "key_watch: %s\n", watch.error().c_str());
        return 1;
    }
    char scratch[] = "/tmp/key-watch-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    std::vector<WatchedProgram> programs = StandardPrograms(TAVRELO_PROGRAM, TAVRELO_PLAN_PROGRAM, scratch);
    if (argc > 3) {
        const std::vector<std::string> named(argv + 3, argv + argc);
        std::erase_if(programs, [&named](const WatchedProgram& p) {
            return std::find(named.begin(), named.end(), p.program.name) == named.end();
        });
        if (programs.empty()) {
            std::fprintf(stderr, "key_watch: no program of that name\n");
            return 1;
        }
    }
    std::vector<std::map<std::uint32_t, Times>> times(programs.size());
    std::vector<bool> dropped(programs.size(), false);  // a peer that did not start
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const WatchedProgram& program = programs[p];
            if (dropped[p]) continue;
            const Launched run = Launch(watch, program);
            if (!run.ok) {
                std::fprintf(stderr, "key_watch: %s drew no window\n", program.program.name.c_str());
                if (run.pid) watch.stop(run.pid);
                if (program.ours) return 1;
                dropped[p] = true;
                continue;
            }
            watch.waitQuiet(500, NowNs() + 10'000'000'000LL);
            for (std::uint32_t key : program.prepare) {
                PressScriptKey(watch, key);
                watch.waitQuiet(200, NowNs() + 5'000'000'000LL);
            }
            for (int k = 0; k < keys; ++k) {
                const std::uint32_t key = program.timed[static_cast<std::size_t>(k) % program.timed.size()];
                watch.clearChanges();
                const long long pressed = NowNs();
                watch.pressKey(key);
                watch.pumpUntil(pressed + kKeyWindowNs, [] { return false; });
                Times& t = times[p][key];
                if (watch.changes().empty()) {
                    ++t.unchanged;
                    continue;
                }
                t.first.push_back(static_cast<double>(watch.changes().front() - pressed) / 1e6);
                t.last.push_back(static_cast<double>(watch.changes().back() - pressed) / 1e6);
            }
            watch.stop(run.pid);
        }
    }
    std::filesystem::remove_all(scratch);

    std::printf("key to the window's pixels, seen from outside, ms; %d rounds of %d keys a program\n", rounds, keys);
    std::printf("  %-13s %-10s %-8s %4s %8s %13s %8s %8s\n", "program", "key", "change", "n", "median", "IQR",
                "p99", "max");
    // The figures compared: each program's echo of a typed character and its last change.
    std::vector<std::vector<double>> echo(programs.size()), result(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const std::vector<std::uint32_t>& timed = programs[p].timed;
        const bool onEnter = std::find(timed.begin(), timed.end(), kKeyReturn) != timed.end();
        for (const auto& [key, t] : times[p]) {
            const char* program = programs[p].program.name.c_str();
            PrintRow(program, KeyName(key), "first", t.first);
            PrintRow(program, KeyName(key), "last", t.last);
            if (t.unchanged) std::printf("  %-13s %-10s no change after %d keys\n", program, KeyName(key), t.unchanged);
            if (key != kKeyReturn) echo[p].insert(echo[p].end(), t.first.begin(), t.first.end());
            // The main window calculates on Enter; the others on every character.
            if (key == kKeyReturn || !onEnter)
                result[p].insert(result[p].end(), t.last.begin(), t.last.end());
        }
    }
    double fastestPeerEcho = 0;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (programs[p].ours || echo[p].empty()) continue;
        const double median = Percentile(echo[p], 0.5);
        if (fastestPeerEcho == 0 || median < fastestPeerEcho) fastestPeerEcho = median;
    }
    std::printf("typed character on screen (echo) and results on screen, ms (median / p99)%s\n",
                fastestPeerEcho ? "; echo's ratio to the fastest peer's" : "");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (dropped[p]) continue;
        std::printf("  %-13s echo %6.2f / %6.2f   results %6.2f / %6.2f", programs[p].program.name.c_str(),
                    Percentile(echo[p], 0.5), Percentile(echo[p], 0.99), Percentile(result[p], 0.5),
                    Percentile(result[p], 0.99));
        if (fastestPeerEcho) std::printf("   ×%.2f", Percentile(echo[p], 0.5) / fastestPeerEcho);
        std::printf("\n");
    }
    return 0;
}
