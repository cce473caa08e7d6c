#!/usr/bin/env bash
# The driver's comparison modes end to end, on hostile lines and on several threads: each
# hostile line (over the bound, nested a million deep, a NUL, invalid UTF-8, 1e400, a top
# level that is not an object, 300,000 values) gets one error line naming it, and the exit
# status 1, within a bound on memory; a huge but well-formed line is answered; and --jobs 2, 8
# and 0 give the bytes, the stderr and the exit status of one thread, for --compare and
# --compare --schedule, on a generated batch of random documents mixed with the hostile lines;
# at a file-size limit the file is cut back to its whole answers, and their count said.
# SPDX-License-Identifier: MIT
#
#   compare_test.sh SIM MAKE_COMPARE_BATCH
set -u
sim=$1
make_batch=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# Memory stays bounded whatever the line (not under AddressSanitizer or ThreadSanitizer, which
# reserve far more address space up front).
limit=
[ -z "${ASAN_OPTIONS:-}" ] && [ -z "${TSAN_OPTIONS:-}" ] && limit=1000000  # KiB of address space: about 1 GB

valid='{"refinance":"2027-01","current":{"balance":1000000,"months":24,"rate":1},"offers":[{"rate":0.5}]}'
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }
hostile() {
    case $1 in
        overlong) repeat ' ' 2000000; printf '{}' ;;
        deep) repeat '[' 1000000 ;;
        deep_object) printf '{"current":'; repeat '[' 1000000 ;;
        nul) printf '{"refinance":"2027-01"\0,"x":1}' ;;
        invalid_utf8) printf '{"refinance":"2027-01","offers":[{"name":"\xff\xfe"}]}' ;;
        huge_number) printf '{"current":{"rate":1e400}}' ;;
        not_object) printf '[1,2,3]' ;;
        many_values) printf '{"a":['; repeat 0 300000 | sed 's/0/0,/g'; printf '0]}' ;;
        truncated) printf '{"refinance":"2027-01",' ;;
    esac
}
cases="overlong deep deep_object nul invalid_utf8 huge_number not_object truncated many_values"
for name in $cases; do
    { hostile "$name"; printf '\n'; } >"$work/$name.jsonl"
    (
        [ -n "$limit" ] && ulimit -v "$limit"
        "$sim" --compare <"$work/$name.jsonl" >"$work/out" 2>"$work/err"
    )
    status=$?
    lines=$(wc -l <"$work/out")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q '^{"error":"line 1[: ]' "$work/out" ||
        [ -s "$work/err" ]; then
        fail "$name: status $status, $lines lines: $(head -c 300 "$work/out") $(head -c 300 "$work/err")"
    fi
done

# A line near the bound that is one object: a name of 900 kB is answered, not refused.
{
    printf '{"refinance":"2027-01","current":{"balance":1000000,"months":24,"rate":1},"offers":[{"name":"'
    repeat a 900000
    printf '","rate":0.5}]}\n'
} >"$work/long_name.jsonl"
(
    [ -n "$limit" ] && ulimit -v "$limit"
    "$sim" --compare <"$work/long_name.jsonl" >"$work/out"
)
status=$?
if [ "$status" -ne 0 ] || ! grep -qF '"robust":0,"advice":{"best":[0],"robust":0}}' "$work/out"; then
    fail "long name: status $status: $(head -c 300 "$work/out")"
fi
# A wide array: an answer naming the field, not a failure of the line.
{
    printf '{"refinance":"2027-01","current":{"balance":1000000,"months":24,"rate":1},"offers":['
    for ((i = 0; i < 2000; ++i)); do printf '{"rate":1},'; done
    printf '{"rate":1}]}\n'
} >"$work/wide.jsonl"
"$sim" --compare <"$work/wide.jsonl" >"$work/out"
status=$?
if [ "$status" -ne 0 ] || ! grep -q '"field":"offers"}$' "$work/out"; then
    fail "wide array: status $status: $(head -c 300 "$work/out")"
fi

# One thread against several.
{
    bash "$make_batch" random 600
    for name in $cases; do hostile "$name"; printf '\n'; done
    printf '# a comment\n\n'
    bash "$make_batch" worked 100
    bash "$make_batch" random 200 | head -c -1  # no final line end
} >"$work/batch.jsonl"
printf '%s\n' "$valid" >"$work/valid.jsonl"
for input in "$work/batch.jsonl" "$work/valid.jsonl"; do
    for mode in "--compare" "--compare --schedule"; do
        read -r -a args <<<"$mode"
        "$sim" "${args[@]}" --jobs 1 <"$input" >"$work/one" 2>"$work/one.err"
        one=$?
        for jobs in 2 8 0; do
            "$sim" "${args[@]}" --jobs "$jobs" <"$input" >"$work/many" 2>"$work/many.err"
            many=$?
            if [ "$one" -ne "$many" ] || ! cmp -s "$work/one" "$work/many" ||
                ! cmp -s "$work/one.err" "$work/many.err"; then
                fail "$(basename "$input") $mode --jobs $jobs: status $many against $one, $(cmp "$work/one" "$work/many" 2>&1)"
            fi
        done
    done
done
expected_status=1
[ "$one" -eq 0 ] || fail "a valid document gave status $one"
"$sim" --compare <"$work/batch.jsonl" >/dev/null 2>&1
[ $? -eq "$expected_status" ] || fail "the batch with malformed lines did not give status 1"

# A file-size limit: the file is cut back to its last whole answer (for --schedule, to its
# last group of answers written whole), a start of the full answer, and the driver says how
# many answers it holds.
for mode in "--compare" "--compare --schedule"; do
    read -r -a args <<<"$mode"
    # KiB: some 80 answers, or some 10 schedules of 400 kB.
    blocks=200
    [ "$mode" = "--compare" ] || blocks=4000
    "$sim" "${args[@]}" <"$work/batch.jsonl" >"$work/full" 2>/dev/null
    for jobs in 1 8; do
        (
            trap '' XFSZ
            ulimit -f "$blocks"
            "$sim" "${args[@]}" --jobs "$jobs" <"$work/batch.jsonl" >"$work/cut" 2>"$work/cut.err"
        )
        status=$?
        size=$(stat -c %s "$work/cut")
        said=$(sed -n 's/^tavrelo-sim: the output file was cut back to its \([0-9]*\) complete answers$/\1/p' "$work/cut.err")
        if [ "$mode" = "--compare" ]; then whole=$(wc -l <"$work/cut"); else whole=$(sed '1s/^\xEF\xBB\xBF//' "$work/cut" | grep -c '^\(# \|シナリオ,借入,\)'); fi
        if [ "$status" -ne 3 ] || [ "$size" -ge $((blocks * 1024)) ] || [ "$whole" -lt 1 ] || [ -z "$said" ] || [ "$said" -ne "$whole" ] ||
            ! cmp -s "$work/cut" <(head -c "$size" "$work/full") ||
            ! cmp -s <(tail -c 1 "$work/cut") <(printf '\n'); then
            fail "$mode --jobs $jobs at a file-size limit: status $status, $size bytes, said \"$said\", $whole answers"
        fi
    done
done

# Options that do not go with --compare.
for bad in "--compare --from-balance" "--compare --today 2027-01" "--plan --compare"; do
    read -r -a args <<<"$bad"
    "$sim" "${args[@]}" <"$work/valid.jsonl" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "$bad was not a usage error"
done

[ "$failures" -eq 0 ] && echo "ok: hostile lines answered, the same answers on 1, 2, 8 and every thread"
exit $((failures > 0))
