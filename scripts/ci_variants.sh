#!/usr/bin/env bash
# Configures, builds and checks the two reduced variants of the build, each in a folder of its
# own: without the tests (-DBUILD_TESTING=OFF: no test-only tool or library may be looked up,
# and the installed driver must run) and without the desktop programs
# (-DTAVRELO_BUILD_GUI=OFF: no Qt; the calculation, the driver and their tests pass).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${TAVRELO_JOBS:-$(nproc)}
example=$'800\t400\t5.7\t20\t1992\t8\t2002\t8\t2.375\t0'
expected='"PayAll":["6,930,687","5,891,871","1,038,816"]'

echo "+ variant BUILD_TESTING=OFF (build-notest)"
rm -f build-notest/CMakeCache.txt
cmake -S . -B build-notest -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-notest -j "$jobs"
if grep -E '^(GTest|GTEST|benchmark|APPSTREAMCLI|DESKTOP_FILE_VALIDATE|PDF|LINTIAN|DPKG)[A-Za-z_]*:' \
        build-notest/CMakeCache.txt; then
    echo "BUILD_TESTING=OFF still looks up the test-only tools above" >&2
    exit 1
fi
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build-notest --prefix "$prefix" >/dev/null
for file in bin/tavrelo bin/tavrelo-plan bin/tavrelo-sim \
            share/man/man1/tavrelo.1.gz share/man/man1/tavrelo-plan.1.gz share/man/man1/tavrelo-sim.1.gz \
            share/tavrelo/mervalo.hlp share/doc/tavrelo/copyright share/doc/tavrelo/changelog.gz; do
    [ -e "$prefix/$file" ] || { echo "BUILD_TESTING=OFF installs no $file" >&2; exit 1; }
done
printf '%s\n' "$example" | "$prefix/bin/tavrelo-sim" --today 2002-08 | grep -qF "$expected" ||
    { echo "the installed tavrelo-sim does not answer the worked example" >&2; exit 1; }

echo "+ variant TAVRELO_BUILD_GUI=OFF (build-nogui)"
rm -f build-nogui/CMakeCache.txt
cmake -S . -B build-nogui -DCMAKE_BUILD_TYPE=Release -DTAVRELO_BUILD_GUI=OFF
cmake --build build-nogui -j "$jobs"
if grep -E '^Qt6[A-Za-z]*_DIR:' build-nogui/CMakeCache.txt; then
    echo "TAVRELO_BUILD_GUI=OFF still looks up Qt" >&2
    exit 1
fi
ctest --test-dir build-nogui --output-on-failure -j "$jobs" --no-tests=error
echo "variants: both pass"
