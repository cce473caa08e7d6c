#!/usr/bin/env bash
# Licence header check: every source file of the repository (C++, CMake, shell, Python,
# scdoc and .in templates) names its licence on an SPDX-License-Identifier line in its header
# comment (the first ten lines). Data, generated and expected-output files are not sources.
#   scripts/check_spdx.sh [source folder]
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The tracked files of a clone, or every file of an unpacked source tree.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
    mapfile -t files < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print |
                         sed 's|^\./||')
fi

is_source() {
    case "$1" in
        *.cpp | *.h | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.in | *.scd)
            return 0 ;;
    esac
    # Scripts without an extension (.ci/run).
    [ -f "$1" ] && head -c 2 "$1" | grep -q '^#!'
}

# The metadata of the desktop's software centres is under CC0, as AppStream asks; the rest MIT.
licence_of() {
    case "$1" in
        *.metainfo.xml.in) echo "CC0-1.0" ;;
        *) echo "MIT" ;;
    esac
}

missing=0
for file in "${files[@]}"; do
    [ -f "$file" ] && is_source "$file" || continue
    if ! head -n 10 "$file" | grep -q "SPDX-License-Identifier: $(licence_of "$file")\b"; then
        echo "$file: no 'SPDX-License-Identifier: $(licence_of "$file")' line in its header comment"
        missing=$((missing + 1))
    fi
done
if [ "$missing" -gt 0 ]; then
    echo "$missing source files without their licence line" >&2
    exit 1
fi
echo "every source file names its licence"
