#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those present:
#   scripts/setup.sh         what building, running and testing need (both lists in .ci/)
#   scripts/setup.sh --run   what building and running need (.ci/packages-run.txt) only
#   scripts/setup.sh --web   what the web page's build and browser tests need (.ci/packages-web.txt
#                            and the build's list), with Debian's nodejs and npm where node or npm
#                            is missing
# SPDX-License-Identifier: MIT
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lists=("$here/.ci/packages-run.txt" "$here/.ci/packages.txt")
case "${1:-}" in
    "") ;;
    --run) lists=("$here/.ci/packages-run.txt") ;;
    --web) lists=("$here/.ci/packages-run.txt" "$here/.ci/packages-web.txt") ;;
    *) echo "usage: scripts/setup.sh [--run | --web]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | sed '/^\s*$/d')
if [ "${1:-}" = --web ]; then
    command -v node >/dev/null || wanted+=(nodejs)
    command -v npm >/dev/null || wanted+=(npm)
fi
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
