#!/usr/bin/env bash
# Builds the driver with ThreadSanitizer (preset "tsan", folder build-tsan, g++, without the
# desktop programs) and runs the driver's tests of several threads there (--jobs up to 256,
# hostile documents, write failures). Any report aborts its test, so the run fails.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${TAVRELO_JOBS:-$(nproc)}
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
