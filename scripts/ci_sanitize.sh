#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan",
# folder build-asan) and runs the whole test suite there. The sanitizer options come with the
# "asan" test preset in CMakePresets.json: any report aborts its test, so the run fails.
# Leaks are detected everywhere; scripts/lsan.supp only names system libraries under the
# window toolkit.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${TAVRELO_JOBS:-$(nproc)}
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
