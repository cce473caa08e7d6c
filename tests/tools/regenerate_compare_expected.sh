#!/usr/bin/env bash
# Writes the expected outputs of the comparison modes' end-to-end tests from a build's driver:
# compare.expected.jsonl and compare_schedule.expected.csv from compare.jsonl, and the same
# for compare_errors.jsonl. Review the difference (git diff) before committing it: the worked
# example's figures are checked on their own by check_compare_example.cmake.
#   tests/tools/regenerate_compare_expected.sh [BUILD_DIR]     (default: build)
# SPDX-License-Identifier: MIT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sim=${1:-build}/app/tavrelo-sim
for name in compare compare_errors; do
    "$sim" --compare <"$here/$name.jsonl" >"$here/$name.expected.jsonl" || true
    "$sim" --compare --schedule <"$here/$name.jsonl" >"$here/${name}_schedule.expected.csv" || true
done
cmake -DSIM="$sim" -DEXAMPLE="$here/../../docs/examples/compare.jsonl" \
      -P "$here/check_compare_example.cmake"
echo "written; review with: git diff -- $here"
