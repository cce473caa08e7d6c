#!/usr/bin/env bash
# The comparison page's speed figures (bench/web/page_bench.mjs) against the page that
# scripts/ci_web.sh built, with the packages it installed.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/site/index.html ] && [ -d build-web/web-tests/node_modules ] || bash scripts/ci_web.sh
node bench/web/page_bench.mjs
