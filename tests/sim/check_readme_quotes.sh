#!/usr/bin/env bash
# Keeps a page's quoted driver answers in step with the driver: each one-line ```sh block
# followed by a ```text block is run from the source folder (./build/app/tavrelo-sim being the
# driver under test) and must print the text block exactly; and every yen figure (1,234,567 円)
# and month (June 2030) the paragraph before the command states must be in the command or
# in what it prints. The page must quote at least the plan window's example (--plan).
# Usage: check_readme_quotes.sh SIM SOURCE_DIR PAGE.md
# SPDX-License-Identifier: MIT
set -uo pipefail
sim=$1 source=$2 page=$3
failures=0 plan_quoted=0
months=(January February March April May June July August September October November December)

fail() { echo "FAIL: $page: $*"; failures=$((failures + 1)); }

# check PARAGRAPH COMMAND EXPECTED
check() {
    local paragraph=$1 command=$2 expected=$3
    local actual
    actual=$(cd "$source" && bash -c "${command//.\/build\/app\/tavrelo-sim/\"$sim\"}" 2>&1)
    [[ $actual == "$expected" ]] || fail "'$command' prints"$'\n'"$actual"$'\n'"not what the page quotes"$'\n'"$expected"
    [[ $command == *"--plan"* ]] && plan_quoted=1
    local figure digits
    while read -r figure; do
        [[ -z $figure ]] && continue
        digits=${figure//,/}
        [[ $actual == *"$figure"* || $actual == *"$digits"* ]] ||
            fail "the text says $figure 円, which '$command' does not print"
    done < <(grep -oE '[0-9]{1,3}(,[0-9]{3})+ 円' <<<"$paragraph" | sed 's/ 円//')
    local name year month i
    while read -r name year; do
        [[ -z $name ]] && continue
        for i in "${!months[@]}"; do [[ ${months[$i]} == "$name" ]] && month=$((i + 1)); done
        local dash; dash=$(printf '%s-%02d' "$year" "$month")
        [[ $command == *"$dash"* || $actual == *"\"$dash\""* || $actual == *"\"$year\",\"$month\""* ]] ||
            fail "the text says $name $year, which is neither in '$command' nor in what it prints"
    done < <(grep -oE "($(IFS='|'; echo "${months[*]}")) [0-9]{4}" <<<"$paragraph")
}

paragraph="" block="" kind="" command="" lines=0 pending_command="" pending_paragraph=""
while IFS= read -r line || [[ -n $line ]]; do
    if [[ -z $kind && $line =~ ^\`\`\`(sh|text)$ ]]; then
        kind=${BASH_REMATCH[1]} block="" lines=0
        continue
    fi
    if [[ -n $kind && $line == '```' ]]; then
        if [[ $kind == sh && $lines -eq 1 ]]; then
            pending_command=$block pending_paragraph=$paragraph
        elif [[ $kind == text && -n $pending_command ]]; then
            check "$pending_paragraph" "$pending_command" "$block"
            pending_command=""
        else
            pending_command=""
        fi
        kind="" paragraph=""
        continue
    fi
    if [[ -n $kind ]]; then
        block+=${block:+$'\n'}$line lines=$((lines + 1))
    elif [[ -n $line ]]; then
        pending_command=""
        if [[ $line == '#'* ]]; then paragraph=""; else paragraph+=" $line"; fi
    fi
done <"$page"

[[ $plan_quoted -eq 1 ]] || fail "no quoted answer of the plan window's example (tavrelo-sim --plan)"
[[ $failures -eq 0 ]] && echo "$page: every quoted answer and figure is what the driver prints"
exit $((failures > 0))
