// The programs the outside benchmarks run, with their homes and key scripts.
// SPDX-License-Identifier: MIT
#include "watched_programs.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace tavrelo::bench {
namespace {

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        rest.erase(0, colon + 1);
    }
    return false;
}

// A fresh home for one program: its settings start from nothing (or from what is written).
std::vector<std::string> Home(const std::string& scratch, const std::string& name) {
    const std::string home = scratch + "/" + name;
    mkdir(home.c_str(), 0700);
    mkdir((home + "/.config").c_str(), 0700);
    return {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config"};
}

// A comparison document of eight offers over 600 months under four rate scenarios, refinanced
// in January of `year`.
std::string BigComparison(int year) {
    std::ostringstream out;
    out << R"({"refinance":")" << year << R"(-01","current":{"balance":45000000,"months":600,"rate":1.5,)"
        << R"("kind":"fixed","bonus_balance":5000000,"bonus_month":6},"costs":{"early":33000},"offers":[)";
    for (int i = 0; i < 8; ++i) {
        if (i) out << ',';
        out << R"({"name":"借り換え先)" << i + 1 << R"(","months":600,"rate":)" << 0.4 + 0.1 * i;
        if (i % 3 == 0) out << R"(,"kind":"variable","rule":"five_year","handling":"2.2%","registration":300000})";
        if (i % 3 == 1)
            out << R"(,"kind":"fixed_period","fixed_years":)" << 5 + i
                << R"(,"after_rate":0.9,"rule":"five_year","handling":"2.2%","registration":300000})";
        if (i % 3 == 2) out << R"(,"kind":"fixed","guarantee":"2%","registration":300000,"financed":true})";
    }
    out << R"(],"scenarios":[{"name":"据え置き","changes":[]},)"
        << R"({"name":"毎年+0.25%","changes":[)";
    for (int k = 0; k < 8; ++k) out << (k ? "," : "") << R"([")" << year + k << R"(-07",0.25])";
    out << R"(]},{"name":")" << year + 5 << R"(年から+1.5%","changes":[[")" << year + 5 << R"(-01",1.5]]},)"
        << R"({"name":"上がって下がる","changes":[[")" << year + 2 << R"(-01",1.0],[")" << year + 10
        << R"(-01",-0.8]]}]})";
    return out.str();
}

}  // namespace

std::vector<WatchedProgram> StandardPrograms(const std::string& tavrelo, const std::string& plan,
                                             const std::string& scratch) {
    std::vector<WatchedProgram> programs;
    WatchedProgram main{{"tavrelo", {tavrelo}, Home(scratch, "tavrelo"), true}, true, {}, {}};
    // The window opens on a loan of 1992 over 20 years, already repaid: a term of 35 years
    // typed first, then back to the amount. Timed: a digit typed into the amount, then Enter;
    // the digit taken back, then Enter.
    main.prepare = {kKeyTab, kKeyTab, kKeyTab, kKeyDigit3, kKeyDigit5, kKeyTab | kWithShift,
                    kKeyTab | kWithShift, kKeyTab | kWithShift, kKeyEnd, kKeyReturn};
    main.timed = {kKeyDigit5, kKeyReturn, kKeyBackSpace, kKeyReturn};
    programs.push_back(main);

    WatchedProgram window{{"tavrelo-plan", {plan}, Home(scratch, "tavrelo-plan"), false}, true, {}, {}};
    // The example with a 50-year term refinanced in its 20th month: a schedule of 581 months.
    // The first box has the focus after the way choice and the comparison's way; a digit added
    // to its amount and taken back recalculates everything each time.
    const std::string settings = scratch + "/tavrelo-plan/.config/tavrelo";
    mkdir(settings.c_str(), 0700);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    std::ofstream(settings + "/tavrelo-plan.ini")
        << "[plan]\nformat=1\nway=0\ntxtDebt=3000\ntxtPayTrm=50\ntxtLoanYYYY=" << year
        << "\ntxtLoanMM=1\ntxtKariYYYY=" << year + 1 << "\ntxtKariMM=8\ntxtKinri2=0.6\n";
    window.prepare = {kKeyTab, kKeyTab, kKeyEnd};
    window.timed = {kKeyDigit5, kKeyBackSpace};
    programs.push_back(window);
    // The same with the chart's tab opened (Alt+J) before going to the amount.
    WatchedProgram chart = window;
    chart.program.name = "plan, chart";
    chart.prepare = {kKeyJ | kWithAlt, kKeyTab, kKeyTab, kKeyEnd};
    chart.keysOnly = true;
    programs.push_back(chart);

    // The comparison face with its largest comparison: 8 offers of every kind over 50 years
    // under 4 scenarios, opened from a file; a digit added to the current rate (Alt+I) and
    // taken back compares everything again each time.
    WatchedProgram compare = window;
    compare.program.name = "comparison";
    compare.program.env = Home(scratch, "comparison");
    const std::string document = scratch + "/comparison.json";
    std::ofstream(document) << BigComparison(year + 1);
    compare.program.argv = {plan, document};
    compare.prepare = {kKeyI | kWithAlt, kKeyEnd};
    compare.keysOnly = true;
    programs.push_back(compare);

    for (const char* peer : {"galculator", "speedcrunch"}) {
        if (!OnPath(peer)) continue;
        programs.push_back({{peer, {peer}, Home(scratch, peer), false}, false, {}, {kKeyDigit5, kKeyBackSpace}});
    }
    return programs;
}

Launched Launch(XWatch& watch, const WatchedProgram& program) {
    Launched launched;
    launched.startNs = NowNs();
    launched.pid = watch.start(program.program);
    if (!launched.pid) return launched;
    const long long deadline = launched.startNs + 20'000'000'000LL;
    // A program that has ended draws nothing more: its status is looked at, not collected.
    const auto ended = [pid = launched.pid] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    };
    const auto drawn = [&watch, &ended](std::size_t window) {
        return (watch.windows().size() > window && watch.windows()[window].firstContentNs != 0) || ended();
    };
    std::size_t main = 0;
    if (program.program.answerFirstWindow) {
        if (!watch.pumpUntil(deadline, [&] { return drawn(0); }) || ended()) return launched;
        launched.firstWindowNs = watch.windows()[0].firstContentNs;
        watch.pressKey(kKeyReturn);
        main = 1;
    }
    if (!watch.pumpUntil(deadline, [&] { return drawn(main); }) || ended()) return launched;
    if (!launched.firstWindowNs) launched.firstWindowNs = watch.windows()[main].firstContentNs;
    launched.mappedNs = watch.windows()[main].mappedNs;
    launched.paintedNs = watch.windows()[main].firstContentNs;
    launched.ok = true;
    return launched;
}

void PressScriptKey(XWatch& watch, std::uint32_t key) {
    const std::uint32_t modifier = key & kWithShift ? 0xffe1u : key & kWithAlt ? 0xffe9u : 0;  // Shift_L, Alt_L
    watch.pressKey(key & ~(kWithShift | kWithAlt), modifier);
}

const char* KeyName(std::uint32_t keysym) {
    switch (keysym) {
        case kKeyReturn: return "Enter";
        case kKeyBackSpace: return "BackSpace";
        case kKeyTab: return "Tab";
        case kKeyEnd: return "End";
        case kKeyDigit3:
        case kKeyDigit5: return "digit";
        default: return "key";
    }
}

}  // namespace tavrelo::bench
