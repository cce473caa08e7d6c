#!/usr/bin/env bash
# Runs the project on a fresh Debian 12 root, as a new machine or a newcomer meets it: a root
# made with debootstrap once and kept as a tarball, unpacked anew for every run, with a clean
# clone of the committed HEAD in /root/project. What passes only because of something set up
# by hand on this machine fails here.
#
#   scripts/fresh-root-test.sh                the README's test command, then the package check
#   scripts/fresh-root-test.sh --readme       the README's test command (its second sh block)
#   scripts/fresh-root-test.sh --package      the package check: the run set-up alone
#                                             (scripts/setup.sh --run), the README's build, the
#                                             README's package line as root and as a user with
#                                             sudo, the installed programs without a display
#   scripts/fresh-root-test.sh -- COMMAND...  a command of your own (one word: a shell line)
#
# Needs root (mounts and chroot; it asks sudo when run as a user) and the network to the Debian
# archive this machine's apt uses. The cache and the logs, one per run, are kept in
# $TAVRELO_FRESH_ROOT (default /var/tmp/tavrelo-fresh-root); the first run makes the base root
# (a few minutes). Exit status: 0 when every check passed, else the failing command's.
# SPDX-License-Identifier: MIT
set -euo pipefail

usage() {  # usage STATUS: the lines above, on stdout for --help, else on stderr
    if [[ $1 -eq 0 ]]; then sed -n '7,13p' "$0" | sed 's/^# \{0,1\}//'; else sed -n '7,13p' "$0" | sed 's/^# \{0,1\}//' >&2; fi
    exit "$1"
}
arguments=("$@")
checks=(readme package)
command=()
case "${1:-}" in
    "") ;;
    --readme) checks=(readme) ;;
    --package) checks=(package) ;;
    --) shift; [[ $# -gt 0 ]] || usage 2; checks=(given); command=("$@") ;;
    -h|--help) usage 0 ;;
    *) echo "fresh-root-test: unknown argument '$1'" >&2; usage 2 ;;
esac
if [[ ${1:-} == --readme || ${1:-} == --package ]]; then shift; [[ $# -eq 0 ]] || usage 2; fi

project=$(cd "$(dirname "$0")/.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
    exec sudo --preserve-env=TAVRELO_FRESH_ROOT -- bash "$project/scripts/fresh-root-test.sh" "${arguments[@]}"
fi
cache=${TAVRELO_FRESH_ROOT:-/var/tmp/tavrelo-fresh-root}
base=$cache/bookworm.tar
mkdir -p "$cache/logs"
head=$(git -C "$project" rev-parse HEAD)
if [[ -n $(git -C "$project" status --porcelain --untracked-files=no) ]]; then
    echo "fresh-root-test: uncommitted changes are not tested; the clone is of HEAD ${head:0:12}" >&2
fi

# The Debian archive this machine's apt uses, and its security archive when it has one.
archive() {  # archive PATTERN: the first URI of a Debian source whose path matches
    { grep -hE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
          awk '{for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break }}'
      grep -hE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}'
    } | grep -E "$1" | head -1 || true
}
mirror=$(archive '/debian/?$')
security=$(archive '/debian-security/?$')
[[ -n $mirror ]] || { echo "fresh-root-test: no Debian archive in /etc/apt" >&2; exit 2; }

if [[ ! -f $base ]]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
    making=$cache/making
    rm -rf --one-file-system "$making"
    echo "fresh-root-test: making the Debian 12 base root from $mirror (once)..."
    debootstrap bookworm "$making" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -5 "$cache/debootstrap.log" >&2; exit 2; }
    tar -C "$making" -cf "$base.part" . && mv "$base.part" "$base" && rm -rf --one-file-system "$making"
fi

root=""
unmount() {
    [[ -n $root && -d $root ]] || return 0
    local m
    for m in dev/pts dev sys proc; do mountpoint -q "$root/$m" && umount -l "$root/$m"; done
    rm -rf --one-file-system "$root"
    root=""
}
trap unmount EXIT

# fresh: a new root from the base, with this machine's Debian archive, its name server and a
# clean clone of HEAD in /root/project.
fresh() {
    root=$cache/root-$$
    mkdir -p "$root"
    tar -C "$root" -xf "$base"
    {
        echo "deb $mirror bookworm main"
        echo "deb $mirror bookworm-updates main"
        [[ -z $security ]] || echo "deb $security bookworm-security main"
    } >"$root/etc/apt/sources.list"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    git clone -q --no-local --no-hardlinks "$project" "$root/root/project"
    git -C "$root/root/project" checkout -q --detach "$head"
}

# run NAME SHELL_LINE: runs the line in /root/project of the fresh root as root with a clean
# environment, into a log of its own; returns its status.
run() {
    local name=$1 line=$2
    local log
    log=$cache/logs/$(date -u +%Y%m%dT%H%M%S)-$name-$$.log
    ln -sfn "$log" "$cache/logs/last-$name.log"
    echo "fresh-root-test: [$name] $line"
    echo "fresh-root-test: [$name] log: $log"
    local start=$SECONDS status=0
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/project && $line" </dev/null >"$log" 2>&1 || status=$?
    grep -E 'tests passed|tests failed|^\s+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT)|^(ok|FAIL):' \
        "$log" | tail -20 || true
    [[ $status -eq 0 ]] || tail -15 "$log"
    echo "fresh-root-test: [$name] exit $status after $((SECONDS - start)) s on $(nproc) cores"
    return $status
}

readme_block() {  # readme_block N: the N-th ```sh block of README.md of the clone
    awk -v n="$1" '/^```sh$/ {k++; next} /^```$/ {next} k == n {print; exit}' "$root/root/project/README.md"
}

# The package line after the run set-up alone: what CI never sees, because it always installs
# the test packages first. Each step says ok or FAIL in the log.
package_check() {
    local build package
    build=$(readme_block 1)
    [[ $build == *' && ./build/app/tavrelo' ]] ||
        { echo "fresh-root-test: the README's first command does not end in starting ./build/app/tavrelo" >&2; return 2; }
    build=${build% && ./build/app/tavrelo}
    package=$(grep -m1 -E '^\(cd build && cpack -G DEB\)' "$root/root/project/README.md" || true)
    [[ -n $package ]] || { echo "fresh-root-test: no package line in README.md" >&2; return 2; }
    # The steps, as a newcomer takes them; the checks after each say ok or FAIL.
    cat >"$root/root/package-check.sh" <<EOF
set -uo pipefail
step() { local what=\$1; shift; if "\$@"; then echo "ok: \$what"; else echo "FAIL: \$what"; exit 1; fi; }
no_display() {  # an installed program with no display: a message and status 1, not an abort
    env -u DISPLAY "\$1" >/tmp/out 2>/tmp/err; local rc=\$?
    cat /tmp/err; [[ \$rc -eq 1 ]] && grep -q DISPLAY /tmp/err
}
step "the run set-up and the README's build" bash -c '$build'
step "configure with the tests says which set-up is missing" \\
    bash -c '! cmake -S . -B build-tests >/tmp/configure.log 2>&1 && grep -q "bash scripts/setup.sh" /tmp/configure.log'
step "the package line as root" bash -c '$package'
for program in tavrelo tavrelo-plan tavrelo-sim; do
    step "\$program --version, installed" \$program --version
done
step "tavrelo-plan --help, installed, without a display" bash -c 'env -u DISPLAY tavrelo-plan --help | grep -q "tavrelo-plan"'
step "tavrelo without a display says so" no_display tavrelo
step "tavrelo-plan without a display says so" no_display tavrelo-plan
step "man tavrelo-sim, installed" bash -c 'test -s /usr/share/man/man1/tavrelo-sim.1.gz'
step "the package removed" apt-get remove -y -qq tavrelo
step "sudo for a user" bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo >/dev/null &&
    useradd -m newcomer && echo "newcomer ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/newcomer &&
    chmod 755 /root && chown -R newcomer: /root/project'
step "the package line as a user" su newcomer -c 'cd /root/project && $package'
step "tavrelo-sim --version, installed by a user" tavrelo-sim --version
EOF
    run package "bash /root/package-check.sh"
}

status=0
for check in "${checks[@]}"; do
    fresh
    case $check in
        readme)
            line=$(readme_block 2)
            [[ -n $line ]] || { echo "fresh-root-test: no second sh block in README.md" >&2; exit 2; }
            run readme "$line" || status=$? ;;
        package) package_check || status=$? ;;
        given)
            if [[ ${#command[@]} -eq 1 ]]; then line=${command[0]}; else line=$(printf '%q ' "${command[@]}"); fi
            run command "$line" || status=$? ;;
    esac
    unmount
    [[ $status -eq 0 ]] || break
done
[[ $status -eq 0 ]] && echo "fresh-root-test: passed (HEAD ${head:0:12})"
exit $status
