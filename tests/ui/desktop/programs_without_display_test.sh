#!/usr/bin/env bash
# The built desktop programs with no display and no window system chosen: --help and --version
# answer on standard output and end, a wrong option is a usage error, and a start says that a
# display is needed instead of Qt's abort, as does a start on a display that is set but has no
# server. A window that opened would hang until the timeout.
# Usage: programs_without_display_test.sh TAVRELO TAVRELO_PLAN VERSION
# SPDX-License-Identifier: MIT
set -uo pipefail
tavrelo=$1 plan=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS STDOUT_PATTERN STDERR_PATTERN [NAME=VALUE]... PROGRAM ARGS...: an empty pattern
# wants nothing on that stream; the patterns are grep -E expressions over the whole stream.
expect() {
    local status=$1 out=$2 err=$3
    shift 3
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$work/out" 2>"$work/err" </dev/null
    local rc=$?
    local what="$*"
    if [[ $rc -ne $status ]]; then
        echo "FAIL: $what: exit $rc, expected $status"; cat "$work/err"; failures=$((failures + 1)); return
    fi
    for stream in out err; do
        local pattern=${!stream}
        if [[ -z $pattern ]]; then
            [[ -s $work/$stream ]] && { echo "FAIL: $what: unexpected std$stream:"; cat "$work/$stream"; failures=$((failures + 1)); }
        elif ! grep -Eq -- "$pattern" "$work/$stream"; then
            echo "FAIL: $what: std$stream does not match '$pattern':"; cat "$work/$stream"; failures=$((failures + 1))
        fi
    done
}

v=${version//./\\.}
expect 0 "^使い方: tavrelo \[Qt のオプション\]" "" "$tavrelo" --help
expect 0 "^tavrelo $v\$" "" "$tavrelo" --version
expect 0 "^使い方: tavrelo-plan .*\[ファイル\.json\]" "" "$plan" --help
expect 0 "^tavrelo-plan $v\$" "" "$plan" --version
expect 0 "^tavrelo-plan $v\$" "" "$plan" -style fusion --version
expect 2 "" "^tavrelo: 知らないオプションです: '--bogus'" "$tavrelo" --bogus
expect 2 "" "^tavrelo-plan: 開けるファイルは一つだけです" "$plan" a.json b.json
expect 2 "" "^tavrelo: ファイル名は受け取りません" "$tavrelo" compare.json
# A start with no display: a message naming what is missing, status 1 rather than Qt's abort.
expect 1 "" "^tavrelo: 画面に接続できません.*DISPLAY" "$tavrelo"
expect 1 "" "^tavrelo-plan: 画面に接続できません" "$plan" -- --help

# A display that is set but has no server: Qt's warnings, then the message, not Qt's abort.
dead=""
for n in $(seq 990 999); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { dead=:$n; break; }
done
if [[ -n $dead ]]; then
    expect 1 "" "^tavrelo: 画面 $dead に接続できません" DISPLAY=$dead "$tavrelo"
    expect 1 "" "^tavrelo-plan: 画面 $dead に接続できません" DISPLAY=$dead "$plan" compare.json
fi

[[ $failures -eq 0 ]] && echo "all answered without a display"
exit $((failures > 0))
