// The command line of the plan window program tavrelo-plan: its --help, --version and file.
// SPDX-License-Identifier: MIT
#include "plan_command_line.h"

#include <cstdlib>

namespace tavrelo::plan {

namespace {

constexpr std::string_view kUsage =
    "使い方: tavrelo-plan [Qt のオプション] [--] [ファイル.json]\n"
    "        tavrelo-plan --help | --version\n"
    "\n"
    "借り換えの諸費用（手数料、登記費用、印紙税、繰上返済手数料、保証料の戻り）を含めて、\n"
    "どちらの返し方がいくら得か、何年何月から元が取れるかを示すウィンドウを開きます。\n"
    "\n"
    "ファイル.json を渡すと、借り換え先の比較を開いて始まります（「比較を保存」で保存した\n"
    "ファイル、または tavrelo-sim --compare の文書）。読めないファイルは名前と理由を示し、\n"
    "画面の比較はそのままです。\n"
    "\n"
    "  --help, -h   この説明を表示して終わります\n"
    "  --version    バージョンを表示して終わります\n"
    "  --           これより後をオプションとして読みません（- で始まるファイル名に）\n"
    "\n"
    "Qt のオプション（-platform 名前、-style 名前、-display ディスプレイ など）は Qt が\n"
    "読みます。ウィンドウを開くにはデスクトップの画面が要ります。\n"
    "画面なしの計算は tavrelo-sim で。詳しくは man tavrelo-plan。\n";

}  // namespace

DesktopCommandLine ReadPlanCommandLine(int argc, const char* const* argv) {
    const DesktopProgram program{"tavrelo-plan", TAVRELO_VERSION, kUsage, 1};
    return ReadDesktopCommandLine(program, argc, argv, [](const char* name) { return std::getenv(name); });
}

}  // namespace tavrelo::plan
