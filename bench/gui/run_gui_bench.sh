#!/usr/bin/env bash
# Runs the desktop timings. From outside, the shipped programs beside galculator and
# speedcrunch where installed: start-up to the main window drawn (start_watch) and keys to the
# screen (key_watch). From inside, as a second opinion: start-up to first paint against a
# bare window, one Calculate and one plan recalculation end to end. Uses $DISPLAY when set,
# otherwise a private Xvfb display.
#   bench/gui/run_gui_bench.sh [build folder] [runs]
# SPDX-License-Identifier: MIT
set -euo pipefail
build=${1:-build}
runs=${2:-15}
if [ -z "${DISPLAY:-}" ]; then
    number=$((200 + $$ % 500))
    display=:$number
    # An X server resets itself whenever its last client leaves, which on a desktop, where it
    # always has clients, never happens; without -noreset every timed start would first wait
    # for the reset the previous start caused (15-20 ms here).
    Xvfb "$display" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null' EXIT
    export DISPLAY=$display
    for _ in $(seq 50); do
        [ -S "/tmp/.X11-unix/X$number" ] && break || sleep 0.1
    done
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
"$build/bench/gui/start_watch" "$runs"
"$build/bench/gui/key_watch" 5 40
"$build/bench/gui/startup_bench" "$runs"
"$build/bench/gui/startup_bench" "$runs" "$build/bench/gui/timed_tavrelo_plan"
"$build/bench/gui/calculate_bench" --benchmark_min_time=0.5
if [ -x "$build/bench/gui/plan_recalculate_bench" ]; then
    "$build/bench/gui/plan_recalculate_bench"
fi
if [ -x "$build/bench/gui/compare_recalculate_bench" ]; then
    "$build/bench/gui/compare_recalculate_bench"
fi
