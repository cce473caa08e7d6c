#!/usr/bin/env bash
# The driver on several threads against one thread: the same bytes in the same order and the
# same exit status, on the project's scenario files, on a generated batch of valid loans mixed
# with hostile lines (NUL, CR, extra TABs, a 200 kB line, a line over the bound, no final line
# end), and on an empty input.
# SPDX-License-Identifier: MIT
#
#   jobs_test.sh SIM MAKE_BATCH INPUT...
# Each INPUT is a file of the ordinary mode, or FILE:OPTIONS:TODAY with the mode's options
# separated by commas (e.g. plans.tsv:--plan,--from-balance:2025-04).
set -u
sim=$1
make_batch=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    bash "$make_batch" random 30000
    printf '800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0\0\n'
    printf '800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t1\r\n'
    printf '800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t1\t\t\n'
    head -c 200000 /dev/zero | tr '\0' 8
    printf '\n'
    bash "$make_batch" worked 30000
    head -c 1100000 /dev/zero | tr '\0' '\t'
    printf '\n'
    bash "$make_batch" random 3000 | tr '\t' ' '
    printf '800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0'
} >"$work/batch.tsv"
: >"$work/empty.tsv"

failures=0
lines=0
for entry in "$@" "$work/batch.tsv" "$work/empty.tsv" "$work/batch.tsv:--plan:2002-08" \
    "$work/batch.tsv:--schedule:2002-08"; do
    IFS=: read -r input options today <<<"$entry"
    IFS=, read -r -a mode <<<"$options"
    args=("${mode[@]}" --today "${today:-2002-08}")
    "$sim" "${args[@]}" --jobs 1 <"$input" >"$work/one" 2>"$work/one.err"
    one=$?
    lines=$((lines + $(wc -l <"$work/one")))
    for jobs in 2 8 0; do
        "$sim" "${args[@]}" --jobs "$jobs" <"$input" >"$work/many" 2>"$work/many.err"
        many=$?
        if [ "$one" -ne "$many" ] || ! cmp -s "$work/one" "$work/many" ||
            ! cmp -s "$work/one.err" "$work/many.err"; then
            echo "FAIL $(basename "$input") ${mode[*]} --jobs $jobs: status $many against $one, output $(cmp "$work/one" "$work/many" 2>&1)"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] && echo "ok: the same answers on 1, 2, 8 and every thread ($lines lines)"
exit $((failures > 0))
