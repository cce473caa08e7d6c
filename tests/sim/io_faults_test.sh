#!/usr/bin/env bash
# The scenario driver's read and write failures, case by case: each gives its exit status and
# one line on stderr naming the cause, and whatever was written before the fault is exactly
# the start of the full answer (a regular file cut back to its last whole answer, said on a
# second line).
# SPDX-License-Identifier: MIT
#
#   io_faults_test.sh SIM [ARGS...]    (ARGS: options given to the driver in every case)
set -u
sim=$1
shift
args=(--today 2002-08 "$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valid=$'800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0'
shorten=$'800\t0\t5.7\t20\t1992\t8\t2002\t8\t2.375\t1'
# Enough lines that the answer spans many writes.
for ((i = 0; i < 10000; ++i)); do printf '%s\n%s\n' "$valid" "$shorten"; done >"$work/many.tsv"
"$sim" "${args[@]}" <"$work/many.tsv" >"$work/many.expected" || { echo "reference run failed"; exit 1; }
# Lines far over the bound between valid lines; the last one has no line end.
{
    printf '%s\n' "$valid"
    head -c 3000000 /dev/zero | tr '\0' x
    printf '\n%s\n' "$shorten"
    head -c 1048577 /dev/zero | tr '\0' y
} >"$work/overlong.tsv"
{
    printf '%s\n' "$valid" | "$sim" "${args[@]}"
    printf '{"error":"line 2 is longer than 1048576 bytes"}\n'
    printf '%s\n' "$shorten" | "$sim" "${args[@]}"
    printf '{"error":"line 4 is longer than 1048576 bytes"}\n'
} >"$work/overlong.expected"

# How the driver runs in each case: stdin and stdout as the case names them, the answer (where
# there is one) into $out, stderr to the caller's stderr, the driver's exit status returned.
run_success() { "$sim" "${args[@]}" <"$work/many.tsv" >"$out"; }
run_dev_full() { "$sim" "${args[@]}" <"$work/many.tsv" >/dev/full; }
run_output_closed() { "$sim" "${args[@]}" <"$work/many.tsv" >&-; }
run_reader_gone() {
    (trap '' PIPE; "$sim" "${args[@]}" <"$work/many.tsv"; echo $? >"$work/status") |
        head -c 100000 >"$out"
    return "$(cat "$work/status")"
}
# The same with SIGPIPE at its default, whatever the caller left it at: the signal ends the
# driver, as it ends any filter (status 128 + 13), with nothing on stderr.
run_reader_gone_default() {
    (env --default-signal=PIPE "$sim" "${args[@]}" <"$work/many.tsv"; echo $? >"$work/status") |
        head -c 100000 >"$out"
    return "$(cat "$work/status")"
}
run_size_limit() { (trap '' XFSZ; ulimit -f 1000; "$sim" "${args[@]}" <"$work/many.tsv" >"$out"); }
# Appended to a file that holds something already: what it held stays, then the whole answers.
run_size_limit_append() {
    printf 'kept\n' >"$out"
    (trap '' XFSZ; ulimit -f 1000; "$sim" "${args[@]}" <"$work/many.tsv" >>"$out")
}
run_input_directory() { "$sim" "${args[@]}" </ >"$out"; }
run_input_closed() { "$sim" "${args[@]}" <&- >"$out"; }
run_overlong() { "$sim" "${args[@]}" <"$work/overlong.tsv" >"$out"; }

# name | runner | exit status | the line on stderr ("\n" between lines where there are more) | stdout: "all" the whole answer,
# "prefix" a non-empty start of it, "none" nothing, "overlong" the answer to the overlong lines
cases=(
    "success|run_success|0||all"
    "output /dev/full|run_dev_full|3|cannot write the output: No space left on device|none"
    "output closed|run_output_closed|3|cannot write the output: Bad file descriptor|none"
    "reader gone, SIGPIPE ignored|run_reader_gone|3|cannot write the output: Broken pipe|prefix"
    "reader gone, SIGPIPE at its default|run_reader_gone_default|141||prefix"
    # A regular file is cut back to its last whole answer, and the driver says how many it holds.
    "output file at its size limit|run_size_limit|3|cannot write the output: File too large\\ntavrelo-sim: the output file was cut back to its @LINES@ complete answers|whole"
    "output appended to a file at its size limit|run_size_limit_append|3|cannot write the output: File too large\\ntavrelo-sim: the output file was cut back to its @ANSWERS@ complete answers|appended"
    "input a directory|run_input_directory|3|cannot read the input: Is a directory|none"
    "input closed|run_input_closed|3|cannot read the input: Bad file descriptor|none"
    "lines over the bound, between valid lines|run_overlong|1|line 2 is longer than 1048576 bytes\\ntavrelo-sim: line 4 is longer than 1048576 bytes|overlong"
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name command status message output <<<"$entry"
    out=$work/out
    : >"$out"
    "$command" 2>"$work/err"
    got=$?
    problem=
    if [ "$got" -ne "$status" ]; then problem="exit status $got, expected $status"; fi
    errors=$(cat "$work/err")
    message=${message//@LINES@/$(wc -l <"$out")}
    message=${message//@ANSWERS@/$(($(wc -l <"$out") - 1))}
    if [ -z "$message" ]; then
        [ -z "$errors" ] || problem+=" stderr not empty: $errors"
    elif [ "$errors" != "$(printf 'tavrelo-sim: %b' "$message")" ]; then
        problem+=" stderr \"$errors\", expected one line \"tavrelo-sim: $message\""
    fi
    case $output in
        all) cmp -s "$out" "$work/many.expected" || problem+=" output differs from the full answer" ;;
        prefix)
            size=$(stat -c %s "$out")
            [ "$size" -gt 0 ] || problem+=" nothing written before the fault"
            cmp -s "$out" <(head -c "$size" "$work/many.expected") || problem+=" output is not a start of the full answer" ;;
        whole)
            size=$(stat -c %s "$out")
            [ "$size" -gt 0 ] || problem+=" nothing written before the fault"
            [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || problem+=" the last answer is cut off"
            cmp -s "$out" <(head -c "$size" "$work/many.expected") || problem+=" output is not a start of the full answer" ;;
        appended)
            size=$(stat -c %s "$out")
            [ "$(head -n 1 "$out")" = kept ] || problem+=" what the file held is gone"
            [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || problem+=" the last answer is cut off"
            cmp -s <(tail -c +6 "$out") <(head -c $((size - 5)) "$work/many.expected") || problem+=" output is not a start of the full answer" ;;
        none) [ ! -s "$out" ] || problem+=" output written" ;;
        overlong) cmp -s "$out" "$work/overlong.expected" || problem+=" output differs: $(head -c 300 "$out")" ;;
    esac
    if [ -n "$problem" ]; then
        echo "FAIL $name:$problem"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
done
exit $((failures > 0))
