#!/usr/bin/env bash
# Licence header check: every source file of the repository (C++, CMake, shell, Python,
# JavaScript, scdoc and .in templates) names its licence on an SPDX-License-Identifier line in its header
# comment, the comment lines it starts with (after a "#!" line, a header's "#pragma once",
# the preamble of a manual page or the declaration of an XML file). Data, generated and expected-output files are not
# sources.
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
        *.cpp | *.h | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.in | *.scd | *.js | *.mjs)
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

# How a comment line starts, and whether the first line is not part of the header comment.
comment_of() {
    case "$1" in
        *.cpp | *.h | *.h.in | *.js | *.mjs | *.js.in) echo "// 0" ;;
        *.scd) echo "; 1" ;;
        *.xml.in) echo "<!-- 1" ;;
        *) echo "# 0" ;;
    esac
}

has_licence_line() {
    local mark skip
    read -r mark skip < <(comment_of "$1")
    awk -v mark="$mark" -v skip="$skip" -v line="SPDX-License-Identifier: $2" '
        NR == 1 && (skip == 1 || /^#!/ || (mark == "//" && /^#pragma once$/)) { next }
        index($0, mark) == 1 { if (index($0, line)) found = 1; next }
        { exit }
        END { exit !found }' "$1"
}

missing=0
for file in "${files[@]}"; do
    [ -f "$file" ] && is_source "$file" || continue
    if ! has_licence_line "$file" "$(licence_of "$file")"; then
        echo "$file: no 'SPDX-License-Identifier: $(licence_of "$file")' line in its header comment"
        missing=$((missing + 1))
    fi
done
if [ "$missing" -gt 0 ]; then
    echo "$missing source files without their licence line" >&2
    exit 1
fi
echo "every source file names its licence"
