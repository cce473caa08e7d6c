#!/usr/bin/env bash
# Writes the expected outputs of the comparison modes' end-to-end tests from a build's driver:
# compare.expected.jsonl from compare.jsonl, compare_schedule.expected.csv from
# compare_schedule.jsonl, and both outputs of compare_errors.jsonl. Review the difference (git diff) before committing it: the worked
# example's figures are checked on their own by check_compare_example.cmake.
#   tests/sim/regenerate_compare_expected.sh [BUILD_DIR]     (default: build)
# SPDX-License-Identifier: MIT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sim=${1:-build}/app/tavrelo-sim
"$sim" --compare <"$here/compare.jsonl" >"$here/compare.expected.jsonl"
"$sim" --compare --schedule <"$here/compare_schedule.jsonl" >"$here/compare_schedule.expected.csv"
"$sim" --compare <"$here/compare_errors.jsonl" >"$here/compare_errors.expected.jsonl" || true
"$sim" --compare --schedule <"$here/compare_errors.jsonl" \
    >"$here/compare_errors_schedule.expected.csv" || true
cmake -DSIM="$sim" -DEXAMPLE="$here/../../docs/examples/compare.jsonl" \
      -P "$here/check_compare_example.cmake"
echo "written; review with: git diff -- $here"
