// The command line of the main window program tavrelo: its --help and --version.
// SPDX-License-Identifier: MIT
#include "main_command_line.h"

#include <cstdlib>

namespace tavrelo {

namespace {

constexpr std::string_view kUsage =
    "使い方: tavrelo [Qt のオプション]\n"
    "        tavrelo --help | --version\n"
    "\n"
    "住宅ローンを借り換えると毎回の返済額と総返済額がいくら減るかを、円単位で計算する\n"
    "ウィンドウを開きます。バージョンの画面の次に、計算例の入った計算画面が出ます。\n"
    "\n"
    "  --help, -h   この説明を表示して終わります\n"
    "  --version    バージョンを表示して終わります\n"
    "  --           これより後をオプションとして読みません\n"
    "\n"
    "Qt のオプション（-platform 名前、-style 名前、-display ディスプレイ など）は Qt が\n"
    "読みます。ウィンドウを開くにはデスクトップの画面が要ります。\n"
    "諸費用を含めた損得と元が取れる月は tavrelo-plan、画面なしの計算は tavrelo-sim で。\n"
    "詳しくは man tavrelo。\n";

}  // namespace

DesktopCommandLine ReadMainCommandLine(int argc, const char* const* argv) {
    const DesktopProgram program{"tavrelo", TAVRELO_VERSION, kUsage, 0};
    return ReadDesktopCommandLine(program, argc, argv, [](const char* name) { return std::getenv(name); });
}

}  // namespace tavrelo
