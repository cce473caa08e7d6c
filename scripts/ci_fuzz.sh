#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan (preset "fuzz", folder
# build-fuzz) and runs each for a bounded time, starting from its seed corpus in fuzz/corpus.
# An invariant failure, a crash or a sanitizer report fails the run; the input that caused it
# is kept in build-fuzz/artifacts. New inputs go to build-fuzz/corpus, never into the sources.
# Targets run side by side, as many at once as there are cores for their workers, each on a
# core of its own for its whole time.
#
#   TAVRELO_FUZZ_SECONDS   seconds per target (default 60)
#   TAVRELO_FUZZ_WORKERS   fuzzing processes per target (default 1; libFuzzer's -fork)
#   TAVRELO_FUZZ_TARGETS   targets to run (default "calculate numbers plan compare")
#   TAVRELO_FUZZ_PARALLEL  targets run at once (default: the cores / the workers, at least 1)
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
parallel=${TAVRELO_FUZZ_PARALLEL:-$(( $(nproc) / workers ))}
[ "$parallel" -ge 1 ] || parallel=1

# Fuzzes one target for its time; its log is build-fuzz/fuzz_TARGET.log.
fuzz_target() {
    local target=$1
    local work=build-fuzz/corpus/$target log=build-fuzz/fuzz_$target.log
    mkdir -p "$work"
    local max_len=512
    # A comparison document is longer than the other modes' lines.
    [ "$target" = compare ] && max_len=4096
    local options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -use_value_profile=1
                   -dict="fuzz/$target.dict" -print_final_stats=1
                   -artifact_prefix="build-fuzz/artifacts/$target-")
    [ "$workers" -gt 1 ] && options+=(-fork="$workers" -ignore_crashes=0)
    ./build-fuzz/fuzz/fuzz_"$target" "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1
}

# The number of inputs a finished target's log reports. Plain runs print the final count of
# executions; fork mode reports it as it goes.
executions() {
    local log=build-fuzz/fuzz_$1.log runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9][0-9]*\):.*/\1/p; s/^#\([0-9][0-9]*\)\t.*/\1/p' "$log" | tail -n 1)
    echo "${runs:-0}"
}

read -r -a queue <<<"$targets"
total=0
failed=()
while [ ${#queue[@]} -gt 0 ]; do
    batch=("${queue[@]:0:parallel}")
    queue=("${queue[@]:parallel}")
    pids=()
    for target in "${batch[@]}"; do
        echo "+ fuzz_$target for ${seconds} s"
        fuzz_target "$target" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        target=${batch[$i]}
        if wait "${pids[$i]}"; then
            runs=$(executions "$target")
            echo "fuzz_$target: $runs inputs in ${seconds} s, no failure"
            total=$((total + runs))
        else
            tail -n 40 "build-fuzz/fuzz_$target.log"
            echo "fuzz_$target failed; the input is in build-fuzz/artifacts, the log in build-fuzz/fuzz_$target.log" >&2
            failed+=("$target")
        fi
    done
    [ ${#failed[@]} -eq 0 ] || exit 1
done
echo "fuzzing: $total inputs, no failure"
