#!/usr/bin/env bash
# The picture of the libraries and programs in docs/architecture.md, made from the build
# itself: CMake's own dependency graph (cmake --graphviz, the product's targets only, without
# the tests, the benchmarks and the libraries from outside) in docs/architecture.dot, drawn by
# Graphviz's dot into docs/architecture.svg.
#   scripts/architecture_diagram.sh           remakes both files
#   scripts/architecture_diagram.sh --check   fails when either no longer matches the build
# SPDX-License-Identifier: MIT
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cmake=${CMAKE_COMMAND:-cmake}
dot_file=$here/docs/architecture.dot
svg_file=$here/docs/architecture.svg

check=false
case "${1:-}" in
    "") ;;
    --check) check=true ;;
    *) echo "usage: scripts/architecture_diagram.sh [--check]" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The options file is read from the build folder; the test-only interface library, RapidJSON's
# headers (a library from outside, as a target) and the help screenshot tool are left out.
cat > "$work/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GRAPH_NAME "Tavrelo")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^tavrelo_ui$" "^tavrelo_rapidjson$" "^tavrelo-help-screenshot$")
OPTIONS
if ! "$cmake" -S "$here" -B "$work" -DBUILD_TESTING=OFF -DTAVRELO_BUILD_GUI=ON \
        --graphviz="$work/graph.dot" > "$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    echo "architecture_diagram: the configuration failed" >&2
    exit 1
fi

# The SVG names the graph it was drawn from by its hash, so that a stale drawing is found
# without comparing Graphviz's output byte for byte.
mark_of() { echo "<!-- drawn from architecture.dot $(sha256sum < "$1" | cut -d' ' -f1) -->"; }

if $check; then
    if ! diff -u "$dot_file" "$work/graph.dot"; then
        echo "docs/architecture.dot no longer matches the build (above: - the file, + the build);" \
             "run scripts/architecture_diagram.sh" >&2
        exit 1
    fi
    if ! grep -qxF "$(mark_of "$dot_file")" "$svg_file"; then
        echo "docs/architecture.svg was not drawn from docs/architecture.dot;" \
             "run scripts/architecture_diagram.sh" >&2
        exit 1
    fi
    echo "the architecture diagram matches the build"
    exit 0
fi

command -v dot >/dev/null || { echo "architecture_diagram: needs Graphviz's dot (graphviz)" >&2; exit 1; }
cp "$work/graph.dot" "$dot_file"
dot -Tsvg "$dot_file" | sed "1a $(mark_of "$dot_file")" > "$work/graph.svg"
mv "$work/graph.svg" "$svg_file"
echo "made docs/architecture.dot and docs/architecture.svg"
