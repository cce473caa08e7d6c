#!/usr/bin/env bash
# Builds the comparison page with Debian's emscripten (preset "web", folder build-web) and runs
# its browser tests in Debian's Chromium against the driver of the README's build (build/, or
# the driver alone in build-sim/ where there is none):
# puppeteer-core and axe-core from the lock file in tests/web/, installed with npm ci into
# build-web/web-tests (no browser is downloaded).
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --web
jobs=${TAVRELO_JOBS:-$(nproc)}
driver=build/app/tavrelo-sim
if [ ! -x "$driver" ]; then
    cmake -S . -B build-sim -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVRELO_BUILD_GUI=OFF
    cmake --build build-sim -j "$jobs" --target tavrelo-sim
    driver=build-sim/app/tavrelo-sim
fi
cmake --preset web
cmake --build --preset web -j "$jobs"
mkdir -p build-web/web-tests
cp tests/web/package.json tests/web/package-lock.json build-web/web-tests/
(cd build-web/web-tests &&
 PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
TAVRELO_SITE=$PWD/build-web/site TAVRELO_SIM=$PWD/$driver \
TAVRELO_NODE_MODULES=$PWD/build-web/web-tests/node_modules \
    node tests/web/page_test.mjs
