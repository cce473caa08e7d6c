#!/usr/bin/env bash
# Benchmark: the scenario driver against the driver of commit 677495c, side by side.
# SPDX-License-Identifier: MIT
# The driver as it was before its fast path and threads (commit 677495c, built once in
# BUILD/driver-baseline) and this one, side by side in one run on the same
# million-line batches: one thread and every core, to /dev/null and through a pipe. Prints
# the median of RUNS runs of each, the speed-up over the baseline, and checks that every
# answer is byte-identical to the baseline's; beside them the floor, the answers written with
# nothing computed (bench/pipe_floor.cpp), the bound no driver can pass. Then the plan modes
# (which the baseline has not): plans/s through --plan and schedule rows/s through --schedule,
# one thread and every core.
#   [REST=SECONDS] bash bench/driver_bench.sh [BUILD] [LINES] [RUNS]   (BUILD: build, Release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lines=${2:-1000000}
runs=${3:-5}
baseline_commit=677495c
base_dir=$build/driver-baseline
sim=$build/app/tavrelo-sim

if [ ! -x "$base_dir/build/app/tavrelo-sim" ]; then
    rm -rf "$base_dir/src"
    mkdir -p "$base_dir"
    git archive "$baseline_commit" | tar -x -C "$base_dir" --one-top-level=src
    cmake -S "$base_dir/src" -B "$base_dir/build" -DCMAKE_BUILD_TYPE=Release \
        -DTAVRELO_BUILD_GUI=OFF -DTAVRELO_BUILD_BENCH=OFF >/dev/null
    cmake --build "$base_dir/build" --target tavrelo-sim -j8 >/dev/null
fi
base=$base_dir/build/app/tavrelo-sim

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash bench/make_batch.sh worked "$lines" >"$work/worked.tsv"
bash bench/make_batch.sh random "$lines" >"$work/random.tsv"

# A pause before each timed run. A virtual machine's host may let it use every core only in
# bursts (here: after some 20 processor-seconds within a few seconds, --jobs 0 slows to half
# its speed until the machine has rested); the pause keeps one run's burst from slowing the
# next. REST=0 leaves it out.
rest=${REST:-1}

# The wall-clock seconds the command takes.
wall_seconds() {
    local start end
    start=$(date +%s.%N)
    bash -c "$1"
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

# The median of RUNS runs of "$@", each printing its seconds, each after the pause.
median_of() {
    local times=()
    for ((r = 0; r < runs; ++r)); do
        sleep "$rest"
        times+=("$("$@")")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# Median wall-clock seconds of the command.
median() { median_of wall_seconds "$1"; }

# The answers alone, written as the driver writes them with nothing computed: the least time
# any driver could take on this machine, which through a pipe the pipe and cat set. The floor
# times its writing itself, leaving out the reading of the answers it writes.
floor=$build/bench/pipe_floor
floor_label="floor: the answers alone"
cmake --build "$build" --target pipe_floor >/dev/null
floor_seconds() { bash -c "'$floor' '$work/expected' $1" 2>&1 >/dev/null; }

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; $lines lines a batch; median of $runs runs"
printf '%-8s %-6s %-34s %8s %12s %8s\n' batch output driver seconds "lines/s" speed-up
for batch in worked random; do
    input=$work/$batch.tsv
    "$base" --today 2002-08 <"$input" >"$work/expected"
    for jobs in 1 0; do
        "$sim" --today 2002-08 --jobs "$jobs" <"$input" | cmp -s - "$work/expected" ||
            { echo "the answers of --jobs $jobs differ from the baseline's on $batch" >&2; exit 1; }
    done
    for output in null pipe; do
        if [ "$output" = null ]; then sink='>/dev/null'; else sink='| cat >/dev/null'; fi
        reference=$(median "'$base' --today 2002-08 <'$input' $sink")
        drivers=("baseline ($baseline_commit)" "--jobs 1" "--jobs 0")
        # Writing to /dev/null costs nothing, so only a pipe has a floor worth showing.
        if [ "$output" = pipe ]; then drivers+=("$floor_label"); fi
        for driver in "${drivers[@]}"; do
            case $driver in
                baseline*) seconds=$reference ;;
                "$floor_label") seconds=$(median_of floor_seconds "$sink") ;;
                *) seconds=$(median "'$sim' --today 2002-08 $driver <'$input' $sink") ;;
            esac
            printf '%-8s %-6s %-34s %8.3f %12.0f %7.1fx\n' "$batch" "$output" "$driver" "$seconds" \
                "$(echo "$lines / $seconds" | bc -l)" "$(echo "$reference / $seconds" | bc -l)"
        done
    done
done

# The plan modes: the worked example's plan line (121 months) and a 50-year one (594 months)
# in turn; a tenth as many lines for --schedule, whose answers are some 700 CSV rows each.
plan_lines=$((lines / 10))
schedule_lines=$((lines / 100))
awk -v n="$plan_lines" 'BEGIN {
    for (i = 0; i < n; ++i) {
        if (i % 2 == 0) printf "800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t55000\t0\t150000\t\t\t\n"
        else printf "3000\t1000\t3.2\t50\t1980\t1\t1980\t8\t1.5\t2.2%%\t0\t300000\t\t33000\t0\n"
    }
}' >"$work/plans.tsv"
head -n "$schedule_lines" "$work/plans.tsv" >"$work/schedules.tsv"
rows=$("$sim" --today 2002-08 --schedule <"$work/schedules.tsv" | grep -c ',[0-9]')
echo
echo "plan modes: $plan_lines plan lines, $schedule_lines schedule lines ($rows rows); median of $runs runs"
printf '%-10s %-6s %-10s %8s %14s\n' mode output driver seconds "per second"
for mode in plan schedule; do
    if [ "$mode" = plan ]; then input=$work/plans.tsv; count=$plan_lines; unit=plans
    else input=$work/schedules.tsv; count=$rows; unit=rows; fi
    for output in null pipe; do
        if [ "$output" = null ]; then sink='>/dev/null'; else sink='| cat >/dev/null'; fi
        for jobs in 1 0; do
            seconds=$(median "'$sim' --today 2002-08 --$mode --jobs $jobs <'$input' $sink")
            printf '%-10s %-6s %-10s %8.3f %14.0f %s\n' "--$mode" "$output" "--jobs $jobs" "$seconds" \
                "$(echo "$count / $seconds" | bc -l)" "$unit/s"
        done
    done
done
