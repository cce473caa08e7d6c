// The command line of a desktop program, read before the window system starts.
// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavrelo {

namespace {

// Qt's own options, as QGuiApplication, QApplication and the X11 plugin read them. Those
// taking a value take the next argument; some are also written "-name=value".
constexpr std::array<std::string_view, 15> kQtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle", "-session", "-display", "-geometry", "-title", "-name",
    "-style", "-stylesheet", "-visual"};
constexpr std::array<std::string_view, 5> kQtOptionsJoined = {
    "-style=", "-stylesheet=", "-qmljsdebugger=", "-dialogs=", "-fontengine="};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb", "-sync"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <std::size_t N>
bool StartsWithAny(const std::array<std::string_view, N>& prefixes, std::string_view text) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [text](std::string_view prefix) { return text.starts_with(prefix); });
}

DesktopCommandLine Answer(DesktopCommandLine commandLine, int status, std::string out,
                          std::string err) {
    commandLine.exitStatus = status;
    commandLine.out = std::move(out);
    commandLine.err = std::move(err);
    return commandLine;
}

DesktopCommandLine UsageError(DesktopCommandLine commandLine, const DesktopProgram& program,
                              const std::string& problem) {
    const std::string name(program.name);
    return Answer(std::move(commandLine), 2, {},
                  name + ": " + problem + "\n使い方は「" + name + " --help」で表示します。\n");
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// The window system Qt would start: the last -platform option, else QT_QPA_PLATFORM; empty
// for Qt's default.
std::string ChosenPlatform(const std::vector<std::string>& qtArguments,
                           const EnvironmentLookup& environment) {
    std::string platform;
    for (std::size_t i = 1; i + 1 < qtArguments.size(); ++i) {
        if (qtArguments[i] == "-platform" || qtArguments[i] == "--platform")
            platform = qtArguments[i + 1];
    }
    if (platform.empty() && IsSet(environment("QT_QPA_PLATFORM")))
        platform = environment("QT_QPA_PLATFORM");
    return platform;
}

// True when every window system Qt would try is X11 or Wayland and none of them has a
// display to connect to. Qt's default on Debian is X11, and Wayland where its display is set;
// a platform this cannot judge (offscreen, vnc, …) is left to Qt.
bool NoDisplay(const std::vector<std::string>& qtArguments,
               const EnvironmentLookup& environment) {
    const bool x11Display =
        IsSet(environment("DISPLAY")) ||
        std::any_of(qtArguments.begin() + 1, qtArguments.end(),
                    [](const std::string& a) { return a == "-display" || a == "--display"; });
    const std::string platform = ChosenPlatform(qtArguments, environment);
    if (platform.empty()) return !x11Display && !IsSet(environment("WAYLAND_DISPLAY"));
    // "xcb;wayland", "xcb:option=value": each entry's name before its options.
    std::string_view rest = platform;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name != "xcb" || x11Display) return false;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return true;
}

}  // namespace

DesktopCommandLine ReadDesktopCommandLine(const DesktopProgram& program, int argc,
                                          const char* const* argv,
                                          const EnvironmentLookup& environment) {
    DesktopCommandLine commandLine;
    commandLine.qtArguments.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0]
                                                                         : std::string(program.name));
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || !arg.starts_with('-') || arg == "-") {
            if (commandLine.files.size() >= program.maxFiles) {
                return UsageError(std::move(commandLine), program,
                                  program.maxFiles == 0
                                      ? "ファイル名は受け取りません: '" + std::string(arg) + "'"
                                      : "開けるファイルは一つだけです: '" + std::string(arg) + "'");
            }
            commandLine.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h")
            return Answer(std::move(commandLine), 0, std::string(program.usage), {});
        if (arg == "--version") {
            return Answer(std::move(commandLine), 0,
                          std::string(program.name) + " " + std::string(program.version) + "\n", {});
        }
        // Qt reads "--style" as "-style".
        const std::string_view qtName = arg.starts_with("--") ? arg.substr(1) : arg;
        if (Contains(kQtOptionsWithValue, qtName)) {
            if (i + 1 >= argc) {
                return UsageError(std::move(commandLine), program,
                                  "オプション '" + std::string(arg) + "' には値が要ります");
            }
            commandLine.qtArguments.emplace_back(arg);
            commandLine.qtArguments.emplace_back(argv[++i]);
        } else if (Contains(kQtFlags, qtName) || StartsWithAny(kQtOptionsJoined, qtName)) {
            commandLine.qtArguments.emplace_back(arg);
        } else {
            return UsageError(std::move(commandLine), program,
                              "知らないオプションです: '" + std::string(arg) + "'");
        }
    }
    if (NoDisplay(commandLine.qtArguments, environment)) {
        const std::string name(program.name);
        return Answer(std::move(commandLine), 1, {},
                      name +
                          ": 画面に接続できません。ウィンドウを開くにはデスクトップの画面が要りますが、"
                          "環境変数 DISPLAY が設定されていません。\n"
                          "デスクトップの中の端末から起動してください。画面なしで試すときは "
                          "QT_QPA_PLATFORM=offscreen を付けます。計算だけなら tavrelo-sim が"
                          "画面なしで答えます。\n");
    }
    return commandLine;
}

int AnswerCommandLine(const DesktopCommandLine& commandLine) {
    const int status = commandLine.exitStatus.value_or(0);
    std::fwrite(commandLine.err.data(), 1, commandLine.err.size(), stderr);
    std::fwrite(commandLine.out.data(), 1, commandLine.out.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: 出力を書けません: %s\n", commandLine.qtArguments.front().c_str(),
                     std::strerror(errno));
        return 3;
    }
    return status;
}

QtArgv::QtArgv(const std::vector<std::string>& arguments)
    : strings_(arguments), argc_(static_cast<int>(arguments.size())) {
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

}  // namespace tavrelo
