#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan (preset "fuzz", folder
# build-fuzz) and runs each for a bounded time, starting from its seed corpus in fuzz/corpus.
# An invariant failure, a crash or a sanitizer report fails the run; the input that caused it
# is kept in build-fuzz/artifacts. New inputs go to build-fuzz/corpus, never into the sources.
#
#   TAVRELO_FUZZ_SECONDS   seconds per target (default 60; compare at most 20)
#   TAVRELO_FUZZ_WORKERS   fuzzing processes per target (default 1; libFuzzer's -fork)
#   TAVRELO_FUZZ_TARGETS   targets to run (default "calculate numbers plan compare")
#   TAVRELO_CLANG_VERSION  clang version (default 14, the one .ci/packages.txt installs)
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${TAVRELO_FUZZ_SECONDS:-60}
workers=${TAVRELO_FUZZ_WORKERS:-1}
targets=${TAVRELO_FUZZ_TARGETS:-calculate numbers plan compare}

clang_version=${TAVRELO_CLANG_VERSION:-14}

cmake --preset fuzz -DTAVRELO_CLANG_VERSION="$clang_version"
cmake --build --preset fuzz -j "$(nproc)"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
symbolizer=$(command -v "llvm-symbolizer-$clang_version" || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
mkdir -p build-fuzz/artifacts
total=0
for target in $targets; do
    work=build-fuzz/corpus/$target
    log=build-fuzz/fuzz_$target.log
    mkdir -p "$work"
    target_seconds=$seconds
    max_len=512
    if [ "$target" = compare ]; then
        # A document is longer than the other modes' lines; its share of the time stays small.
        max_len=4096
        target_seconds=$((seconds < 20 ? seconds : 20))
    fi
    options=(-max_total_time="$target_seconds" -max_len="$max_len" -timeout=10 -use_value_profile=1
             -dict="fuzz/$target.dict" -print_final_stats=1
             -artifact_prefix="build-fuzz/artifacts/$target-")
    [ "$workers" -gt 1 ] && options+=(-fork="$workers" -ignore_crashes=0)
    echo "+ fuzz_$target for ${target_seconds} s"
    if ! ./build-fuzz/fuzz/fuzz_"$target" "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$target failed; the input is in build-fuzz/artifacts, the log in $log" >&2
        exit 1
    fi
    # Plain runs print the final count of executions; fork mode reports it as it goes.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9][0-9]*\):.*/\1/p; s/^#\([0-9][0-9]*\)\t.*/\1/p' "$log" | tail -n 1)
    echo "fuzz_$target: ${runs:-?} inputs in ${target_seconds} s, no failure"
    total=$((total + ${runs:-0}))
done
echo "fuzzing: $total inputs, no failure"
