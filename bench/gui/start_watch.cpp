// Start-up as a user sees it, from outside the programs: each program started in turn (the
// shipped tavrelo with its version box answered at once, tavrelo-plan, and galculator and
// speedcrunch where installed), for some rounds; reports from the process's start the medians
// of its main window mapped, first drawn and settled (no pixel changed for 0.5 s but a blinking cursor's), its
// processor time and peak resident memory, and the ratios of first drawing.
//   start_watch [rounds]
// Needs an X server with DAMAGE and XTEST (run_gui_bench.sh starts an Xvfb).
// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "watched_programs.h"
#include "x_watch.h"

using namespace tavrelo::bench;

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    XWatch watch;
    if (!watch.ok()) {
        std::fprintf(stderr, "start_watch: %s\n", watch.error().c_str());
        return 1;
    }
    char scratch[] = "/tmp/start-watch-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    std::vector<WatchedProgram> programs = StandardPrograms(TAVRELO_PROGRAM, TAVRELO_PLAN_PROGRAM, scratch);
    std::erase_if(programs, [](const WatchedProgram& p) { return p.keysOnly; });
    struct Figures {
        std::vector<double> first, mapped, painted, settled, cpu, rss;
    };
    std::vector<Figures> figures(programs.size());
    std::vector<bool> dropped(programs.size(), false);  // a peer that did not start
    // One round more than asked, the first not counted: it fills the caches.
    for (int round = 0; round <= rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            if (dropped[p]) continue;
            const Launched run = Launch(watch, programs[p]);
            if (!run.ok) {
                std::fprintf(stderr, "start_watch: %s drew no window\n", programs[p].program.name.c_str());
                if (run.pid) watch.stop(run.pid);
                if (programs[p].ours) return 1;
                dropped[p] = true;
                continue;
            }
            watch.waitQuiet(500, NowNs() + 10'000'000'000LL);
            const long long settled = std::max(watch.lastWideChangeNs(), run.paintedNs);
            const Usage usage = watch.stop(run.pid);
            if (round == 0) continue;
            const auto ms = [&run](long long at) { return static_cast<double>(at - run.startNs) / 1e6; };
            Figures& f = figures[p];
            f.first.push_back(ms(run.firstWindowNs));
            f.mapped.push_back(ms(run.mappedNs));
            f.painted.push_back(ms(run.paintedNs));
            f.settled.push_back(ms(settled));
            f.cpu.push_back(usage.cpuMs);
            f.rss.push_back(usage.rssMiB);
        }
    }
    std::filesystem::remove_all(scratch);
    std::printf("process start to its main window, seen from outside; median of %d interleaved rounds\n", rounds);
    std::printf("  %-14s %9s %9s %9s %9s %9s %9s %9s\n", "program", "1st win", "mapped", "drawn", "IQR", "settled",
                "cpu ms", "peak MiB");
    double fastestPeer = 0, mainWindow = 0;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (dropped[p]) continue;
        const Figures& f = figures[p];
        const double drawn = Percentile(f.painted, 0.5);
        std::printf("  %-14s %9.1f %9.1f %9.1f %4.0f-%-4.0f %9.1f %9.1f %9.1f\n", programs[p].program.name.c_str(),
                    Percentile(f.first, 0.5), Percentile(f.mapped, 0.5), drawn, Percentile(f.painted, 0.25),
                    Percentile(f.painted, 0.75), Percentile(f.settled, 0.5), Percentile(f.cpu, 0.5),
                    Percentile(f.rss, 0.5));
        if (p == 0) mainWindow = drawn;
        if (!programs[p].ours && !f.painted.empty() && (fastestPeer == 0 || drawn < fastestPeer)) fastestPeer = drawn;
    }
    std::printf("main window first drawn, ratio to tavrelo's%s\n", fastestPeer ? " and to the fastest peer's" : "");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (dropped[p] || figures[p].painted.empty()) continue;
        const double drawn = Percentile(figures[p].painted, 0.5);
        std::printf("  %-14s ×%.2f", programs[p].program.name.c_str(), drawn / mainWindow);
        if (fastestPeer) std::printf("  ×%.2f", drawn / fastestPeer);
        std::printf("\n");
    }
    return 0;
}
