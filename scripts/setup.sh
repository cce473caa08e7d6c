#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those present:
#   scripts/setup.sh         what building, running and testing need (both lists in .ci/)
#   scripts/setup.sh --run   what building and running need (.ci/packages-run.txt) only
# SPDX-License-Identifier: MIT
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lists=("$here/.ci/packages-run.txt" "$here/.ci/packages.txt")
case "${1:-}" in
    "") ;;
    --run) lists=("$here/.ci/packages-run.txt") ;;
    *) echo "usage: scripts/setup.sh [--run]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | sed '/^\s*$/d')
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
